// Helpers of the solve tests: a temporary directory, files, PBN texts cut to a
// few deals, and the solutions a solved PBN file carries.
#pragma once
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tosk::solvetest {

namespace fs = std::filesystem;

using tosk::test::ReadFile;
using tosk::test::WriteFile;
using tosk::test::TempDir;

inline fs::path Fixture(const std::string& name) { return fs::path(TOSK_FIXTURES) / name; }


// The lines of a text without their line ends (LF or CR LF).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The first n games of a PBN text (and what stands before the first), cut at
// the blank line after the n-th [Deal] tag's block, line ends kept.
inline std::string FirstDeals(const std::string& text, int n) {
  size_t pos = 0;
  int deals = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + pos, end - pos);
    if (line.substr(0, 6) == "[Deal ") ++deals;
    bool blank = line.find_first_not_of("\r\n \t") == std::string_view::npos;
    pos = end;
    if (blank && deals == n) break;
  }
  return text.substr(0, pos);
}

// text less the par and table tags the solver adds ([OptimumScore],
// [ParContract], [OptimumResultTable] and its rows), line ends kept: what is
// left is compared with files that never carried them.
inline std::string WithoutResultTags(const std::string& text) {
  std::string out;
  bool inTable = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + pos, end - pos);
    pos = end;
    char first = line.empty() ? '\n' : line[0];
    if (inTable && first != '[' && first != '%' && first != '{' && first != '\r' && first != '\n')
      continue;
    inTable = line.rfind("[OptimumResultTable ", 0) == 0;
    if (inTable || line.rfind("[OptimumScore ", 0) == 0 || line.rfind("[ParContract ", 0) == 0) continue;
    out.append(line);
  }
  return out;
}

// Deal tag value -> the 20 digits of its "%%!R " line, for every block that has
// both; count[value] says how often the deal stood in the file.
struct Solutions {
  std::map<std::string, std::string> digits;
  std::map<std::string, int> count;
  std::map<std::string, std::string> ddTricks;  // [DoubleDummyTricks] value
  int solutionLines = 0;
  int ddTricksTags = 0;
};

inline Solutions ReadSolutions(const std::string& text) {
  Solutions s;
  std::string deal;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("[Deal \"", 0) == 0) {
      deal = line.substr(7, line.rfind('"') - 7);
    } else if (line.rfind("[DoubleDummyTricks \"", 0) == 0) {
      ++s.ddTricksTags;
      s.ddTricks[deal] = line.substr(20, line.rfind('"') - 20);
    } else if (line.rfind("%%!R ", 0) == 0) {
      ++s.solutionLines;
      s.digits[deal] = line.substr(5);
      ++s.count[deal];
    }
  }
  return s;
}

// Runs a shell command; its exit status (-1 when it did not exit normally).
inline int Shell(const std::string& command) {
  int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string Quote(const fs::path& p) {
  std::string q(1, '\'');
  q += p.string();
  q += '\'';
  return q;
}

inline const std::string kTosk = TOSK_BINARY;

// Runs the tosk program in dir with args, env (variable assignments) before it,
// its standard error appended to dir/err.txt; its exit status.
inline int Tosk(const TempDir& dir, const std::string& args, const std::string& env = "") {
  return Shell("cd " + Quote(dir.path()) + " && " + env + " " + Quote(kTosk) + " " + args +
               " 2>>err.txt");
}

// The report line that begins with prefix, or "" when there is none.
inline std::string ReportLine(const std::string& report, const std::string& prefix) {
  for (const std::string& line : Lines(report))
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

}  // namespace tosk::solvetest
