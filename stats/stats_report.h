// The statistics run's report: counts of the hands found, the tried-HCP blocks,
// the condition summaries, the six statistics reports and the deal grid.
#pragma once
#include <cstdint>

#include "report/deal_grid.h"
#include "stats/dealer.h"
#include "run/report_buffer.h"
#include "settings/settings_set.h"
#include "stats/stats_tally.h"

namespace tosk {

void WriteStatsReport(ReportBuffer& report, const SettingsSet& settings,
                      const DealerPresets& presets, const StatsTally& tally,
                      const DealGrid& grid, int64_t elapsedSeconds);

}  // namespace tosk
