// `tosk solve`: reads a PBN file, solves every deal double-dummy (5 denominations
// x 4 declarers) with the DDS library, and writes each deal's block with its tags
// as they were, one [DoubleDummyTricks] tag (the solver's) and the "%%!R "
// solution comment that the file utility's PBN scanner turns into records.
#pragma once
#include <cstdint>
#include <string>

#include "run/report_buffer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"

namespace tosk {

struct SolveOptions {
  std::string inputPath;   // the files as opened: the front end appends the extension
  std::string outputPath;
  int threads = 0;         // the solver's threads; 0: all cores
  // Solve only slice `shard` (1..shardCount) of the input: deal i (0-based, in
  // file order) belongs to slice i mod shardCount + 1.
  int shard = 1;
  int shardCount = 1;
  // Deals per call of the solver (1..kSolveBatchDeals). Fewer make a stop
  // quicker; the full batch keeps every thread busy longest.
  int batchDeals = 40;
};

struct SolveCounts {
  int64_t dealsRead = 0;     // deals of this slice taken from the input
  int64_t handsMissing = 0;  // skipped: a hand given as "-" or not given
  int64_t badDeals = 0;      // skipped: not four hands holding the 52 cards once each
  int64_t solved = 0;
  int64_t disagreements = 0;  // an existing [DoubleDummyTricks] that differs from the solver
};

struct SolveRunResult {
  int exitCode = 0;  // 0 completed or stopped; 1 a file or solver error (reported)
  bool stopped = false;
  bool outputCreated = false;
  bool reportSaved = false;
  std::string reportPath;  // run.outputBaseName + ".txt"
  SolveCounts counts;
};

// Runs on the calling thread (the worker). Clears and fills report and saves it
// to the ".txt" file; publishes progress in control (progressTotal: deals of the
// slice, progressDone: deals taken, found: deals solved) and polls
// control.StopRequested() after every batch of deals: a stopped run writes the
// deals solved so far and reports as after a normal end.
SolveRunResult RunSolve(const SettingsSet& settings, const SolveOptions& options,
                        RunControl& control, ReportBuffer& report);

}  // namespace tosk
