// What tosk adds around a script run: --json, --report, tricks from the solver
// or from a solved-deal library (-l). Prepared before the run (every file
// checked before a deal is dealt) and finished after it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "script/script.h"
#include "script/script_run.h"

namespace tosk::script {

struct ExtrasState;

struct Extras {
  Extras();
  ~Extras();
  bool usageError = false;  // the problem is the command line's, not a file's
  std::unique_ptr<ExtrasState> state;
};

bool PrepareExtras(const Script& script, const std::string& scriptName, int64_t libraryStart,
                   const std::string& libraryPath, const std::string& reportBase, RunOptions& options,
                   Extras& extras, std::string& problem);

// Writes the JSON document and the report; failures named with their file.
void FinishExtras(const Script& script, const RunOptions& options, const RunSummary& summary,
                  const std::string& jsonPath, Extras& extras, std::vector<std::string>& failures);

// The JSON document of a run: the counts, the seed, every average and frequency.
std::string RunJson(const Script& script, const RunOptions& options, const RunSummary& summary);

}  // namespace tosk::script
