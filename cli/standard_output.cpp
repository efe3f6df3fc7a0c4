/*
 * Funnels standard-output writes through one place that remembers the errno of the first failed
 * write or flush. The final flush and close in FinishStandardOutput can then report that cause
 * once and raise the exit status.
 */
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
  // errno is cleared first, so a short write that sets no errno is recorded as EIO rather than as
  // a stale number.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && gErrno == 0)
    gErrno = errno != 0 ? errno : EIO;
}

Status FlushStandardOutput() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (!flushed && gErrno == 0) gErrno = errno != 0 ? errno : EIO;
  if (flushed && !std::ferror(stdout)) return Status::OK();
  if (gErrno == 0) gErrno = EIO;  // an earlier write failed without a number kept
  return Status::IOError("standard output", gErrno);
}

void StandardOutputFailureReported() { gReported = true; }

int FinishStandardOutput(int exitCode) {
  Status flushed = FlushStandardOutput();
  errno = 0;
  if (std::fclose(stdout) != 0 && flushed.ok()) flushed = Status::IOError("standard output", errno != 0 ? errno : EIO);
  if (flushed.ok()) return exitCode;
  if (!gReported) std::fprintf(stderr, "tosk: %s\n", flushed.ToString().c_str());
  // Statuses 0 and 3 become 1; 1 and 2 stay as they are.
  return exitCode == kExitCompleted || exitCode == kExitStopped ? kExitFileError : exitCode;
}

}  // namespace tosk::cli
