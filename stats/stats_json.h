// The statistics run's JSON document, built from its tally (not from the report
// text) at the end of the run. docs/json.md describes the layout.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "settings/settings_set.h"
#include "stats/stats_tally.h"

namespace tosk {

// stopped: the run heeded a stop request before its last iteration.
nlohmann::json StatsRunJson(const SettingsSet& settings, uint64_t seed, const StatsTally& tally, bool stopped);

}  // namespace tosk
