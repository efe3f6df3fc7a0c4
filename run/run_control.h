// The thin layer between a run and its front end (command line or monitor window):
// start and stop events, the finished notice, and progress counters that another
// thread samples without locking. Every run kind gets one RunControl per run.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "run/file_lock.h"
#include "run/run_result.h"

namespace tosk {

// What a run has done so far, for a monitor or progress bar on another thread. Each
// run kind fills the fields it has; the others stay 0. 64-bit: the page maximums
// reach 5e13 tries.
struct RunCounters {
  // The conditions a deal passes in turn: one per seat of the statistics run's
  // pages, or of a double-dummy run's.
  static constexpr int kConditionSeats = 4;

  // One ahead of the items finished, 1 once a run begins. Statistics run: first-hand
  // iterations; double-dummy runs: records examined. Unused by the solver and scripts.
  std::atomic<int64_t> nextItem{0};
  // Statistics run: first hands dealt, all tries of every iteration; double-dummy
  // runs: records examined. Unused by the solver and scripts.
  std::atomic<int64_t> examined{0};
  // failedAt[k]: items turned down by the (k+1)-th seat's conditions. Statistics run:
  // iterations whose first hand never matched in its tries ([0]) or whose deal failed
  // at the second to fourth hand; double-dummy runs: records. Unused by the solver
  // and scripts.
  std::atomic<int64_t> failedAt[kConditionSeats] = {};
  // What the run hands on. Statistics run: deals that matched every seat;
  // double-dummy runs: records that matched; solver: deals solved; scripts: deals
  // produced.
  std::atomic<int64_t> delivered{0};

  // The final figures of a run, for the monitor: nextItem = items finished + 1.
  void Publish(int64_t next, int64_t examinedItems, const int64_t (&failed)[kConditionSeats],
               int64_t deliveredItems) {
    nextItem.store(next, std::memory_order_relaxed);
    examined.store(examinedItems, std::memory_order_relaxed);
    for (int k = 0; k < kConditionSeats; ++k) failedAt[k].store(failed[k], std::memory_order_relaxed);
    delivered.store(deliveredItems, std::memory_order_relaxed);
  }
  void Zero() {
    for (auto* c : {&nextItem, &examined, &delivered}) c->store(0, std::memory_order_relaxed);
    for (auto& c : failedAt) c.store(0, std::memory_order_relaxed);
  }
};

class RunControl {
 public:
  // startEvent: the front end releases the waiting worker.
  void Start();
  void WaitForStart();
  // stopEvent: "STOP, get result now". Polled by the worker at its checkpoints.
  void RequestStop() { stop_.store(true, std::memory_order_relaxed); }
  bool StopRequested() const { return stop_.load(std::memory_order_relaxed); }

  // The finished notice ("RunFinished"): called by the worker on every exit path.
  // The front end installs the callback before starting the worker; it runs on the
  // worker thread, so a window must post it on to its own thread.
  std::function<void()> onFinished;
  void NotifyFinished() {
    finished_.store(true, std::memory_order_release);
    if (onFinished) onFinished();
  }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

  // The prologue every run shares: counters zeroed, nothing done of total, the
  // start time taken and the last run's result and lock refusal forgotten (a
  // front end may run again on the same control). Returns the start time.
  int64_t Begin(int64_t total);
  // The epilogue: keeps the shared part of the result for the front end, which
  // reads it with result() once Finished(), and hands the whole result on
  // (moved: a run's result may carry a large document).
  template <class Result>
  Result End(Result& result) {
    result_ = static_cast<const RunResult&>(result);
    return std::move(result);
  }
  // How the last run ended: valid once Finished(). A run that threw is kFailed
  // with the exception's message.
  const RunResult& result() const { return result_; }

  // The locks on the files the run writes, let go when the run ends, or with
  // holdLocksAfterRun when the front end is done with them (it saves a report
  // after the run) or the control goes. waitForLocks: wait for another run to
  // let go instead of refusing at once.
  FileLocks locks;
  bool waitForLocks = false;
  bool holdLocksAfterRun = false;
  // Takes locks on paths for this run, waiting while waitForLocks (a stop
  // request ends the wait). A refusal is kept for the front end: lockRefusal().
  Status LockFiles(const std::vector<std::string>& paths);
  // Why this run could not lock its files (Status::Busy naming the file and the
  // other process), ok when it could: valid once Finished(). A front end asks
  // from it whether to run again with waitForLocks.
  const Status& lockRefusal() const { return lockRefusal_; }
  // Whether the run is inside LockFiles with waitForLocks (sampled by a monitor).
  bool WaitingForLocks() const { return waiting_.load(std::memory_order_relaxed); }

  // Items processed so far (0: nothing begun) and items planned.
  std::atomic<int64_t> progressDone{0};
  std::atomic<int64_t> progressTotal{0};
  // Whole seconds of calendar time when the worker began.
  std::atomic<int64_t> startTime{0};
  // What the run has examined, turned down and handed on so far.
  RunCounters counters;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool started_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> waiting_{false};
  RunResult result_;    // written by the worker before the finished notice
  Status lockRefusal_;  // likewise
};

// Starts a worker thread that waits for the start event, runs body, then posts the
// finished notice. A body that throws ends as a failed run (control.result()).
std::thread StartWorker(RunControl& control, std::function<void()> body);

// Current calendar time in whole seconds.
int64_t NowSeconds();

}  // namespace tosk
