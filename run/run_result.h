// How a run ended and what it left on disk, the same for every run kind. The
// command line turns it into its closing line and exit status; the desktop
// program reads it from the RunControl once the run has finished.
#pragma once
#include <string>
#include <vector>

namespace tosk {

enum class RunStatus {
  kCompleted,  // ran to its end
  kStopped,    // heeded a stop request; what it had is reported and written
  kFileError,  // a file could not be opened, created or written (fileErrors)
  kFailed,     // the run ended on an unexpected failure (failure)
};

// One file that could not be read or written, and why (the system's text).
struct FileError {
  std::string path;
  std::string reason;
};

struct RunResult {
  RunStatus runStatus = RunStatus::kCompleted;
  std::vector<std::string> filesWritten;  // complete outputs, as the user names them
  std::vector<FileError> fileErrors;
  std::string failure;  // kFailed: what went wrong

  void Wrote(const std::string& path) { filesWritten.push_back(path); }
  // Records path with strerror(err) (or reason) and makes the run a file error.
  void FileFailed(const std::string& path, int err);
  void FileFailed(const std::string& path, std::string reason);
  void Failed(std::string message);
  // A stop request only changes a run that has not failed.
  void MarkStopped() {
    if (runStatus == RunStatus::kCompleted) runStatus = RunStatus::kStopped;
  }
  bool Ok() const { return runStatus == RunStatus::kCompleted || runStatus == RunStatus::kStopped; }
};

}  // namespace tosk
