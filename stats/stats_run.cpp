/*
 * Runs a statistics pass from start to finish. It checks the JSON target, locks the report, PBN
 * and JSON files, checks that the report can be replaced and opens the PBN writer, all before any
 * dealing. It then places the specific cards, deals every block into one tally and writes the
 * report, the optional JSON and the PBN deals. Every exit returns through control.End.
 */
#include "stats/stats_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "report/deal_grid.h"
#include "report/json_output.h"
#include "stats/dealer.h"
#include "report/pbn_writer.h"
#include "report/run_files.h"
#include "stats/stats_json.h"
#include "stats/stats_report.h"
#include "stats/stats_tally.h"
#include "run/atomic_file.h"
#include "run/status.h"

namespace tosk {
StatsRunResult RunStatistics(const SettingsSet& settings, const StatsRunOptions& options,
                             RunControl& control, ReportBuffer& report) {
  StatsRunResult result;
  result.reportPath = settings.run.outputBaseName + ".txt";
  result.pbnPath = settings.run.outputBaseName + ".PBN";

  report.Clear();
  const int64_t startTime = control.Begin(settings.run.firstHandCount);
  const std::string jsonPath = JsonFilePath(options.jsonPath, settings.run.jsonOutput);
  // The JSON target is checked before any file is locked.
  if (!CheckJsonFile(jsonPath, report, result)) return control.End(result);

  // Another run writing one of these files: nothing is touched, not even the report.
  if (const Status locked = control.LockFiles({result.reportPath, result.pbnPath, jsonPath}); !locked.ok()) {
    result.FileFailed(locked);
    return control.End(result);
  }
  const FileLocks::Holding holding(control.locks);
  // The report is written only at the end, so whether it can be replaced is checked now, before
  // hours of dealing.
  if (Status creatable = CheckCanReplace(result.reportPath); !creatable.ok()) {
    WriteFileErrorLine(report, FileAction::kCreate, result.reportPath);
    result.FileFailed(std::move(creatable));
    return control.End(result);
  }
  PbnWriter pbn;
  if (!pbn.Open(result.pbnPath)) {
    PbnNotCreated(pbn, report, result.reportPath, result.pbnPath, result);
    return control.End(result);
  }

  auto presets = std::make_unique<DealerPresets>();
  PrepareRun(settings, *presets);
  control.counters.nextItem.store(1, std::memory_order_relaxed);

  // A negative PBN count means none; one list of max(PBN deals, grid deals) first deals serves
  // both the PBN file and the grid.
  const int pbnDeals = std::max(settings.run.pbnDealCount, 0);
  auto tally = std::make_unique<StatsTally>();
  std::vector<DealCards> firstDeals;
  DealBlocks(settings, *presets, options, control, std::max(pbnDeals, DealGrid::kDeals), *tally,
             firstDeals);
  if (tally->iterations < std::max<int64_t>(settings.run.firstHandCount, 0)) result.MarkStopped();

  // nextItem started at 1, so the published next item is one past the last iteration.
  control.counters.Publish(tally->iterations + 1, tally->firstHandTries, tally->failed, tally->dealsFound);

  auto grid = std::make_unique<DealGrid>();
  grid->DrawFirst(firstDeals);
  WriteStatsReport(report, settings, *presets, *tally, *grid, NowSeconds() - startTime);
  // The JSON object is built when the caller keeps it or a file is written; its text is made only
  // for a file.
  if (options.keepJson || !jsonPath.empty()) {
    result.json = StatsRunJson(settings, options.seed, *tally, result.runStatus == RunStatus::kStopped);
  }
  const std::string jsonText = jsonPath.empty() ? std::string() : JsonFileText(result.json);

  FinishRunFiles(pbn, firstDeals, size_t(pbnDeals), kStatsPbnDate, report, result.reportPath, result.pbnPath, result,
                 jsonPath, jsonText);
  return control.End(result);
}

}  // namespace tosk
