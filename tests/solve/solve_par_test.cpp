// Par and the optimum result table against BridgeComposer's: the fixtures' own
// [OptimumResultTable], [OptimumScore] and [ParContract] are removed, the files
// solved, and the tags written compared board by board. The whole of the three
// files runs with TOSK_SOLVE_ALL_BOARDS=1 set; by default a part of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "solve/run.h"
#include "solve_test_util.h"

namespace tosk {
namespace {

using namespace solvetest;

// tableRows counts parsed rows separately from the map, so a duplicated cell still shows up even
// though the map keeps only one entry for it.
struct BoardTags {
  std::string deal;
  std::map<std::string, int> table;  // "N NT" -> tricks, keyed by cell, never by row order
  int tableRows = 0;
  std::string score;
  std::string par;
};

// Takes the text between the first and last double quote. A line with fewer than two quotes gives
// an empty value.
std::string TagValue(const std::string& line) {
  size_t a = line.find('"'), b = line.rfind('"');
  return a == std::string::npos || b <= a ? "" : line.substr(a + 1, b - a - 1);
}

// A board starts at each [Deal tag and takes the tags that follow. Table rows are the lines after
// [OptimumResultTable, up to the first line that begins with [, %, { or a space. An empty line
// counts as beginning with a space.
std::vector<BoardTags> ReadBoards(const std::string& text) {
  std::vector<BoardTags> boards;
  bool inTable = false;
  for (const std::string& line : Lines(text)) {
    char first = line.empty() ? ' ' : line[0];
    if (inTable && first != '[' && first != '%' && first != '{' && first != ' ' && !boards.empty()) {
      std::istringstream row(line);
      std::string declarer, denomination;
      int tricks = -1;
      // A row whose fields do not read as two words and a number is skipped and not counted.
      if (row >> declarer >> denomination >> tricks) {
        boards.back().table[declarer + " " + denomination] = tricks;
        ++boards.back().tableRows;
      }
      continue;
    }
    inTable = false;
    if (line.rfind("[Deal ", 0) == 0) {
      boards.emplace_back();
      boards.back().deal = TagValue(line);
    } else if (boards.empty()) {
      // Tags before the first deal belong to no board and are dropped.
      continue;
    } else if (line.rfind("[OptimumResultTable ", 0) == 0) {
      inTable = true;
    } else if (line.rfind("[OptimumScore ", 0) == 0) {
      boards.back().score = TagValue(line);
    } else if (line.rfind("[ParContract ", 0) == 0) {
      boards.back().par = TagValue(line);
    }
  }
  return boards;
}

TEST(SolvePar, BridgeComposerTablesScoresAndParContractsComeBack) {
  // Any value of the variable, even an empty one, turns on the full run.
  const bool all = std::getenv("TOSK_SOLVE_ALL_BOARDS") != nullptr;
  struct Case {
    const char* file;
    int deals;  // by default; 0: all
  };
  const Case cases[] = {
      {"real-pbn/bridgecomposer_zdenecek.pbn", 0},       // no [ParContract]
      {"real-pbn/bridgecomposer_fordelingv2.pbn", 12},
      {"real-pbn/bridgecomposer_cappelletti-bbo.pbn", 8},
  };
  int parBoards = 0, parSame = 0;
  for (const Case& c : cases) {
    std::string text = ReadFile(Fixture(c.file));
    // zdenecek's count is 0, so it always runs in full.
    if (c.deals > 0 && !all) text = FirstDeals(text, c.deals);
    std::vector<BoardTags> given = ReadBoards(text);
    ASSERT_FALSE(given.empty()) << c.file;

    TempDir dir;
    // The input carries none of the result tags, so every one in out.PBN comes from the solve.
    WriteFile(dir / "in.PBN", WithoutResultTags(text));
    SettingsSet settings;
    settings.run.outputBaseName = (dir / "report").string();
    SolveOptions options;
    options.inputPath = (dir / "in.PBN").string();
    options.outputPath = (dir / "out.PBN").string();
    RunControl control;
    ReportBuffer report;
    SolveRunResult r = RunSolve(settings, options, control, report);
    ASSERT_TRUE(r.Ok()) << c.file << ReadFile(dir / "report.txt");
    EXPECT_EQ(r.counts.parTagsMissing, 0) << c.file;

    std::vector<BoardTags> solved = ReadBoards(ReadFile(dir / "out.PBN"));
    ASSERT_EQ(solved.size(), given.size()) << c.file;
    for (size_t i = 0; i < given.size(); ++i) {
      const BoardTags& g = given[i];
      const BoardTags& s = solved[i];
      ASSERT_EQ(s.deal, g.deal) << c.file << " board " << i + 1;
      // Twenty rows are four declarers by five denominations.
      EXPECT_EQ(s.tableRows, 20) << c.file << " board " << i + 1;
      // Comparing maps checks each cell whatever order either program writes the rows in.
      EXPECT_EQ(s.table, g.table) << c.file << " board " << i + 1;
      EXPECT_EQ(s.score, g.score) << c.file << " board " << i + 1;
      // Boards without a given ParContract count only for the table and the score.
      if (g.par.empty()) continue;
      ++parBoards;
      if (s.par == g.par) ++parSame;
      else std::printf("%s board %zu: ParContract \"%s\", BridgeComposer \"%s\"\n", c.file, i + 1,
                       s.par.c_str(), g.par.c_str());
    }
  }
  ASSERT_GT(parBoards, 0);
  // Par contracts may differ on up to 5% of the boards, and each difference is printed rather than
  // failed. For example, 19 of 20 passes because 1900 >= 1900, while 18 of 20 fails.
  EXPECT_GE(parSame * 100, parBoards * 95) << parSame << " of " << parBoards;
  std::printf("ParContract as BridgeComposer's on %d of %d boards\n", parSame, parBoards);
}

}  // namespace
}  // namespace tosk
