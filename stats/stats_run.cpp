#include "stats/stats_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "report/deal_grid.h"
#include "stats/dealer.h"
#include "report/pbn_writer.h"
#include "stats/stats_report.h"
#include "stats/stats_tally.h"

namespace tosk {
StatsRunResult RunStatistics(const SettingsSet& settings, const StatsRunOptions& options,
                             RunControl& control, ReportBuffer& report) {
  StatsRunResult result;
  result.reportPath = settings.run.outputBaseName + ".txt";
  result.pbnPath = settings.run.outputBaseName + ".PBN";

  report.Clear();
  const int64_t startTime = NowSeconds();
  control.counters.Zero();
  control.found.store(0, std::memory_order_relaxed);
  control.progressDone.store(0, std::memory_order_relaxed);
  control.progressTotal.store(settings.run.firstHandCount, std::memory_order_relaxed);
  control.startTime.store(startTime, std::memory_order_relaxed);

  if (!CanCreateReportFile(result.reportPath)) {
    report.Line("File error: cannot create %s", result.reportPath.c_str());
    result.exitCode = 1;
    return result;
  }
  PbnWriter pbn;
  if (!pbn.Open(result.pbnPath)) {
    report.Line("File error: cannot create %s", result.pbnPath.c_str());
    report.SaveToTextFile(result.reportPath);
    result.exitCode = 1;
    return result;
  }

  auto presets = std::make_unique<DealerPresets>();
  PrepareRun(settings, *presets);
  control.counters.firstHandIndex.store(1, std::memory_order_relaxed);

  const int pbnDeals = std::max(settings.run.pbnDealCount, 0);
  auto tally = std::make_unique<StatsTally>();
  std::vector<DealCards> firstDeals;
  DealBlocks(settings, *presets, options, control, std::max(pbnDeals, DealGrid::kDeals), *tally,
             firstDeals);

  control.counters.Publish(tally->iterations + 1, tally->firstHandTries, tally->failed, tally->dealsFound);

  auto grid = std::make_unique<DealGrid>();
  grid->DrawFirst(firstDeals);
  WriteStatsReport(report, settings, *presets, *tally, *grid, NowSeconds() - startTime);

  if (!pbn.WriteFirstAndClose(firstDeals, size_t(pbnDeals), kStatsPbnDate)) {
    report.Line("File error: cannot write %s", result.pbnPath.c_str());
    result.exitCode = 1;
  }
  if (!report.SaveToTextFile(result.reportPath)) {
    // Only the report on screen can say so now.
    report.Line("File error: cannot create %s", result.reportPath.c_str());
    result.exitCode = 1;
  }
  return result;
}

}  // namespace tosk
