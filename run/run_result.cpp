/*
 * A file failure never downgrades kFailed, while Failed overrides any earlier status.
 */
#include "run/run_result.h"

#include "run/status.h"

namespace tosk {

void RunResult::FileFailed(Status failure) {
  fileErrors.push_back(std::move(failure));
  if (runStatus != RunStatus::kFailed) runStatus = RunStatus::kFileError;
}

void RunResult::Failed(std::string message) {
  failure = std::move(message);
  runStatus = RunStatus::kFailed;
}

}  // namespace tosk
