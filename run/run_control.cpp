#include "run/run_control.h"

#include <ctime>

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
  started_ = false;  // auto-reset
}

std::thread StartWorker(RunControl& control, std::function<void()> body) {
  return std::thread([&control, body = std::move(body)] {
    control.WaitForStart();
    try {
      body();
    } catch (...) {
    }
    control.NotifyFinished();
  });
}

int64_t NowSeconds() { return int64_t(std::time(nullptr)); }

}  // namespace tosk
