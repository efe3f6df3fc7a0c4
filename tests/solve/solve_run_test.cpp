// Solving through the engine's run function, as the desktop program calls it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "solve/run.h"
#include "solve_test_util.h"

namespace tosk {
namespace {

using namespace solvetest;

// The run's result together with the output file and the text report, both read back after the
// run.
struct Solved {
  SolveRunResult result;
  std::string output;
  std::string report;
};

// Sends the report to dir/report.txt by using dir/report as the base name. Runs with the caller's
// RunControl when one is given, otherwise with a local one. The files are read back whatever the
// outcome.
Solved Solve(const TempDir& dir, const std::string& input, SolveOptions options = {},
             RunControl* control = nullptr) {
  WriteFile(dir / "in.PBN", input);
  SettingsSet settings;
  settings.run.outputBaseName = (dir / "report").string();
  options.inputPath = (dir / "in.PBN").string();
  options.outputPath = (dir / "out.PBN").string();
  RunControl own;
  ReportBuffer report;
  Solved s;
  s.result = RunSolve(settings, options, control ? *control : own, report);
  s.output = ReadFile(dir / "out.PBN");
  s.report = ReadFile(dir / "report.txt");
  return s;
}

// A minimal game with CR LF line ends: Event, Board 1, the deal and any extra lines, closed by the
// blank line that ends a block.
std::string Block(const std::string& deal, const std::string& extra = "") {
  return "[Event \"\"]\r\n[Board \"1\"]\r\n[Deal \"" + deal + "\"]\r\n" + extra + "\r\n";
}

// North-South hold the seven or six highest cards of every suit, so they win
// every trick at notrump whoever declares, and East-West none.
constexpr const char* kTopCards =
    "N:AKQJT98.AKQJT9.. 765.765.8765.876 .8.AKQJT9.AKQJT9 432.432.432.5432";

// Both front ends name the solver's files this way.
TEST(SolveRun, PbnPathOfABaseName) {
  // SolvePbnPath keeps a name that already ends in .pbn in any letter case and appends ".PBN"
  // otherwise. A bare ".pbn" still gets the suffix appended, and "deals.pb" is not taken as an
  // extension.
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"deals", "deals.PBN"},     {"deals.pbn", "deals.pbn"}, {"dir/deals.PbN", "dir/deals.PbN"},
      {".pbn", ".pbn.PBN"},       {"deals.pb", "deals.pb.PBN"}, {"deals.PBN", "deals.PBN"},
  };
  for (const auto& c : cases) EXPECT_EQ(SolvePbnPath(c.name), c.path) << c.name;
}

TEST(SolveRun, OneSideWithEveryTopCardTakesAllThirteenAtNotrump) {
  TempDir dir;
  Solved s = Solve(dir, Block(kTopCards));
  ASSERT_TRUE(s.result.Ok()) << s.report;
  Solutions sol = ReadSolutions(s.output);
  std::string digits = sol.digits[kTopCards];
  // Each solution has twenty digits: four groups of five, one digit per strain.
  ASSERT_EQ(digits.size(), 20u);
  // Groups: 0 East, 1 North, 2 West, 3 South; digit 5g is notrump.
  EXPECT_EQ(digits[0], '0');
  EXPECT_EQ(digits[5], 'D');
  EXPECT_EQ(digits[10], '0');
  EXPECT_EQ(digits[15], 'D');
  // [DoubleDummyTricks] lists North, South, East and West at offsets 0, 5, 10 and 15, in a
  // different order from the %%!R groups.
  std::string dd = sol.ddTricks[kTopCards];
  EXPECT_EQ(dd[0], 'd');   // North
  EXPECT_EQ(dd[5], 'd');   // South
  EXPECT_EQ(dd[10], '0');  // East
  EXPECT_EQ(dd[15], '0');  // West
}

