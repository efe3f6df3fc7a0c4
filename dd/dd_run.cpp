/*
 * Runs one double-dummy pass. It locks the output files, opens the PBN writer and the input, and
 * checks that the report and JSON files can be written. RunDdLoop then fills the totals and keeps
 * the first deals, from which the report, the JSON and, through FinishRunFiles, the report and PBN
 * files are produced. Every exit goes through control.End. An input that cannot be opened or read
 * ends the run through inputFailed, which leaves existing output files in place.
 */
#include "dd/dd_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "dd/dd_blocks.h"
#include "dd/dd_examiner.h"
#include "dd/dd_input.h"
#include "dd/dd_json.h"
#include "dd/dd_report.h"
#include "report/deal_grid.h"
#include "report/json_output.h"
#include "report/pbn_writer.h"
#include "report/run_files.h"
#include "run/atomic_file.h"
#include "run/status.h"

namespace tosk {

// Four-way rotation takes precedence over two-way; each record is examined that many times.
int RotationFactor(const DdSettings& s) { return s.rotateFour ? 4 : (s.rotateTwo ? 2 : 1); }

int64_t DdDealLimit(DdVariant variant, const SettingsSet& settings) {
  const DdVariantInfo& info = GetDdVariantInfo(variant);
  // A variant without its own limit uses the first-hand count, with negative counts clamped to 0.
  return info.dealLimit > 0 ? info.dealLimit : std::max<int64_t>(settings.run.firstHandCount, 0);
}

DdRunResult RunDoubleDummy(DdVariant variantId, const SettingsSet& settings, const DdRunOptions& options,
                           RunControl& control, ReportBuffer& report) {
  const DdVariantInfo& variant = GetDdVariantInfo(variantId);
  DdRunResult result;
  result.reportPath = settings.run.outputBaseName + ".txt";
  result.pbnPath = settings.run.outputBaseName + ".PBN";
  report.Clear();
  // The start time returned here gives the elapsed seconds printed in the report.
  const int64_t startTime = control.Begin(0);
  const std::string jsonPath = JsonFilePath(options.jsonPath, settings.run.jsonOutput);
  // Another run writing one of these files: nothing is touched, not even the report.
  if (const Status locked = control.LockFiles({result.reportPath, result.pbnPath, jsonPath}); !locked.ok()) {
    result.FileFailed(locked);
    return control.End(result);
  }
  const FileLocks::Holding holding(control.locks);
  PbnWriter pbn;
  if (!pbn.Open(result.pbnPath)) {
    PbnNotCreated(pbn, report, result.reportPath, result.pbnPath, result);
    return control.End(result);
  }

  // A run that could not read its input leaves the files of an earlier run as they were:
  // a mistyped input name must not cost the user the report and deals they kept. Only
  // where there is no report yet do the failure lines go to one.
  const auto inputFailed = [&](const Status& failure) {
    result.inputFailed = true;
    result.FileFailed(failure);
    std::error_code exists;
    // The error_code overload does not throw; when existence cannot be checked, the report is
    // written.
    if (options.saveReportOnInputFailure && !std::filesystem::exists(result.reportPath, exists))
      SaveRunReport(report, result.reportPath, result);
    return control.End(result);
  };
  DdInput input(variant.textInput);
  if (!input.Open(settings.dd, report)) return inputFailed(input.openFailure());
  if (Status creatable = CheckCanReplace(result.reportPath); !creatable.ok()) {
    WriteFileErrorLine(report, FileAction::kCreate, result.reportPath);
    result.FileFailed(std::move(creatable));
    return control.End(result);
  }
  if (!CheckJsonFile(jsonPath, report, result)) return control.End(result);

  const int factor = RotationFactor(settings.dd);
  // Progress counts every orientation; for example, 1500 records with two-way rotation give 3000.
  control.progressTotal.store(int64_t(input.totalRecords()) * factor, std::memory_order_relaxed);
  control.counters.nextItem.store(1, std::memory_order_relaxed);

  DdLoopPlan plan;
  plan.rotationFactor = factor;
  const int64_t available = int64_t(input.totalRecords()) * factor;
  // The limit never exceeds the number of orientations the input can supply.
  plan.dealLimit = std::min(available, DdDealLimit(variant.variant, settings));
  plan.threads = std::max(1, options.threads);
  const int pbnDeals = std::max(settings.run.pbnDealCount, 0);
  // At least DealGrid::kDeals deals are kept for the diagram, even when fewer PBN deals are asked
  // for.
  plan.keepDeals = size_t(std::max(pbnDeals, DealGrid::kDeals));

  const auto judge = std::make_unique<DdJudge>(MakeDdJudge(settings, variant));
  auto totals = std::make_unique<DdTotals>();
  std::vector<DealCards> firstDeals;
  RunDdLoop(*judge, input, plan, control, *totals, firstDeals);
  // A failure during reading is treated like an open failure, with its lines written to the report
  // first.
  if (const Status failure = input.readFailure(); !failure.ok()) {
    input.WriteReadFailureLines(report);
    return inputFailed(failure);
  }
  // The run counts as stopped only when the stop came before the deal limit was reached.
  if (control.StopRequested() && totals->examined < plan.dealLimit) result.MarkStopped();
  result.malformedRecords = input.malformedRecords();
  result.inputNotes = input.InputNotes();

  control.counters.Publish(totals->examined + 1, totals->examined, totals->failed, totals->found);
  control.progressDone.store(totals->examined, std::memory_order_relaxed);

  auto grid = std::make_unique<DealGrid>();
  grid->DrawFirst(firstDeals);
  WriteDdReport(report, variant, settings, input, *totals, *grid, NowSeconds() - startTime);
  if (options.keepJson || !jsonPath.empty()) {
    // The stopped flag comes from the runStatus that MarkStopped set above.
    result.json = DdRunJson(variant, settings, *totals, result.runStatus == RunStatus::kStopped);
  }
  // The JSON text is produced only when there is a JSON file to write.
  const std::string jsonText = jsonPath.empty() ? std::string() : JsonFileText(result.json);

  FinishRunFiles(pbn, firstDeals, size_t(pbnDeals), kDdPbnDate, report, result.reportPath, result.pbnPath, result,
                 jsonPath, jsonText);
  return control.End(result);
}

}  // namespace tosk
