/*
 * Carries a run from the start event to the finished notice. A worker thread blocks until Start,
 * Begin resets the shared counters and result, and LockFiles takes file locks that a stop request
 * can interrupt. An exception from the body becomes a failed result before NotifyFinished.
 */
#include "run/run_control.h"

#include <ctime>
#include <exception>

namespace tosk {

void RunControl::Start() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = true;
  }
  cv_.notify_all();
}

void RunControl::WaitForStart() {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait(lock, [this] { return started_; });
  // Cleared under the lock, so the next WaitForStart blocks until another Start.
  started_ = false;  // auto-reset
}

int64_t RunControl::Begin(int64_t total) {
  const int64_t now = NowSeconds();
  counters.Zero();
  progressDone.store(0, std::memory_order_relaxed);
  progressTotal.store(total, std::memory_order_relaxed);
  startTime.store(now, std::memory_order_relaxed);
  result_ = RunResult{};
  lockRefusal_ = Status::OK();
  finished_.store(false, std::memory_order_release);
  return now;
}

Status RunControl::LockFiles(const std::vector<std::string>& paths) {
  // True only while Acquire runs, so a monitor can show that the run is waiting on another run's
  // lock.
  waiting_.store(waitForLocks, std::memory_order_relaxed);
  Status locked = locks.Acquire(paths, waitForLocks, &stop_);
  waiting_.store(false, std::memory_order_relaxed);
  if (!locked.ok()) lockRefusal_ = locked;
  return locked;
}

std::thread StartWorker(RunControl& control, std::function<void()> body) {
  return std::thread([&control, body = std::move(body)] {
    control.WaitForStart();
    try {
      body();
    } catch (const std::exception& e) {
      RunResult failed;
      failed.Failed(e.what());
      control.End(failed);
    } catch (...) {
      RunResult failed;
      failed.Failed("unexpected failure");
      control.End(failed);
    }
    // Reached after either way out of body, so the front end gets the notice even when body threw.
    control.NotifyFinished();
  });
}

int64_t NowSeconds() { return int64_t(std::time(nullptr)); }

}  // namespace tosk
