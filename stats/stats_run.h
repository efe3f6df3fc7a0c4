// The statistics run: deals hands that meet the seat conditions, counts, reports.
#pragma once
#include <cstdint>
#include <string>

#include "run/report_buffer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"

namespace tosk {

struct StatsRunOptions {
  uint64_t seed = 0;  // the front end takes it from the clock when the user gives none
  int threads = 1;
};

struct StatsRunResult {
  int exitCode = 0;  // 0 completed (or stopped), 1 an output file could not be created
  std::string reportPath;  // outputBaseName + ".txt"
  std::string pbnPath;     // outputBaseName + ".PBN"
};

// Runs on the calling thread (the worker): Clear()s and fills report, saves the
// ".txt" and ".PBN" files, updates control's counters as it goes and polls
// control.StopRequested() every 1000 iterations. Does not wait for the start
// event and does not post the finished notice: StartWorker does both.
StatsRunResult RunStatistics(const SettingsSet& settings, const StatsRunOptions& options,
                             RunControl& control, ReportBuffer& report);

}  // namespace tosk
