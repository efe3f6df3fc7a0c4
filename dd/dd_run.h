// A double-dummy run: reads solved deals, turns and matches them, gathers the
// statistics and writes the report, the ".txt" and the ".PBN" files.
#pragma once
#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>

#include "dd/dd_variant.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "run/run_result.h"
#include "settings/settings_set.h"

namespace tosk {

struct DdRunOptions {
  int threads = 1;
  // A run whose input cannot be opened ends with its failure lines in the report.
  // The command line saves them to the ".txt" (it has no view to show them in);
  // the desktop program leaves the file alone and shows them.
  bool saveReportOnInputFailure = true;
  // The JSON file (--json); empty: settings.run.jsonOutput + ".json" when that is
  // set, else none.
  std::string jsonPath;
  // Builds result.json also when no JSON file is written (the desktop program
  // charts it); the command line asks for it only with a JSON file.
  bool keepJson = true;
};

// runStatus: completed, stopped, or a file error (an input that cannot be
// opened or read, an output that cannot be created or written).
struct DdRunResult : RunResult {
  bool inputFailed = false;        // an input file could not be opened or read to its end
  uint64_t malformedRecords = 0;   // skipped input records
  std::vector<std::string> inputNotes;  // partial last records, inputs that got shorter (DdInput::InputNotes)
  std::string reportPath;          // outputBaseName + ".txt"
  std::string pbnPath;             // outputBaseName + ".PBN"
  // Every statistics block as JSON (docs/json.md), from the run's totals; null when
  // the run ended before reading deals.
  nlohmann::json json;
};

// Runs on the calling thread (the worker) with options.threads threads in all:
// Clear()s and fills report, updates control's counters at every block of 1000
// examined deals and stops at the first block boundary after
// control.RequestStop(). The ".txt" and ".PBN" replace the old files only once
// complete. Leaves its result in control too. Does not wait for the start event
// nor post the finished notice: StartWorker does both. The report, the ".txt" and the ".PBN" do not
// depend on the thread count (the timing line aside).
DdRunResult RunDoubleDummy(DdVariant variant, const SettingsSet& settings, const DdRunOptions& options,
                           RunControl& control, ReportBuffer& report);

// 4 with rotateFour, else 2 with rotateTwo, else 1: the deals examined per record.
int RotationFactor(const DdSettings& settings);

// The most deals a run examines: the variant's own limit, or the settings'
// firstHandCount for a variant without one. A run examines this many or all
// that its inputs hold (records times RotationFactor), whichever is fewer.
int64_t DdDealLimit(DdVariant variant, const SettingsSet& settings);

}  // namespace tosk
