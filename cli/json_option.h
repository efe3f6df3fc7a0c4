// --json FILE of the statistics and double-dummy commands.
#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "report/json_output.h"
#include "settings/settings_set.h"

namespace tosk::cli {

void AddJsonOption(CLI::App* cmd, std::string& path);

// "--json -": the document goes to standard output instead of a file.
inline bool JsonToStandardOutput(const std::string& path) { return path == "-"; }
// The document as one line on standard output (nothing for a run that ended
// before it had one). A failed write is a file error of outcome, "standard
// output: reason", and false.
bool PrintJson(const nlohmann::json& document, RunOutcome& outcome);
// The same for a command without a run outcome: a failure is named as the
// command ends (FinishStandardOutput) and makes its exit status 1.
void PrintJson(const nlohmann::json& document);

// False, after "<command>: <path>: --json would replace <file>" on standard
// error, when path names one of the files the run reads or writes (runFiles):
// the JSON file must never take the place of a report, a deal file, an input or
// the settings.
bool JsonPathUsable(const std::string& command, const std::string& path,
                    const std::vector<std::string>& runFiles);

// The --json set-up of a run from its argument (jsonArg, empty when not given):
// "-" clears settings.run.json_output, sets no file and keepJson, so that the run
// keeps the document for PrintJson; any other sets jsonPath to it. False, after
// JsonPathUsable's message, when the file the run would write is one of runFiles.
bool SetUpJsonOutput(const std::string& command, const std::string& jsonArg,
                     const std::vector<std::string>& runFiles, SettingsSet& settings,
                     std::string& jsonPath, bool& keepJson);

}  // namespace tosk::cli
