#include "cli/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "run/atomic_file.h"

namespace tosk::cli {
namespace {

// Signal state has to be process-wide: a handler receives nothing but the signal
// number. Only lock-free atomics are touched inside the handler.
std::atomic<RunControl*> gControl{nullptr};
std::atomic<int> gCount{0};
bool gTerminal = false;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[3];

void Say(const char* text, size_t n) {
  ssize_t ignored = write(STDERR_FILENO, text, n);
  (void)ignored;
}

extern "C" void OnSignal(int signal) {
  int n = gCount.fetch_add(1, std::memory_order_relaxed);
  if (gTerminal) Say("\r\033[K", 4);
  if (n == 0) {
    if (RunControl* c = gControl.load(std::memory_order_relaxed)) c->RequestStop();
    static const char kMsg[] =
        "tosk: stopping at the next checkpoint to write the result (Ctrl-C again aborts)\n";
    Say(kMsg, sizeof kMsg - 1);
    return;
  }
  static const char kMsg[] = "tosk: aborted\n";
  Say(kMsg, sizeof kMsg - 1);
  RemovePendingTemporaries();
  _exit(128 + signal);
}

}  // namespace

static_assert(std::atomic<RunControl*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);  // RunControl::RequestStop

InterruptGuard::InterruptGuard(RunControl& control) {
  gTerminal = isatty(STDERR_FILENO) == 1;
  gCount.store(0, std::memory_order_relaxed);
  gControl.store(&control, std::memory_order_relaxed);
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // One signal at a time: the count decides between stop and abort.
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &sa, &gPrevious[i]);
}

InterruptGuard::~InterruptGuard() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  gControl.store(nullptr, std::memory_order_relaxed);
}

bool InterruptGuard::Interrupted() { return gCount.load(std::memory_order_relaxed) > 0; }

}  // namespace tosk::cli
