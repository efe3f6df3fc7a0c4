// The statistics run: deals hands that meet the seat conditions, counts, reports.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "run/report_buffer.h"
#include "run/run_control.h"
#include "run/run_result.h"
#include "settings/settings_set.h"

namespace tosk {

struct StatsRunOptions {
  uint64_t seed = 0;  // the front end takes it from the clock when the user gives none
  int threads = 1;
  // The JSON file (--json); empty: settings.run.jsonOutput + ".json" when that is
  // set, else none.
  std::string jsonPath;
  // Builds result.json also when no JSON file is written (the desktop program
  // charts it); the command line asks for it only with a JSON file.
  bool keepJson = true;
};

// runStatus: completed, stopped, or a file error when an output could not be
// created or written (the report says which when it can).
struct StatsRunResult : RunResult {
  std::string reportPath;  // outputBaseName + ".txt"
  std::string pbnPath;     // outputBaseName + ".PBN"
  // Every statistics block as JSON (docs/json.md), from the run's tally; null when
  // the run ended before dealing.
  nlohmann::json json;
};

// Runs on the calling thread (the worker): Clear()s and fills report, saves the
// ".txt" and ".PBN" files (each replaces the old one only once complete),
// updates control's counters as it goes and polls control.StopRequested()
// every 1000 iterations. Leaves its result in control too. Does not wait for
// the start event and does not post the finished notice: StartWorker does both.
StatsRunResult RunStatistics(const SettingsSet& settings, const StatsRunOptions& options,
                             RunControl& control, ReportBuffer& report);

}  // namespace tosk
