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

// Counters of the statistics run, reused by the double-dummy runs. 64-bit: the
// page maximums reach 5e13 tries.
struct RunCounters {
  std::atomic<int64_t> firstHandIndex{0};
  std::atomic<int64_t> firstHandTries{0};
  std::atomic<int64_t> failed1{0};
  std::atomic<int64_t> failed2{0};
  std::atomic<int64_t> failed3{0};
  std::atomic<int64_t> failed4{0};
  std::atomic<int64_t> dealsFound{0};

  // The final figures of a run, for the monitor: index = iterations + 1.
  void Publish(int64_t index, int64_t tries, const int64_t (&failed)[4], int64_t found) {
    firstHandIndex.store(index, std::memory_order_relaxed);
    firstHandTries.store(tries, std::memory_order_relaxed);
    failed1.store(failed[0], std::memory_order_relaxed);
    failed2.store(failed[1], std::memory_order_relaxed);
    failed3.store(failed[2], std::memory_order_relaxed);
    failed4.store(failed[3], std::memory_order_relaxed);
    dealsFound.store(found, std::memory_order_relaxed);
  }
  void Zero() {
    for (auto* c : {&firstHandIndex, &firstHandTries, &failed1, &failed2, &failed3, &failed4, &dealsFound})
      c->store(0, std::memory_order_relaxed);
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
  void ClearStop() { stop_.store(false, std::memory_order_relaxed); }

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
  // What the run has found so far (counters.dealsFound: deals found, matched or
  // solved) and the rest of the statistics run's figures.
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
