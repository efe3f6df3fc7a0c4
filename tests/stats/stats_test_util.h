// Helpers shared by the statistics tests: a private temporary directory, file
// reading, and settings with specific cards.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "hand/card.h"
#include "tests/common/temp_dir.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"
#include "stats/stats_run.h"

namespace tosk::testing {

using tosk::test::TempDir;


inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "AKQ.T..32": spades, hearts, diamonds, clubs.
inline void SetSpecificCards(SettingsSet& settings, int seat, const std::string& text) {
  SpecificCards& c = settings.seats[seat].specific;
  c.doNotSelect = 0;
  int suit = 0;
  for (char ch : text) {
    if (ch == '.') {
      ++suit;
      continue;
    }
    const int rank = RankFromLetter(ch);
    ASSERT_GE(rank, 0) << text;
    c.flag[CardIndex(suit, rank)] = 1;
  }
}

// Settings for a run in dir with the given base name and iteration count.
inline SettingsSet RunSettingsIn(const TempDir& dir, const std::string& base, int iterations) {
  SettingsSet s;
  s.run.outputBaseName = dir.Path(base);
  s.run.firstHandCount = iterations;
  return s;
}

struct RunOutput {
  StatsRunResult result;
  std::string report;  // the ".txt" file
  std::string pbn;     // the ".PBN" file
  int64_t nextItem, examined, failedAt[4], delivered;  // the run's RunCounters
};

inline RunOutput RunStats(const SettingsSet& settings, uint64_t seed, int threads,
                     bool stopBeforeStart = false) {
  RunControl control;
  if (stopBeforeStart) control.RequestStop();
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  StatsRunOptions options;
  options.seed = seed;
  options.threads = threads;
  RunOutput out;
  out.result = RunStatistics(settings, options, control, report);
  out.report = ReadFile(out.result.reportPath);
  out.pbn = ReadFile(out.result.pbnPath);
  const RunCounters& c = control.counters;
  out.nextItem = c.nextItem;
  out.examined = c.examined;
  for (int k = 0; k < 4; ++k) out.failedAt[k] = c.failedAt[k];
  out.delivered = c.delivered;
  return out;
}

// The report text without its first line (the timing line).
inline std::string WithoutTimingLine(const std::string& report) {
  const size_t end = report.find("\r\n");
  return end == std::string::npos ? report : report.substr(end + 2);
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace tosk::testing
