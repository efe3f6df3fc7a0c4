// The last run's statistics document of a desktop document, kept beside it (in
// memory only) for the chart window.
#pragma once
#include <nlohmann/json.hpp>

#include "settings/settings_set.h"

namespace tosk {

class CTosk1Doc;

struct ChartRun {
  nlohmann::json data;       // the run's statistics document
  bool randomHands = false;  // every hand was dealt without conditions
};

// Whether a statistics run with these settings deals every hand at random: no
// seat and not the partnership has a condition or specific cards.
bool DealsRandomHands(const SettingsSet& settings);

// The document's chart data, or null when no run has left any.
const ChartRun* FindChartRun(const CTosk1Doc& doc);

}  // namespace tosk
