#include "cli/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace tosk::cli {
namespace {

constexpr auto kRedrawPeriod = std::chrono::milliseconds(250);

// 1234567 -> "1,234,567": the figures run to hundreds of millions.
std::string Grouped(int64_t v) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRId64, v < 0 ? -v : v);
  std::string out;
  if (v < 0) out += '-';
  size_t n = std::strlen(digits);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Elapsed(double seconds) {
  int64_t s = int64_t(seconds);
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%" PRId64 ":%02d:%02d", s / 3600, int(s / 60 % 60), int(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", int(s / 60), int(s % 60));
  return buf;
}

int TerminalWidth() {
  winsize ws{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

ProgressFigures DefaultSample(const RunControl& c) {
  ProgressFigures f;
  f.done = c.progressDone.load(std::memory_order_relaxed);
  f.total = c.progressTotal.load(std::memory_order_relaxed);
  return f;
}

}  // namespace

ProgressSpec StatsProgressSpec(int64_t firstHandCount) {
  ProgressSpec bar;
  bar.label = "stats";
  bar.foundLabel = "found";
  bar.rateUnit = "tries/s";
  bar.sample = [firstHandCount](const RunControl& c) {
    ProgressFigures f;
    // nextItem is the number of the next iteration: one ahead of those made.
    f.done = std::max<int64_t>(0, c.counters.nextItem.load(std::memory_order_relaxed) - 1);
    f.total = firstHandCount;
    f.found = c.counters.delivered.load(std::memory_order_relaxed);
    f.rateCount = c.counters.examined.load(std::memory_order_relaxed);
    return f;
  };
  return bar;
}

ProgressSpec DealProgressSpec(const std::string& label, const char* foundLabel, bool rateOfFound) {
  ProgressSpec bar;
  bar.label = label;
  bar.foundLabel = foundLabel;
  bar.rateUnit = "deals/s";
  bar.sample = [rateOfFound](const RunControl& c) {
    ProgressFigures f;
    f.done = c.progressDone.load(std::memory_order_relaxed);
    f.total = c.progressTotal.load(std::memory_order_relaxed);
    f.found = c.counters.delivered.load(std::memory_order_relaxed);
    if (rateOfFound) f.rateCount = f.found;
    return f;
  };
  return bar;
}

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

std::string FormatProgressLine(const ProgressSpec& bar, const ProgressFigures& f,
                               double elapsedSeconds, int width) {
  // A fixed layout per terminal width, so that nothing jumps while the figures
  // grow. What does not fit goes in this order: the bar's drawing, the total
  // (the percentage tells it), the elapsed time; the rate stays to the last.
  std::string percent, total;
  double p = 0;
  if (f.total > 0) {
    p = std::clamp(double(f.done) / double(f.total), 0.0, 1.0);
    char text[16];
    std::snprintf(text, sizeof text, " %5.1f%%", 100.0 * p);
    percent = text;
    total = "/" + Grouped(f.total);
  }
  const std::string done = " " + Grouped(f.done);
  const std::string found = f.found >= 0 ? "  " + bar.foundLabel + " " + Grouped(f.found) : "";
  const std::string elapsed = "  " + Elapsed(elapsedSeconds);
  int64_t rateBase = f.rateCount >= 0 ? f.rateCount : f.done;
  int64_t rate = elapsedSeconds >= 0.5 ? int64_t(double(rateBase) / elapsedSeconds) : 0;
  const std::string rateText = "  " + Grouped(rate) + " " + bar.rateUnit;

  const int room = width > 1 ? width - 1 : 1 << 20;
  auto compose = [&](bool drawing, bool withTotal, bool withElapsed) {
    std::string line = bar.label + percent;
    if (drawing) {
      // An 80-column terminal keeps every figure of a million-deal run.
      int barWidth = std::clamp(width - 82, 5, 30);
      int filled = int(p * barWidth);
      line += " [";
      line.append(size_t(filled), '#');
      line.append(size_t(barWidth - filled), '.');
      line += "]";
    }
    line += done;
    if (withTotal) line += total;
    line += found;
    if (withElapsed) line += elapsed;
    return line + rateText;
  };
  const bool hasTotal = f.total > 0;
  // The fourth layout is the last: it is cut to fit when even it is too wide.
  for (int drop = 0;; ++drop) {
    std::string line = compose(hasTotal && drop < 1, hasTotal && drop < 2, drop < 3);
    if (int(line.size()) <= room || drop == 3) {
      if (int(line.size()) > room) {
        // Drop whole figures, never half a number.
        size_t cut = line.rfind("  ", size_t(room));
        line.resize(cut != std::string::npos && cut > bar.label.size() ? cut : size_t(room));
      }
      return line;
    }
  }
}

ProgressBar::ProgressBar(const RunControl& control, ProgressSpec bar, bool enabled)
    : control_(control), spec_(std::move(bar)), enabled_(enabled) {
  if (!spec_.sample) spec_.sample = DefaultSample;
}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Begin() {
  start_ = std::chrono::steady_clock::now();
  if (!enabled_ || thread_.joinable()) return;
  // The first frame is drawn here, not by the thread: a short run may end before
  // the thread is first scheduled, and a terminal should still see that it ran.
  Draw();
  quit_.store(false);
  thread_ = std::thread([this] { Loop(); });
}

void ProgressBar::Finish() {
  if (!thread_.joinable()) return;
  quit_.store(true);
  thread_.join();
  if (drawn_) {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }
}

double ProgressBar::ElapsedSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ProgressBar::Loop() {
  while (!quit_.load()) {
    // Sleep in short steps so that Finish() does not wait a whole period.
    for (auto slept = std::chrono::milliseconds(0); slept < kRedrawPeriod && !quit_.load();
         slept += std::chrono::milliseconds(25))
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!quit_.load()) Draw();
  }
}

void ProgressBar::Draw() {
  std::string line = FormatProgressLine(spec_, spec_.sample(control_), ElapsedSeconds(), TerminalWidth());
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace tosk::cli
