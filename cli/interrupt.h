// Ctrl-C during a run: the first SIGINT is "STOP, get result now" (the run stops
// at its next checkpoint and writes its report and files as after a normal end);
// a second SIGINT aborts the process at once with status 130.
#pragma once
#include "run/run_control.h"

namespace tosk::cli {

// Installs the handler for the lifetime of the object and routes the first
// SIGINT to control.RequestStop(). The previous disposition is restored on
// destruction. One at a time per process.
class InterruptGuard {
 public:
  explicit InterruptGuard(RunControl& control);
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

  // True once a SIGINT arrived while the guard was installed.
  static bool Interrupted();
};

}  // namespace tosk::cli
