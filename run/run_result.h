// How a run ended and what it left on disk, the same for every run kind. The
// command line turns it into its closing line and exit status; the desktop
// program reads it from the RunControl once the run has finished.
#pragma once
#include <string>
#include <vector>

#include "run/status.h"

namespace tosk {

enum class RunStatus {
  kCompleted,  // ran to its end
  kStopped,    // heeded a stop request; what it had is reported and written
  kFileError,  // a file could not be opened, created or written (fileErrors)
  kFailed,     // the run ended on an unexpected failure (failure)
};

struct RunResult {
  RunStatus runStatus = RunStatus::kCompleted;
  std::vector<std::string> filesWritten;  // complete outputs, as the user names them
  std::vector<Status> fileErrors;  // the files that could not be read or written, and why
  std::string failure;  // kFailed: what went wrong

  void Wrote(const std::string& path) { filesWritten.push_back(path); }
  // Records the failure and makes the run a file error.
  void FileFailed(Status failure);
  // FileFailed with an IOError: strerror(err), or reason.
  void FileFailed(const std::string& path, int err) { FileFailed(Status::IOError(path, err)); }
  void FileFailed(const std::string& path, std::string reason) {
    FileFailed(Status::IOError(path, std::move(reason)));
  }
  void Failed(std::string message);
  // A stop request only changes a run that has not failed.
  void MarkStopped() {
    if (runStatus == RunStatus::kCompleted) runStatus = RunStatus::kStopped;
  }
  bool Ok() const { return runStatus == RunStatus::kCompleted || runStatus == RunStatus::kStopped; }
};

}  // namespace tosk
