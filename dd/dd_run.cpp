#include "dd/dd_run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "dd/dd_blocks.h"
#include "dd/dd_examiner.h"
#include "dd/dd_input.h"
#include "dd/dd_report.h"
#include "report/deal_grid.h"
#include "report/pbn_writer.h"

namespace tosk {

int RotationFactor(const DdSettings& s) { return s.rotateFour ? 4 : (s.rotateTwo ? 2 : 1); }

DdRunResult RunDoubleDummy(DdVariant variantId, const SettingsSet& settings, const DdRunOptions& options,
                           RunControl& control, ReportBuffer& report) {
  const DdVariantInfo& variant = GetDdVariantInfo(variantId);
  DdRunResult result;
  result.reportPath = settings.run.outputBaseName + ".txt";
  result.pbnPath = settings.run.outputBaseName + ".PBN";

  PbnWriter pbn;
  const bool pbnOpen = pbn.Open(result.pbnPath);
  report.Clear();
  const int64_t startTime = NowSeconds();
  control.counters.Zero();
  control.found.store(0, std::memory_order_relaxed);
  control.progressDone.store(0, std::memory_order_relaxed);
  control.progressTotal.store(0, std::memory_order_relaxed);
  control.startTime.store(startTime, std::memory_order_relaxed);
  if (!pbnOpen) {
    report.Line("File error: cannot create %s", result.pbnPath.c_str());
    result.reportSaved = report.SaveToTextFile(result.reportPath);
    result.exitCode = 1;
    return result;
  }
  result.pbnWritten = true;

  DdInput input(variant.textInput);
  if (!input.Open(settings.dd, report)) {
    result.inputFailed = true;
    result.exitCode = 1;
    if (options.saveReportOnInputFailure) result.reportSaved = report.SaveToTextFile(result.reportPath);
    return result;
  }
  if (!CanCreateReportFile(result.reportPath)) {
    report.Line("File error: cannot create %s", result.reportPath.c_str());
    result.exitCode = 1;
    return result;
  }

  const int factor = RotationFactor(settings.dd);
  control.progressTotal.store(int64_t(input.totalRecords()) * factor, std::memory_order_relaxed);
  control.counters.firstHandIndex.store(1, std::memory_order_relaxed);

  DdLoopPlan plan;
  plan.rotationFactor = factor;
  const int64_t available = int64_t(input.totalRecords()) * factor;
  const int64_t limit = variant.dealLimit > 0 ? variant.dealLimit : std::max<int64_t>(settings.run.firstHandCount, 0);
  plan.dealLimit = std::min(available, limit);
  plan.threads = std::max(1, options.threads);
  const int pbnDeals = std::max(settings.run.pbnDealCount, 0);
  plan.keepDeals = size_t(std::max(pbnDeals, DealGrid::kDeals));

  const auto judge = std::make_unique<DdJudge>(MakeDdJudge(settings, variant));
  auto totals = std::make_unique<DdTotals>();
  std::vector<DealCards> firstDeals;
  RunDdLoop(*judge, input, plan, control, *totals, firstDeals);

  control.counters.Publish(totals->examined + 1, totals->examined, totals->failed, totals->found);
  control.progressDone.store(totals->examined, std::memory_order_relaxed);

  auto grid = std::make_unique<DealGrid>();
  grid->DrawFirst(firstDeals);
  WriteDdReport(report, variant, settings, input, *totals, *grid, NowSeconds() - startTime);

  if (!pbn.WriteFirstAndClose(firstDeals, size_t(pbnDeals), kDdPbnDate)) {
    report.Line("File error: cannot write %s", result.pbnPath.c_str());
    result.exitCode = 1;
  }
  result.reportSaved = report.SaveToTextFile(result.reportPath);
  if (!result.reportSaved) result.exitCode = 1;
  return result;
}

}  // namespace tosk
