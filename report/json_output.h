// The JSON file of a run: which path it goes to, the check before the long loop
// and its text (the run writes it with its other files, through temporary files,
// so the old file stays whole when anything fails). Failures become report lines
// and file errors of the run.
#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "run/report_buffer.h"
#include "run/run_result.h"

namespace tosk {

// explicitPath (the command line's --json) when given, else baseName + ".json"
// when baseName (run.json_output) is set, else "" (no JSON file).
std::string JsonFilePath(const std::string& explicitPath, const std::string& baseName);

// True when path is empty or can be created. Otherwise adds "File error: cannot
// create <path>" to report and the failure to result.
bool CheckJsonFile(const std::string& path, ReportBuffer& report, RunResult& result);

// The text of a JSON file: document on one line, then a newline.
std::string JsonFileText(const nlohmann::json& document);

// The first of others that names the same file as path, or "": the JSON file must
// not replace a run's report, deal file or input.
std::string JsonFileClash(const std::string& path, const std::vector<std::string>& others);

}  // namespace tosk
