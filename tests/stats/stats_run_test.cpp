/*
 * End-to-end tests of RunStatistics. Each test builds settings in its own TempDir with
 * RunSettingsIn, runs them either through RunStats or directly with its own RunControl and
 * ReportBuffer, then checks the ".txt" report, the ".PBN" file and the RunCounters. Reports are
 * compared without their timing line, since only that line changes between runs. Several tests
 * rerun the same settings with another seed or thread count, to show that the output depends only
 * on the seed. The stop tests call RequestStop either before the run or from the test thread while
 * a worker runs, polling progressDone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "stats_test_util.h"

namespace tosk {
namespace {

using testing::Contains;
using testing::ReadFile;
using testing::RunStats;
using testing::RunSettingsIn;
using testing::SetSpecificCards;
using testing::TempDir;
using testing::WithoutTimingLine;

// The constructed deal of the shared fixtures, fixed card by card, with a few
// conditions that it meets so that the summaries have words in them. North counts
// 5,3,1 for short suits: its three voids make 15, past the printed 0..9; the
// North-South SPLS is 60.8, past the printed 0..55.
SettingsSet FixedDealSettings(const TempDir& dir) {
  // The 2000 iterations all deal the same deal: the four SetSpecificCards calls below fix 13 cards
  // per seat and all 52 in total (diamonds AKQJT98 plus 765432, clubs AKQJT9 plus 8765432), so
  // nothing is left to the random dealer.
  SettingsSet s = RunSettingsIn(dir, "fixed", 2000);
  // With a PBN count of 4, the PBN file holds the first four delivered deals, which here are four
  // copies of one deal.
  s.run.pbnDealCount = 4;
  SetSpecificCards(s, kNorth, "AKQJT98765432...");
  SetSpecificCards(s, kSouth, "..AKQJT98.AKQJT9");
  SetSpecificCards(s, kEast, ".AKQJT98765432..");
  SetSpecificCards(s, kWest, "..765432.8765432");
  MainPage& north = s.seats[kNorth].main;
  // North's and South's conditions and the North-South range are set so that the fixed deal meets
  // them and the report's condition summaries are not empty.
  north.shortSuits531 = 1;
  north.includeBoxes[0][0] = 2;
  north.includeBoxes[0][1] = 4013;
  s.seats[kNorth].second.mode = kRejectRest;
  MainPage& south = s.seats[kSouth].main;
  south.hcpMin[4] = 10;
  south.hcpMax[4] = 30;
  south.specialMax[4] = 500;
  south.excludeBoxes[0][0] = 100;
  s.northSouth.main.includeBoxes[0][0] = 140;
  s.northSouth.second.mode = kUseRanges;
  return s;
}

TEST(StatsRun, FixedDealGivesThePinnedReportAndPbn) {
  TempDir dir;
  const SettingsSet s = FixedDealSettings(dir);
  const testing::RunOutput out = RunStats(s, 1, 2);
  EXPECT_EQ(out.result.runStatus, RunStatus::kCompleted);
  EXPECT_EQ(out.result.reportPath, dir.Path("fixed.txt"));
  EXPECT_EQ(out.result.pbnPath, dir.Path("fixed.PBN"));
  // The report begins with the timing line "total time is ... seconds " ended by CRLF; only its
  // frame is checked, because the time itself varies.
  EXPECT_EQ(out.report.substr(0, 14), "total time is ");
  EXPECT_EQ(out.report.substr(out.report.find("\r\n") - 9, 9), " seconds ");
  // TOSK_SOURCE_DIR is the build's path to the source tree, so the pinned files are read from the
  // sources and not from the build directory.
  const std::string data = std::string(TOSK_SOURCE_DIR) + "/tests/stats/data/";
  EXPECT_EQ(WithoutTimingLine(out.report), ReadFile(data + "fixed_deal_report.txt"));
  EXPECT_EQ(out.pbn, ReadFile(data + "fixed_deal.PBN"));
  // Another seed and thread count deal the same deal.
  EXPECT_EQ(WithoutTimingLine(RunStats(s, 99, 1).report), WithoutTimingLine(out.report));
}

// A seeded random run, pinned: North's hands are evaluated in full for their
// condition, South's, East's, West's and both partnerships' only in what the
// report counts. Any thread count gives these bytes.
TEST(StatsRun, SeededRunGivesThePinnedReportAndPbn) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "mixed", 3000);
  s.run.pbnDealCount = 4;
  MainPage& north = s.seats[kNorth].main;
  north.hcpMin[0] = 12;
  north.hcpMax[0] = 37;
  north.includeBoxes[0][0] = 160;  // balanced
  s.seats[kNorth].second.mode = kRejectRest;
  const std::string data = std::string(TOSK_SOURCE_DIR) + "/tests/stats/data/";
  // Both thread counts must match the same pinned files, so the split of blocks among threads
  // cannot change the report or the PBN.
  for (int threads : {1, 2}) {
    const testing::RunOutput out = RunStats(s, 5, threads);
    EXPECT_EQ(WithoutTimingLine(out.report), ReadFile(data + "seeded_run_report.txt")) << threads;
    EXPECT_EQ(out.pbn, ReadFile(data + "seeded_run.PBN")) << threads;
  }
}

// A stop requested before the run still lets the first checkpoint finish: 1000 iterations, so
// nextItem is 1001.
TEST(StatsRun, StopBeforeStartEndsAtTheFirstCheckpoint) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "stop", 2000);
  s.run.triesPerFirstHand = 3;
  s.seats[kNorth].main.includeBoxes[0][0] = 4005;  // five spades
  s.seats[kNorth].second.mode = kRejectRest;
  for (int threads : {1, 3}) {
    const testing::RunOutput out = RunStats(s, 5, threads, /*stopBeforeStart=*/true);
    EXPECT_EQ(out.result.runStatus, RunStatus::kStopped);
    EXPECT_EQ(out.nextItem, 1001);
    // Each of those 1000 iterations either fails at one of the four seats or is delivered, so the
    // five counts add up to exactly 1000.
    EXPECT_EQ(out.failedAt[0] + out.failedAt[1] + out.failedAt[2] + out.failedAt[3] + out.delivered, 1000);
    EXPECT_GT(out.failedAt[0], 0);
    EXPECT_GT(out.delivered, 0);
    // With three tries per first hand, each iteration examines between one and three North hands,
    // so 1000 iterations give 1000 to 3000.
    EXPECT_GE(out.examined, 1000);
    EXPECT_LE(out.examined, 3000);
    char line[120];
    // The report counts found first hands as iterations minus North failures, e.g. 1000 - 400 =
    // 600, with this fixed run of spaces between the two fields.
    std::snprintf(line, sizeof line, "number of 1st hand found is %d        number of failure to find 1st hand is %d\r\n",
                  int(1000 - out.failedAt[0]), int(out.failedAt[0]));
    EXPECT_TRUE(Contains(out.report, line));
  }
}