// The fixtures' constructed deal, listed from each seat in turn: the table of
// the fixtures' README, by real seat, whatever the first seat.
TEST(SolveRun, KnownDealsReproduceTheirStoredSolutionsByteForByte) {
  TempDir dir;
  std::string known = ReadFile(Fixture("dd/known.PBN"));
  Solved s = Solve(dir, known);
  ASSERT_TRUE(s.result.Ok()) << s.report;
  EXPECT_EQ(s.result.counts.solved, 7);
  EXPECT_EQ(s.result.counts.disagreements, 0);
  // Comparing with the input after removing the par and table tags shows that the solver adds
  // nothing else and writes no solution line twice.
  EXPECT_EQ(WithoutResultTags(s.output), known);  // same tags, same digits, nothing doubled

  // North NT 0 S 13 H 0 D 13 C 11; South 13 13 0 13 12; East and West 0 0 13 0 1.
  Solutions sol = ReadSolutions(s.output);
  // Worked number: the first group "0d0db" reads as 0, 13, 0, 13, 11 in hexadecimal digits,
  // matching North's NT 0, S 13, H 0, D 13, C 11.
  EXPECT_EQ(sol.ddTricks["N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432"],
            "0d0dbdd0dc00d0100d01");
  EXPECT_EQ(sol.digits["E:.AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432 AKQJT98765432..."],
            "DD0DC00D010D0DB00D01");
}

TEST(SolveRun, DealsOfOtherProgramsAgreeWithTheirDoubleDummyTricks) {
  struct Case {
    const char* file;
    int deals;  // 0: all
  };
  // A deal count of 0 solves the whole file; otherwise FirstDeals cuts it to that many games.
  const Case cases[] = {
      {"real-pbn/bridgecomposer_zdenecek.pbn", 0},          // ISO-8859-1
      {"real-pbn/bridgecomposer_fordelingv2.pbn", 10},      // OptimumResultTable sections
      {"real-pbn/bridgecomposer_cappelletti-bbo.pbn", 8},   // a commentary holding a blank line
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string text = ReadFile(Fixture(c.file));
    if (c.deals > 0) text = FirstDeals(text, c.deals);
    Solutions given = ReadSolutions(text);
    Solved s = Solve(dir, text);
    ASSERT_TRUE(s.result.Ok()) << c.file << s.report;
    EXPECT_GT(s.result.counts.solved, 0) << c.file;
    // Every deal read must be solved, and each [DoubleDummyTricks] the other program stored must
    // come out unchanged.
    EXPECT_EQ(s.result.counts.solved, s.result.counts.dealsRead) << c.file;
    EXPECT_EQ(s.result.counts.solved, int64_t(given.ddTricks.size())) << c.file;
    EXPECT_EQ(s.result.counts.disagreements, 0) << c.file << s.report;
    Solutions out = ReadSolutions(s.output);
    EXPECT_EQ(out.ddTricks, given.ddTricks) << c.file;
    EXPECT_EQ(out.ddTricksTags, given.ddTricksTags) << c.file;
    EXPECT_EQ(out.solutionLines, s.result.counts.solved) << c.file;
  }
}

