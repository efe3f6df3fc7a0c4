#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "cli/settings_arg.h"
#include "run/status.h"

namespace tosk::cli {
namespace {

bool gReported = false;
int gErrno = 0;  // the first failure's

}  // namespace

void WriteStandardOutput(const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && gErrno == 0)
    gErrno = errno != 0 ? errno : EIO;
}

bool FlushStandardOutput(std::string* reason) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (!flushed && gErrno == 0) gErrno = errno != 0 ? errno : EIO;
  if (flushed && !std::ferror(stdout)) return true;
  if (gErrno == 0) gErrno = EIO;  // an earlier write failed without a number kept
  if (reason) *reason = ErrorText(gErrno);
  return false;
}

void StandardOutputFailureReported() { gReported = true; }

int FinishStandardOutput(int exitCode) {
  std::string reason;
  bool ok = FlushStandardOutput(&reason);
  errno = 0;
  if (std::fclose(stdout) != 0 && ok) {
    ok = false;
    reason = ErrorText(errno != 0 ? errno : EIO);
  }
  if (ok) return exitCode;
  if (!gReported) std::fprintf(stderr, "tosk: standard output: %s\n", reason.c_str());
  return exitCode == kExitCompleted || exitCode == kExitStopped ? kExitFileError : exitCode;
}

}  // namespace tosk::cli
