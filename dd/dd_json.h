// A double-dummy run's JSON document, built from its merged totals (not from the
// report text) at the end of the run. docs/json.md describes the layout.
#pragma once
#include <nlohmann/json.hpp>

#include "dd/dd_examiner.h"
#include "dd/dd_variant.h"
#include "settings/settings_set.h"

namespace tosk {

// stopped: the run heeded a stop request before the end of its input.
nlohmann::json DdRunJson(const DdVariantInfo& variant, const SettingsSet& settings, const DdTotals& totals,
                         bool stopped);

}  // namespace tosk
