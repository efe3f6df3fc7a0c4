// A one-line progress bar on standard error, redrawn about four times a second
// by its own thread from the atomics of a RunControl. It never touches the run:
// the worker writes its counters, this only reads them.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "run/run_control.h"

namespace tosk::cli {

// What one redraw shows. Negative values hide a figure.
struct ProgressFigures {
  int64_t done = 0;    // items processed so far
  int64_t total = 0;   // items planned; <= 0: no bar and no percentage
  int64_t found = -1;  // e.g. complete deals found; < 0: not shown
  int64_t rateCount = -1;  // divided by the elapsed seconds for the rate; < 0: rate of done
};

struct ProgressSpec {
  std::string label;                  // leading text, e.g. "stats", "bridge2", "pbn-to-pdd"
  std::string foundLabel = "found";   // text before the found figure
  std::string rateUnit = "/s";        // text after the rate, e.g. "tries/s", "bytes/s"
  // Reads the figures; runs on the bar's thread, so it may only read atomics.
  // Unset: done = progressDone, total = progressTotal, found hidden, rate of done.
  std::function<ProgressFigures(const RunControl&)> sample;
};

// The figures of a statistics run as the monitor shows them: first-hand index of
// firstHandCount, deals found, tries per second.
ProgressSpec StatsProgressSpec(int64_t firstHandCount);
// The figures of a double-dummy or solver run: records done of progressTotal,
// counters.delivered under foundLabel, and per second the records done, or the
// deals found when rateOfFound is set.
ProgressSpec DealProgressSpec(const std::string& label, const char* foundLabel, bool rateOfFound);

// True when standard error is a terminal (the only case in which a bar is drawn).
bool StderrIsTerminal();

// One formatted bar line without the leading carriage return (for tests and the
// final redraw); width is the terminal width.
std::string FormatProgressLine(const ProgressSpec& bar, const ProgressFigures& f,
                               double elapsedSeconds, int width);

class ProgressBar {
 public:
  // Draws nothing at all when enabled is false (--quiet or no terminal).
  ProgressBar(const RunControl& control, ProgressSpec bar, bool enabled);
  ~ProgressBar();  // Finish()
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Begin();   // starts the redraw thread and the elapsed clock
  void Finish();  // stops the thread and erases the bar line
  double ElapsedSeconds() const;

 private:
  void Loop();
  void Draw();

  const RunControl& control_;
  ProgressSpec spec_;
  bool enabled_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
  std::chrono::steady_clock::time_point start_{};
  bool drawn_ = false;
};

}  // namespace tosk::cli
