// Runs a script: deals in blocks of their own seeds on every worker thread, and
// merges the blocks in their order, so that a seed gives the same deals, the same
// counts and the same bytes on any number of threads.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "run/run_control.h"
#include "script/evaluator.h"
#include "script/script.h"

namespace tosk::script {

// A deal read from a solved-deal file (-l) with its double-dummy tricks.
struct LibraryDeal {
  DealMasks deal;
  uint8_t tricks[kCompasses][kStrains];  // by declarer and strain
};

struct RunOptions {
  uint64_t seed = 1;
  int64_t generate = -1;  // -1: the script's
  int64_t produce = -1;   // -1: the script's, else 40 when it prints each deal, else no limit
  int threads = 1;
  int swapping = 0;       // 0, 2 or 3
  bool exhaust = false;   // every division of the 26 cards two fully predealt hands leave
  bool suppressPbn = false;
  double timeLimitSeconds = 0;  // 0: none
  // Receives the output as it is made, in order.
  std::function<void(const std::string&)> write;
  // Each produced deal in order (for a report over them); may be empty.
  std::function<void(const DealMasks&)> onProduced;
  // One per worker thread, when the script asks for tricks.
  std::function<std::unique_ptr<TrickSource>()> makeTrickSource;
  RunControl* control = nullptr;  // progress figures and stop requests; may be null
  // -l: the deals, in order, instead of dealt ones; tricks() reads their tables.
  const std::vector<LibraryDeal>* library = nullptr;
};

// The figures of a finished run, also for --json.
struct ActionFigures {
  int64_t sum = 0, count = 0;       // average
  std::vector<int64_t> counts;      // frequency: Low, low .. high, High (2-D: row-major)
};

struct RunSummary {
  int64_t generated = 0;
  int64_t produced = 0;
  int64_t generateLimit = 0;
  int64_t produceLimit = 0;
  int divisionByZeroLine = 0;  // the run stopped there
  bool timedOut = false;
  bool stopped = false;
  int64_t trickFailures = 0;
  std::vector<ActionFigures> actions;  // one per script action
};

// The number of divisions the exhaust mode deals: 26 choose 13.
constexpr int64_t kExhaustDeals = 10400600;

// Checks the predeal the exhaust mode needs: "" or why it cannot run.
std::string ExhaustProblem(const Script& script);

RunSummary RunScript(const Script& script, const RunOptions& options);

}  // namespace tosk::script