// Input as other programs write it: LF line ends, West first, unknown hands,
// a broken deal, a wrong [DoubleDummyTricks], old solution lines, a block
// without a deal. Deals that cannot be solved are counted and left out.
TEST(SolveRun, SkipsAndCountsWhatCannotBeSolvedAndReplacesOldSolutions) {
  // The same cards as kTopCards, listed from West.
  const std::string westFirst =
      "W:432.432.432.5432 AKQJT98.AKQJT9.. 765.765.8765.876 .8.AKQJT9.AKQJT9";
  // Deal 1 and deal 3 lack hands, deal 4 holds the club three twice, deal 2 carries a wrong
  // [DoubleDummyTricks] with two old solution lines, and one block holds only a %%!R line.
  std::string input =
      "% PBN 2.1\n[Event \"\"]\n[Deal \"N:..AKQJT98765432. - - -\"]\n\n"
      "[Event \"\"]\n[Deal \"" + westFirst + "\"]\n[DoubleDummyTricks \"dddddddddddddddddddd\"]\n"
      "[Note \"kept\"]\n%%!R 00000000000000000000\n[DoubleDummyTricks \"00000000000000000000\"]\n\n"
      "%%!R 11111111111111111111\n\n"
      "[Event \"\"]\n[Deal \"N:AKQJT98.AKQJT9.. 765.765.8765.876 .8.AKQJT9.AKQJT9\"]\n\n"
      "[Event \"\"]\n[Deal \"N:AKQJT98.AKQJT9.. 765.765.8765.876 .8.AKQJT9.AKQJT9 432.432.432.5433\"]\n\n"
      "[Event \"trailer\"]\n";
  TempDir dir;
  Solved s = Solve(dir, input);
  ASSERT_TRUE(s.result.Ok()) << s.report;
  // All four [Deal] blocks count as read: two miss hands, one is broken and only West-first deal 2
  // is solved. Its stored tag disagrees once.
  EXPECT_EQ(s.result.counts.dealsRead, 4);
  EXPECT_EQ(s.result.counts.handsMissing, 2);
  EXPECT_EQ(s.result.counts.badDeals, 1);
  EXPECT_EQ(s.result.counts.solved, 1);
  EXPECT_EQ(s.result.counts.disagreements, 1);
  EXPECT_EQ(ReportLine(s.report, "Number of deals read is "), "Number of deals read is     4  ");
  EXPECT_EQ(ReportLine(s.report, "Number of deals solved is "), "Number of deals solved is     1  ");
  EXPECT_NE(ReportLine(s.report, "Deal 4 at line 18 skipped"), "");
  EXPECT_NE(ReportLine(s.report, "Deal 2 at line 7: DoubleDummyTricks"), "");

  Solutions out = ReadSolutions(s.output);
  EXPECT_EQ(out.solutionLines, 1);
  EXPECT_EQ(out.ddTricksTags, 1);
  // West first: groups 0 North, 1 West, 2 South, 3 East.
  EXPECT_EQ(out.digits[westFirst].substr(0, 1) + out.digits[westFirst].substr(5, 1), "D0");
  EXPECT_EQ(out.ddTricks[westFirst].substr(0, 1), "d");
  // The output is CR LF. Unsolved games and the stray %%!R block are dropped. In deal 2, the first
  // [DoubleDummyTricks] is rewritten in place and the second is dropped, while [Note] and a fresh
  // %%!R stay in their order.
  EXPECT_EQ(WithoutResultTags(s.output),
            "% PBN 2.1\r\n\r\n"
            "[Event \"\"]\r\n[Deal \"" + westFirst + "\"]\r\n[DoubleDummyTricks \"" +
                out.ddTricks[westFirst] + "\"]\r\n[Note \"kept\"]\r\n%%!R " + out.digits[westFirst] +
                "\r\n\r\n"
                "[Event \"trailer\"]\r\n\r\n");
}

TEST(SolveRun, MalformedShortDealsAreSkippedAndTheNeighboursSolved) {
  // One fixture carries solutions and one does not. In both, the neighbours' solutions must match
  // those stored in the file with solutions.
  for (const char* file : {"malformed/short_deal.PBN", "malformed/short_deal_no_solution.PBN"}) {
    TempDir dir;
    std::string text = ReadFile(Fixture(file));
    Solved s = Solve(dir, text);
    ASSERT_TRUE(s.result.Ok()) << file;
    EXPECT_EQ(s.result.counts.dealsRead, 3) << file;
    EXPECT_EQ(s.result.counts.badDeals, 1) << file;
    EXPECT_EQ(s.result.counts.solved, 2) << file;
    EXPECT_EQ(s.result.counts.disagreements, 0) << file;
    Solutions in = ReadSolutions(text), out = ReadSolutions(s.output);
    EXPECT_EQ(out.digits.size(), 2u) << file;
    for (const auto& [deal, digits] : out.digits) EXPECT_EQ(in.digits[deal], digits) << file;
  }
}

// Shard k of 3 takes deals k, k+3, k+6 and so on. emplace fails on a deal already merged, so each
// deal must land in exactly one shard.
TEST(SolveRun, SlicesTakeEveryNthDealAndTogetherTheWhole) {
  TempDir dir;
  std::string text = ReadFile(Fixture("dd/known.PBN"));
  Solutions all = ReadSolutions(text);
  std::map<std::string, std::string> merged;
  int64_t read = 0;
  for (int k = 1; k <= 3; ++k) {
    SolveOptions o;
    o.shard = k;
    o.shardCount = 3;
    Solved s = Solve(dir, text, o);
    ASSERT_TRUE(s.result.Ok());
    EXPECT_EQ(s.result.counts.dealsRead, k == 1 ? 3 : 2);  // boards 1,4,7 / 2,5 / 3,6
    EXPECT_NE(ReportLine(s.report, "Shard " + std::to_string(k) + " of 3"), "");
    read += s.result.counts.dealsRead;
    Solutions part = ReadSolutions(s.output);
    for (const auto& [deal, digits] : part.digits) EXPECT_TRUE(merged.emplace(deal, digits).second);
  }
  EXPECT_EQ(read, 7);
  EXPECT_EQ(merged, all.digits);
}

