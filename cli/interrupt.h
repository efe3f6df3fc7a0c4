// Ctrl-C during a run: the first SIGINT (or SIGTERM, SIGHUP: a logout, a job
// scheduler) is "STOP, get result now" (the run stops at its next checkpoint and
// writes its report and files as after a normal end); a second one aborts the
// process at once with status 128 + its number (130 for Ctrl-C), leaving the
// files of an earlier run as they were.
#pragma once
#include "run/run_control.h"

namespace tosk::cli {

// Installs the handler for the lifetime of the object and routes the first
// signal to control.RequestStop(). The previous dispositions are restored on
// destruction. One at a time per process.
class InterruptGuard {
 public:
  explicit InterruptGuard(RunControl& control);
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // True once a signal arrived while the guard was installed.
  static bool Interrupted();
};

}  // namespace tosk::cli