// A stop in the middle of a run keeps whole blocks from the first on, so the
// report is that of a run asked for exactly as many iterations.
TEST(StatsRun, StopDuringTheRunReportsAPrefixOfBlocks) {
  TempDir dir;
  // Fifty million iterations make the run long enough that the stop always comes in the middle of
  // it.
  SettingsSet s = RunSettingsIn(dir, "long", 50000000);
  s.run.pbnDealCount = 100;
  RunControl control;
  ReportBuffer report;
  StatsRunOptions options;
  options.seed = 12;
  options.threads = 2;
  StatsRunResult result;
  std::thread worker([&] { result = RunStatistics(s, options, control, report); });
  while (control.progressDone.load() < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  control.RequestStop();
  worker.join();
  // nextItem is one past the last item handed out, so this is the number of iterations made; it
  // must be a whole number of 1000-item blocks, all of them delivered.
  const int64_t made = control.counters.nextItem.load() - 1;
  EXPECT_EQ(made % 1000, 0);
  EXPECT_GE(made, 20000);
  EXPECT_LT(made, 50000000);
  EXPECT_EQ(control.progressDone.load(), made);
  EXPECT_EQ(control.counters.delivered.load(), made);
  const std::string stopped = ReadFile(result.reportPath), stoppedPbn = ReadFile(result.pbnPath);

  // The rerun asks for exactly the number of iterations the stopped run made. made is below
  // 50000000, so it fits in int. The new base name keeps it from overwriting the stopped run's
  // files.
  s.run.firstHandCount = int(made);
  s.run.outputBaseName = dir.Path("exact");
  const testing::RunOutput exact = RunStats(s, 12, 1);
  EXPECT_EQ(WithoutTimingLine(stopped), WithoutTimingLine(exact.report));
  EXPECT_EQ(stoppedPbn, exact.pbn);
}

// North rejects every hand, so each of the 2000 iterations uses both of its tries: 4000 examined,
// none delivered, and an empty PBN.
TEST(StatsRun, NoSeatAcceptsAnything) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "none", 2000);
  s.run.triesPerFirstHand = 2;
  s.seats[kNorth].second.mode = kRejectRest;
  const testing::RunOutput out = RunStats(s, 3, 2);
  EXPECT_EQ(out.result.runStatus, RunStatus::kCompleted);
  EXPECT_EQ(out.nextItem, 2001);
  EXPECT_EQ(out.failedAt[0], 2000);
  EXPECT_EQ(out.examined, 4000);
  EXPECT_EQ(out.delivered, 0);
  EXPECT_EQ(out.pbn, "");
  const std::string& r = out.report;
  // The zero-hand report lines are pinned byte for byte, including their uneven spacing and
  // wording.
  EXPECT_TRUE(Contains(r, "\r\nnumber of 1st hand found is 0        number of failure to find 1st hand is 2000\r\n"
                          "cannot find any 1st hand\r\n"
                          "    percent for 1st hands is   0.000%\r\n"
                          "number of 2nd hand found is 0   number of failure to find 2nd hand is 0\r\n"
                          "cannot find any 2nd hand            percent for 2nd hands is   0.000%\r\n"
                          "number of 3rd hand found is 0    number of failure to find 3rd hand is 0\r\n"
                          "cannot find any 3nd hand        percent for 3rd hands is   0.000%\r\n"
                          "number of 4th hand found is 0    number of failure to find 4th hand is 0\r\n"
                          "cannot find any 4th hand        percent for 4th hands is   0.000%\r\n"
                          "cannot find any hand\r\n"
                          "percent for all four hands is                   0.000%\r\n\r\n"
                          "1st hand HCP   statistic\r\n"
                          "total sum is      4000 \r\n"));
  EXPECT_TRUE(Contains(r, "\r\n2nd hand HCP   statistic\r\n*** no percentages , no hands found \r\n"
                          "**************** Combine North and South hand statistic ****************\r\n"
                          "** spade high card point  *** no average , no hands found *** no percentage , no hands found\r\n"));
  EXPECT_TRUE(Contains(r, " total count is             average is   0.00  variance is         0.00  standard deviation is     0.00 \r\n"));
  EXPECT_TRUE(Contains(r, "\r\n 4 =        0   0.00%\r\n total count is      0 \r\n"));
  EXPECT_TRUE(Contains(r, " *** no cumulative percentage, no hands found\r\n"));
  // The grid is printed blank.
  std::string blankRow(104, ' ');
  blankRow[24] = blankRow[50] = blankRow[76] = '|';
  const size_t marker = r.find("\r\n\x01\r\n");
  ASSERT_NE(marker, std::string::npos);
  EXPECT_EQ(r.substr(marker + 5, 106), blankRow + "\r\n");
}

