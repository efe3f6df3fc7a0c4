// The worker protocol: the shared prologue, a run that throws and a run that
// another process keeps from its files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "run/run_control.h"
#include "tests/common/temp_dir.h"

namespace tosk {
namespace {

TEST(RunControl, BeginResetsWhatTheLastRunLeft) {
  RunControl control;
  control.counters.delivered = 7;
  control.progressDone = 5;
  RunResult last;
  last.FileFailed("x.txt", 2);
  control.End(last);
  const int64_t start = control.Begin(2000);
  EXPECT_GT(start, 0);
  EXPECT_EQ(control.startTime.load(), start);
  EXPECT_EQ(control.counters.delivered.load(), 0);
  EXPECT_EQ(control.progressDone.load(), 0);
  EXPECT_EQ(control.progressTotal.load(), 2000);
  EXPECT_EQ(control.result().runStatus, RunStatus::kCompleted);
  EXPECT_TRUE(control.result().fileErrors.empty());
}

// The front end still gets its finished notice, and learns that the run failed
// and why instead of taking it for a completed run.
TEST(RunControl, AWorkerThatThrowsEndsAsAFailedRun) {
  struct Case {
    bool standard;
    const char* message;
  } cases[] = {{true, "out of memory in the tally"}, {false, "unexpected failure"}};
  for (const Case& c : cases) {
    RunControl control;
    bool notified = false;
    control.onFinished = [&] { notified = true; };
    std::thread worker = StartWorker(control, [&] {
      if (c.standard) throw std::runtime_error(c.message);
      throw 42;
    });
    control.Start();
    worker.join();
    EXPECT_TRUE(notified);
    EXPECT_TRUE(control.Finished());
    EXPECT_EQ(control.result().runStatus, RunStatus::kFailed);
    EXPECT_EQ(control.result().failure, c.message);
    EXPECT_FALSE(control.result().Ok());
  }
}

// A refused lock stays with the control for the front end, which asks from it
// whether to wait; the next run on the control forgets it. The run is a fork:
// a process never conflicts with its own locks.
TEST(RunControl, KeepsARefusedLockUntilTheNextRun) {
  test::TempDir dir;
  const std::string held = dir.Path("out.PBN");
  FileLocks other;
  ASSERT_TRUE(other.Acquire({held}, false).ok());
  const pid_t child = fork();
  if (child == 0) {
    RunControl control;
    control.Begin(0);
    const Status locked = control.LockFiles({dir.Path("out.txt"), held});
    int faults = 0;
    if (locked.code() != Status::Code::kBusy || control.lockRefusal().code() != Status::Code::kBusy ||
        control.lockRefusal().path() != held)
      faults |= 1;
    if (control.WaitingForLocks() || control.locks.held()) faults |= 2;
    control.Begin(0);
    if (!control.lockRefusal().ok()) faults |= 4;
    _exit(faults);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refusal not kept, 2: waiting or locked after it, 4: kept past Begin";
}

TEST(RunResult, AFailureOutranksLaterFileErrorsAndAStop) {
  RunResult r;
  r.MarkStopped();
  EXPECT_EQ(r.runStatus, RunStatus::kStopped);
  r.FileFailed("a.PBN", ENOSPC);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  ASSERT_EQ(r.fileErrors.size(), 1u);
  EXPECT_EQ(r.fileErrors[0].path(), "a.PBN");
  EXPECT_EQ(r.fileErrors[0].reason(), "No space left on device");
  r.Failed("boom");
  r.FileFailed("b.txt", EACCES);
  r.MarkStopped();
  EXPECT_EQ(r.runStatus, RunStatus::kFailed);
}

}  // namespace
}  // namespace tosk
