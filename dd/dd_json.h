// A double-dummy run's JSON document, built from its merged totals (not from the
// report text) at the end of the run. docs/json.md describes the layout.
#pragma once
#include <nlohmann/json.hpp>

#include "dd/dd_examiner.h"
#include "dd/dd_variant.h"
#include "settings/settings_set.h"

namespace tosk {

nlohmann::json DdRunJson(const DdVariantInfo& variant, const SettingsSet& settings, const DdTotals& totals);

// The trick, make-or-sacrifice, class and correlation blocks alone.
nlohmann::json DdStatisticsJson(const DdStatistics& stats, const MetricMoments& moments);

}  // namespace tosk