TEST(SolveRun, AStopWritesTheDealsSolvedSoFar) {
  std::string text;
  // 400 equal deals give the stop enough time to land before the end.
  for (int i = 0; i < 400; ++i) text += Block(kTopCards);
  TempDir dir;
  RunControl control;
  std::atomic<bool> done{false};
  // The helper thread spins until the run counts two delivered, then requests a stop. The done
  // flag lets it leave the loop even if the run ends first.
  std::thread stopper([&] {
    while (!done && control.counters.delivered.load() < 2) std::this_thread::yield();
    control.RequestStop();
  });
  SolveOptions o;
  // Batches of two, so the stop can land after the first batch and well before the 400th deal.
  o.batchDeals = 2;
  Solved s = Solve(dir, text, o, &control);
  done = true;
  stopper.join();
  ASSERT_TRUE(s.result.Ok());
  EXPECT_TRUE(s.result.stopped);
  EXPECT_GE(s.result.counts.solved, 2);
  EXPECT_LT(s.result.counts.solved, 400);
  // Every deal counted as solved must be in the written output: a stop keeps the work done so far.
  EXPECT_EQ(ReadSolutions(s.output).solutionLines, s.result.counts.solved);
  EXPECT_NE(ReportLine(s.report, "Stopped"), "");
}

TEST(SolveRun, ASliceOutsideTheInputIsRefusedBeforeAnythingIsWritten) {
  // Valid shards run from 1 to shardCount with shardCount at least 1. Each pair here breaks that,
  // and no output or .part file may appear.
  const int slices[][2] = {{0, 3}, {4, 3}, {1, 0}, {-1, 2}, {0, 0}};
  for (const auto& k : slices) {
    TempDir dir;
    SolveOptions o;
    o.shard = k[0];
    o.shardCount = k[1];
    Solved s = Solve(dir, ReadFile(Fixture("dd/known.PBN")), o);
    EXPECT_TRUE(s.result.badRequest) << k[0] << "/" << k[1];
    EXPECT_FALSE(fs::exists(dir / "out.PBN"));
    EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));
    EXPECT_NE(ReportLine(s.report, "Shard "), "");
  }
}

// One settings object serves three failing runs. The report is rewritten each time, so it is read
// anew after each run.
TEST(SolveRun, FileErrorsAreReportedAndTheInputIsNeverOverwritten) {
  TempDir dir;
  SettingsSet settings;
  settings.run.outputBaseName = (dir / "report").string();
  RunControl control;
  ReportBuffer report;

  SolveOptions missing;
  missing.inputPath = (dir / "nothing.PBN").string();
  missing.outputPath = (dir / "out.PBN").string();
  SolveRunResult r = RunSolve(settings, missing, control, report);
  EXPECT_TRUE(!r.Ok() && !r.badRequest);
  EXPECT_FALSE(fs::exists(dir / "out.PBN"));
  std::string txt = ReadFile(dir / "report.txt");
  EXPECT_NE(ReportLine(txt, "Input file is "), "");
  EXPECT_NE(ReportLine(txt, "File not found"), "");

  const std::string known = ReadFile(Fixture("dd/known.PBN"));
  WriteFile(dir / "in.PBN", known);
  SolveOptions same;
  same.inputPath = (dir / "in.PBN").string();
  // "dir/./in.PBN" differs as a string from the input path but names the same file. The run must
  // refuse it and leave the input intact.
  same.outputPath = (dir / "." / "in.PBN").string();
  r = RunSolve(settings, same, control, report);
  EXPECT_TRUE(!r.Ok() && !r.badRequest);
  EXPECT_EQ(ReadFile(dir / "in.PBN"), known);
  EXPECT_NE(ReportLine(ReadFile(dir / "report.txt"), "Output file is the input file"), "");

  SolveOptions noDir = same;
  // The output directory does not exist: a file error, not a bad request.
  noDir.outputPath = (dir / "no" / "such" / "dir.PBN").string();
  r = RunSolve(settings, noDir, control, report);
  EXPECT_TRUE(!r.Ok() && !r.badRequest);
  EXPECT_NE(ReportLine(ReadFile(dir / "report.txt"), "File error"), "");
}

}  // namespace
}  // namespace tosk