TEST(StatsRun, NorthNeverDealtWhenItsCardsCannotBePlaced) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "fourteen", 2000);
  // Thirteen spades plus the heart ace make fourteen cards, more than a hand holds, so North can
  // never be dealt. Every iteration fails after all of its tries, which the examined count shows
  // to be 100 per iteration.
  SetSpecificCards(s, kNorth, "AKQJT98765432.A..");
  const testing::RunOutput out = RunStats(s, 3, 1);
  EXPECT_EQ(out.failedAt[0], 2000);
  EXPECT_EQ(out.examined, 2000 * 100);
  EXPECT_TRUE(Contains(out.report, "\r\n Specific cards chosen are SAKQJT98765432  HA  D  C\r\n"));
  EXPECT_TRUE(Contains(out.report, "\r\n1st hand HCP   statistic\r\n*** no percentages , no hands found \r\n"
                                   "2nd hand HCP   statistic\r\n*** no percentages , no hands found \r\n"));
}

TEST(StatsRun, SouthFailsWhenItsCardIsNorths) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "shared", 2000);
  SetSpecificCards(s, kNorth, "AK...");
  // SetSpecificCards only sets flags and never clears them, so the second call adds the spade king
  // to the diamonds and club already chosen. South then asks for North's king and fails in every
  // iteration, while North succeeds at the first try.
  SetSpecificCards(s, kSouth, "..QJ.T");
  SetSpecificCards(s, kSouth, "K...");
  const testing::RunOutput out = RunStats(s, 3, 2);
  EXPECT_EQ(out.failedAt[0], 0);
  EXPECT_EQ(out.failedAt[1], 2000);
  EXPECT_EQ(out.examined, 2000);
  EXPECT_TRUE(Contains(out.report, "North hand parameters\r\n Specific cards chosen are SAK  H  D  C\r\n"));
  EXPECT_TRUE(Contains(out.report, "South hand parameters\r\n Specific cards chosen are SK  H  DQJ  CT\r\n"));
}

