// Helpers of the double-dummy tests: a temporary directory with fixture copies,
// and a run of a variant that hands back the report lines and the PBN text.
#pragma once
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dd/dd_run.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"

namespace tosk::ddtest {

namespace fs = std::filesystem;

using tosk::test::ReadFile;
using tosk::test::WriteFile;
using tosk::test::TempDir;

inline std::string Fixture(const std::string& relative) {
  return ReadFile(fs::path(TOSK_FIXTURES) / relative);
}


// Settings reading base name `input` (absolute) from slot 1 only and writing
// <dir>/out.txt and <dir>/out.PBN.
inline SettingsSet SettingsFor(const TempDir& dir, const std::string& input) {
  SettingsSet s;
  s.run.outputBaseName = (dir / "out").string();
  s.dd.inputFile = {(dir / input).string(), "ZORpdd2", "ZORpdd1", "ZORpdd4"};
  s.dd.inputSelected = {1, 0, 0, 0};
  return s;
}

struct DdOutcome {
  DdRunResult result;
  std::vector<std::string> lines;  // the report lines written (count of them)
  std::string pbn;
  int64_t examined = 0;
  int64_t found = 0;
  int64_t failed[4] = {};
};

inline DdOutcome RunVariant(DdVariant variant, const SettingsSet& settings, int threads = 1,
                            bool stopAtOnce = false) {
  DdOutcome out;
  RunControl control;
  if (stopAtOnce) control.RequestStop();
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  DdRunOptions options;
  options.threads = threads;
  out.result = RunDoubleDummy(variant, settings, options, control, report);
  for (int i = 0; i < report.count(); ++i) out.lines.push_back(report.line(i));
  out.pbn = ReadFile(settings.run.outputBaseName + ".PBN");
  out.examined = control.counters.examined.load();
  out.found = control.counters.delivered.load();
  for (int k = 0; k < 4; ++k) out.failed[k] = control.counters.failedAt[k].load();
  return out;
}

// Index of the first line that starts with prefix, or -1.
inline int FindLine(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
  for (int i = from; i < int(lines.size()); ++i)
    if (lines[i].compare(0, prefix.size(), prefix) == 0) return i;
  return -1;
}

inline int CountBoards(const std::string& pbn) {
  int n = 0;
  for (size_t at = pbn.find("[Board \""); at != std::string::npos; at = pbn.find("[Board \"", at + 1)) ++n;
  return n;
}

}  // namespace tosk::ddtest
