#include "script/dealer_extras.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "run/atomic_file.h"

namespace tosk::script {

struct ExtrasState {
  std::string scriptName;
};

Extras::Extras() = default;
Extras::~Extras() = default;

bool PrepareExtras(const Script& script, const std::string& scriptName, int64_t libraryStart,
                   const std::string& libraryPath, const std::string& reportBase, RunOptions& options,
                   Extras& extras, std::string& problem) {
  extras.state = std::make_unique<ExtrasState>();
  extras.state->scriptName = scriptName;
  (void)script;
  (void)libraryPath;
  (void)options;
  if (libraryStart >= 0) {
    extras.usageError = true;
    problem = "-l: reading a solved-deal library is not available yet";
    return false;
  }
  if (!reportBase.empty()) {
    extras.usageError = true;
    problem = "--report is not available yet";
    return false;
  }
  return true;
}

std::string RunJson(const Script& script, const RunOptions& options, const RunSummary& summary) {
  nlohmann::ordered_json doc;
  doc["script"] = script.fileName;
  doc["seed"] = options.seed;
  doc["generated"] = summary.generated;
  doc["produced"] = summary.produced;
  if (summary.divisionByZeroLine) doc["divisionByZeroLine"] = summary.divisionByZeroLine;
  nlohmann::ordered_json averages = nlohmann::ordered_json::array();
  nlohmann::ordered_json frequencies = nlohmann::ordered_json::array();
  for (size_t i = 0; i < script.actions.size(); ++i) {
    const Action& a = script.actions[i];
    const ActionFigures& f = summary.actions[i];
    if (a.kind == ActionKind::kAverage) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["count"] = f.count;
      e["sum"] = f.sum;
      e["average"] = f.count ? double(f.sum) / double(f.count) : 0.0;
      averages.push_back(e);
    } else if (a.kind == ActionKind::kFrequency) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["low"] = a.low;
      e["high"] = a.high;
      e["belowLow"] = f.counts.front();
      e["aboveHigh"] = f.counts.back();
      e["counts"] = std::vector<int64_t>(f.counts.begin() + 1, f.counts.end() - 1);
      frequencies.push_back(e);
    } else if (a.kind == ActionKind::kFrequency2) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["low"] = a.low;
      e["high"] = a.high;
      e["low2"] = a.low2;
      e["high2"] = a.high2;
      // Rows Low, low .. high, High; in each the columns Low, low2 .. high2, High.
      const size_t columns = size_t(a.high2 - a.low2) + 3;
      nlohmann::ordered_json rows = nlohmann::ordered_json::array();
      for (size_t r = 0; r * columns < f.counts.size(); ++r)
        rows.push_back(std::vector<int64_t>(f.counts.begin() + long(r * columns), f.counts.begin() + long((r + 1) * columns)));
      e["counts"] = rows;
      frequencies.push_back(e);
    }
  }
  doc["averages"] = averages;
  doc["frequencies"] = frequencies;
  return doc.dump(2) + "\n";
}

void FinishExtras(const Script& script, const RunOptions& options, const RunSummary& summary,
                  const std::string& jsonPath, Extras& extras, std::vector<std::string>& failures) {
  (void)extras;
  if (!jsonPath.empty()) {
    const int error = WriteFileAtomically(jsonPath, RunJson(script, options, summary));
    if (error) failures.push_back(jsonPath + ": " + std::strerror(error));
  }
}

}  // namespace tosk::script
