/*
 * Handles the --json option of the run commands. AddJsonOption binds the option and refuses an
 * empty name. Before a run, SetUpJsonOutput turns the argument into either a file path or
 * standard-output mode, and JsonPathUsable refuses a path that clashes with the run's own files.
 * After the run, PrintJson writes a kept document as one line on standard output.
 */
#include "cli/json_option.h"

#include <cstdio>

#include "cli/settings_arg.h"
#include "cli/standard_output.h"
#include "settings/settings_check.h"

namespace tosk::cli {

void AddJsonOption(CLI::App* cmd, std::string& path) {
  cmd->add_option("--json", path,
                  "also write every statistics block as JSON to FILE (counts by value, found "
                  "counts, the settings in force; see docs/json.md); - for standard output. "
                  "Default: <run.json_output>.json when that is set")
      ->type_name("FILE")
      ->check(CLI::Validator(
          [](std::string& text) { return text.empty() ? std::string("--json needs a file name") : std::string(); },
          "FILE"));
}

void PrintJson(const nlohmann::json& document) {
  if (document.is_null()) return;
  // dump(-1) writes a single line with no indentation. error_handler_t::replace substitutes
  // invalid UTF-8 instead of throwing, so a bad string cannot abort the print.
  WriteStandardOutput(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
  FlushStandardOutput();
}

bool PrintJson(const nlohmann::json& document, RunOutcome& outcome) {
  if (document.is_null()) return true;
  const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  WriteStandardOutput(text + '\n');
  // Only the flush's status is examined; its failure becomes a file error of the outcome.
  Status flushed = FlushStandardOutput();
  if (flushed.ok()) return true;
  outcome.fileErrors.push_back(std::move(flushed));
  // An earlier nonzero exit code, such as a usage error, is kept; only a completed run is lowered
  // to a file error.
  if (outcome.exitCode == kExitCompleted) outcome.exitCode = kExitFileError;
  StandardOutputFailureReported();
  return false;
}

bool JsonPathUsable(const std::string& command, const std::string& path,
                    const std::vector<std::string>& runFiles) {
  if (path.empty()) return true;
  // An empty clash means path names none of runFiles.
  const std::string clash = JsonFileClash(path, runFiles);
  if (clash.empty()) return true;
  std::fprintf(stderr, "%s: %s: --json would replace %s\n", command.c_str(), path.c_str(), clash.c_str());
  return false;
}

bool SetUpJsonOutput(const std::string& command, const std::string& jsonArg,
                     const std::vector<std::string>& runFiles, SettingsSet& settings,
                     std::string& jsonPath, bool& keepJson) {
  if (const char* fault = FileNameFault(jsonArg)) {
    std::fprintf(stderr, "%s: --json %s: %s\n", command.c_str(), QuotedName(jsonArg).c_str(), fault);
    return false;
  }
  const bool toStandardOutput = JsonToStandardOutput(jsonArg);
  // With "-", the settings' own json_output is cleared so that no file is written at all, and
  // keepJson asks the run to hold the document for PrintJson.
  if (toStandardOutput) settings.run.jsonOutput.clear();
  jsonPath = toStandardOutput ? std::string() : jsonArg;
  keepJson = toStandardOutput;
  // The path checked is the one JsonFilePath resolves from both sources, so a json_output set in
  // the settings is checked too when --json is absent.
  return JsonPathUsable(command, JsonFilePath(jsonPath, settings.run.jsonOutput), runFiles);
}

}  // namespace tosk::cli
