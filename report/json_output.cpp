/*
 * Path, check and text helpers for the JSON output file. The path is either given explicitly or
 * derived from a base name, and an empty path means no file. CheckJsonFile reports up front when
 * the path cannot be replaced, JsonFileText serializes a document, and JsonFileClash finds another
 * output path naming the same file.
 */
#include "report/json_output.h"

#include "run/atomic_file.h"
#include "run/paths.h"

namespace tosk {

std::string JsonFilePath(const std::string& explicitPath, const std::string& baseName) {
  // The explicit path wins; base "run" gives "run.json", and an empty base gives an empty path.
  if (!explicitPath.empty()) return explicitPath;
  return baseName.empty() ? std::string() : baseName + ".json";
}

bool CheckJsonFile(const std::string& path, ReportBuffer& report, RunResult& result) {
  if (path.empty()) return true;
  Status creatable = CheckCanReplace(path);
  if (creatable.ok()) return true;
  // On failure, the error line goes into the report, the status moves into result, and false is
  // returned.
  WriteFileErrorLine(report, FileAction::kCreate, path);
  result.FileFailed(std::move(creatable));
  return false;
}

std::string JsonFileText(const nlohmann::json& document) {
  // File names in the settings are 8-bit text that need not be UTF-8.
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  return text;
}

std::string JsonFileClash(const std::string& path, const std::vector<std::string>& others) {
  // Empty entries are skipped; this returns the first other path SameFile matches, or empty when
  // none does.
  for (const std::string& other : others)
    if (!other.empty() && SameFile(path, other)) return other;
  return std::string();
}

}  // namespace tosk
