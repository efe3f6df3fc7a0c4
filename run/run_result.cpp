#include "run/run_result.h"

#include "run/status.h"

namespace tosk {

void RunResult::FileFailed(const std::string& path, int err) {
  FileFailed(path, ErrorText(err));
}

void RunResult::FileFailed(const std::string& path, std::string reason) {
  fileErrors.push_back({path, std::move(reason)});
  if (runStatus != RunStatus::kFailed) runStatus = RunStatus::kFileError;
}

void RunResult::Failed(std::string message) {
  failure = std::move(message);
  runStatus = RunStatus::kFailed;
}

}  // namespace tosk