TEST(StatsRun, EverySeatAcceptingWithOneTryGivesOneAndHundred) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "all", 3500);
  // With no conditions and one try per iteration, every try is delivered, so the averages are
  // 1.000 and the percentages 100.000%.
  s.run.triesPerFirstHand = 1;
  s.run.pbnDealCount = 40;
  const testing::RunOutput out = RunStats(s, 8, 2);
  EXPECT_EQ(out.delivered, 3500);
  EXPECT_TRUE(Contains(out.report, "average number of try to get all four hands is   1.000\r\n"
                                   "percent for all four hands is                 100.000%\r\n"));
  EXPECT_TRUE(Contains(out.report, "average number of try to get 4th hand is    1.000        percent for 4th hands is 100.000%\r\n"));
  size_t records = 0;
  // Counts the "[Board" tags. Searching again from at + 1 finds each tag once, so the count equals
  // the PBN deal count of 40.
  for (size_t at = out.pbn.find("[Board \""); at != std::string::npos; at = out.pbn.find("[Board \"", at + 1))
    ++records;
  EXPECT_EQ(records, 40u);
  EXPECT_TRUE(Contains(out.pbn, "[Board \"40\"]\r\n"));
  // The grid shows deals 1 to 48 only.
  EXPECT_TRUE(Contains(out.report, "\r\n45    S-"));
  EXPECT_TRUE(Contains(out.report, "| 48    S-"));
  EXPECT_FALSE(Contains(out.report, "49    S-"));
}

// The same seed gives the same report and deals whatever the thread count.
TEST(StatsRun, ThreadCountDoesNotChangeTheResult) {
  TempDir dir;
  SettingsSet s = RunSettingsIn(dir, "threads", 23456);
  s.run.triesPerFirstHand = 4;
  s.run.pbnDealCount = 300;
  MainPage& north = s.seats[kNorth].main;
  // The four seat conditions and the North-South condition make every seat fail sometimes, so each
  // failure counter and the carry of deals between stages are exercised.
  north.includeBoxes[0][0] = 8042;  // some suit of two cards or more: nearly every hand
  north.hcpMin[0] = 11;
  s.seats[kNorth].second.mode = kRejectRest;
  s.seats[kSouth].main.excludeBoxes[0][0] = 4020;  // no spade void
  s.seats[kEast].main.excludeBoxes[0][0] = 5042;   // at most one heart
  s.seats[kWest].main.excludeBoxes[0][0] = 102;    // not 5-4-3-1
  s.northSouth.main.excludeBoxes[0][0] = 144;      // no fit of 8
  const testing::RunOutput one = RunStats(s, 77, 1);
  for (int k = 0; k < 4; ++k) EXPECT_GT(one.failedAt[k], 0) << k;
  // More than 300 deliveries fill the PBN file to its limit, so that limit is part of what must
  // match across thread counts.
  EXPECT_GT(one.delivered, 300);
  for (int threads : {2, 3}) {
    const testing::RunOutput many = RunStats(s, 77, threads);
    EXPECT_EQ(WithoutTimingLine(many.report), WithoutTimingLine(one.report)) << threads;
    EXPECT_EQ(many.pbn, one.pbn) << threads;
    EXPECT_EQ(many.examined, one.examined);
  }
  // Another seed must give a different report, so the equality above is not one of constant
  // output.
  EXPECT_NE(WithoutTimingLine(RunStats(s, 78, 2).report), WithoutTimingLine(one.report));
}

TEST(StatsRun, ReportFileThatCannotBeCreated) {
  TempDir dir;
  // The directory "missing" is never created, so the report file cannot be opened.
  SettingsSet s = RunSettingsIn(dir, "missing/out", 2000);
  RunControl control;
  ReportBuffer report;
  report.Line("old");
  const StatsRunResult result = RunStatistics(s, StatsRunOptions{}, control, report);
  EXPECT_EQ(result.runStatus, RunStatus::kFileError);
  // The buffer's earlier "old" line is gone, leaving only the error, so the buffer is cleared
  // before the error is written.
  ASSERT_EQ(report.count(), 1);
  EXPECT_EQ(report.line(0), "File error: cannot create " + dir.Path("missing/out.txt"));
  // Nothing is dealt after the report file fails: no PBN file exists and the delivered count is 0.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("missing/out.PBN")));
  EXPECT_EQ(control.counters.delivered, 0);
}

TEST(StatsRun, PbnFileThatCannotBeCreated) {
  TempDir dir;
  // A directory named like the PBN file blocks its creation, while the report file can still be
  // created.
  std::filesystem::create_directories(dir.Path("out.PBN"));  // a directory in the way
  SettingsSet s = RunSettingsIn(dir, "out", 2000);
  RunControl control;
  ReportBuffer report;
  const StatsRunResult result = RunStatistics(s, StatsRunOptions{}, control, report);
  EXPECT_EQ(result.runStatus, RunStatus::kFileError);
  ASSERT_EQ(report.count(), 1);
  const std::string line = "File error: cannot create " + dir.Path("out.PBN");
  EXPECT_EQ(report.line(0), line);
  // The report file already exists when the PBN fails, so it receives the error line padded with
  // empty lines to 2600 lines.
  std::string expected = line + "\r\n";
  for (int i = 1; i < 2600; ++i) expected += "\r\n";
  EXPECT_EQ(ReadFile(dir.Path("out.txt")), expected);
}

}  // namespace
}  // namespace tosk
