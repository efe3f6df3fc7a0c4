// `tosk solve`: reads a PBN file, solves every deal double-dummy (5 denominations
// x 4 declarers) with the DDS library, and writes each deal's block with its tags
// as they were, one [DoubleDummyTricks] tag (the solver's) and the "%%!R "
// solution comment that the file utility's PBN scanner turns into records.
#pragma once
#include <cstdint>
#include <string>

#include "run/report_buffer.h"
#include "run/run_control.h"
#include "run/run_result.h"
#include "settings/settings_set.h"

namespace tosk {

// The file of a solver input or output named by its base name: ".PBN" appended,
// as to every deal file name, unless the name already ends in ".pbn" (either
// case), so that files of other programs need no renaming.
std::string SolvePbnPath(const std::string& name);

struct SolveOptions {
  std::string inputPath;   // the files as opened (SolvePbnPath)
  std::string outputPath;
  int threads = 0;         // the solver's threads; 0: all cores
  // Solve only slice `shard` (1..shardCount) of the input: deal i (0-based, in
  // file order) belongs to slice i mod shardCount + 1.
  int shard = 1;
  int shardCount = 1;
  // Deals per call of the solver (1..kSolveBatchDeals); 0: as many as take
  // about half a second (at least one per thread), so that a stop is quick.
  // A full batch keeps every thread busy longest.
  int batchDeals = 0;
  // Keep the solved deals that outputPath already holds for this input (and
  // slice) and solve only the rest, appending to it. Without it the output is
  // written under a temporary name (outputPath + kSolvePartSuffix) and renamed
  // over outputPath at the end, so that an earlier output stays whole until a
  // new one replaces it.
  bool resume = false;
  // A run that fails before it does any work (an input that cannot be read, an
  // output that cannot be made, no solver) leaves a report file that exists,
  // perhaps another run's, as it was; the front end names the failure.
  bool keepReportOnEarlyFailure = false;
};

struct SolveCounts {
  int64_t dealsRead = 0;     // deals of this slice taken from the input
  int64_t handsMissing = 0;  // skipped: a hand given as "-" or not given
  int64_t badDeals = 0;      // skipped: not four hands holding the 52 cards once each
  int64_t solved = 0;
  int64_t disagreements = 0;  // an existing [DoubleDummyTricks] that differs from the solver
  int64_t kept = 0;           // solved deals of an earlier run kept by resume (in solved too)
  int64_t parTagsMissing = 0; // solved deals without a known [Dealer] or [Vulnerable]
};

struct SolveRunResult : RunResult {
  // runStatus (RunResult): completed, stopped, or a file error for any failure
  // of a file, the solver or the request (reported). badRequest: a request that
  // cannot be met as asked, nothing solved: a slice that is not one (shard
  // outside 1..shardCount), or a resume into an output that holds another
  // input's deals.
  bool badRequest = false;
  bool stopped = false;
  std::string reportPath;  // run.outputBaseName + ".txt"
  // filesWritten (RunResult): the report once saved, then the output when it is
  // whole or holds all that a stop left. fileErrors: the files that could not be
  // read or written ("in.PBN": "No such file or directory"). failure: the first
  // failure of the run itself, which comes before any file error it leads to: a
  // slice that is not one, the solver library that cannot be used ("libdds.so.0:
  // cannot open shared object file: ..."), "solver error: ...".
  SolveCounts counts;
  // After a write failure of a fresh run: how to go on from the deals that
  // reached the disk (empty when none did).
  std::string resumeHint;
};

// Runs on the calling thread (the worker). Clears and fills report and saves it
// to the ".txt" file; publishes progress in control (progressTotal: deals of the
// slice, progressDone: deals done, solved or skipped; found: deals solved) and
// polls control.StopRequested() between blocks: a stopped run writes the deals
// taken so far and reports as after a normal end. Every batch reaches the
// output, in input order, as soon as it is solved: a run killed outright loses
// at most the batch it was solving (resume picks up the rest).
SolveRunResult RunSolve(const SettingsSet& settings, const SolveOptions& options,
                        RunControl& control, ReportBuffer& report);

}  // namespace tosk
