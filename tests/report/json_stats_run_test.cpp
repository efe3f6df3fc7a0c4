#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report/accumulator_record.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "stats/stats_run.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"
#include "tests/report/json_report_parse.h"

namespace tosk {
namespace {

using nlohmann::json;
using test::ReadFile;
using test::TempDir;
using namespace jsontest;

struct StatsRun {
  StatsRunResult result;
  std::vector<std::string> report;  // the ".txt" file's lines
};

StatsRun RunWithJson(const SettingsSet& settings, const std::string& jsonPath, int threads = 2,
                     bool stopAtOnce = false) {
  RunControl control;
  if (stopAtOnce) control.RequestStop();
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  StatsRunOptions options;
  options.seed = 20261213;
  options.threads = threads;
  options.jsonPath = jsonPath;
  StatsRun run;
  run.result = RunStatistics(settings, options, control, report);
  run.report = ReportLines(ReadFile(run.result.reportPath));
  return run;
}

SettingsSet In(const TempDir& dir, int deals) {
  SettingsSet s;
  s.run.outputBaseName = dir.Path("out");
  s.run.firstHandCount = deals;
  return s;
}

const char* const kSeatKeys[] = {"north", "south", "east", "west", "ns"};
const char* const kSeatHeadings[] = {
    "**************** North hand statistic ****************",
    "**************** South hand statistic ****************",
    "**************** East hand statistic ****************",
    "**************** West hand statistic ****************",
    "**************** Combine North and South hand statistic ****************"};

// A million deals without conditions, on two threads: the file holds what the run
// handed out, and every seat's HCP counts add up to the deals found and are the
// counts the report prints.
TEST(JsonStatsRun, MillionDealsHcpCountsAreTheReportsCounts) {
  TempDir dir;
  const StatsRun run = RunWithJson(In(dir, 1000000), dir.Path("stats.json"));
  ASSERT_TRUE(run.result.Ok());
  const json file = json::parse(ReadFile(dir / "stats.json"));
  EXPECT_EQ(file, run.result.json);
  EXPECT_EQ(file["found"], 1000000);
  EXPECT_EQ(file["iterations"], 1000000);
  EXPECT_EQ(file["seed"], 20261213u);
  EXPECT_EQ(file["settings"]["run"]["first_hand_count"], 1000000);
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(kSeatKeys[s]);
    const json& hcp = file["seats"][kSeatKeys[s]]["hcp"];
    int64_t sum = 0;
    for (const auto& c : hcp["counts"]) sum += c.get<int64_t>();
    EXPECT_EQ(sum, file["found"].get<int64_t>());
    EXPECT_EQ(hcp["total"], file["found"]);
    EXPECT_EQ(hcp["outside"], 0);
    const int section = FindExactLine(run.report, kSeatHeadings[s]);
    ASSERT_GE(section, 0);
    const int block = FindExactLine(run.report, "****  total HCP ", section);
    ASSERT_GE(block, 0);
    ExpectValueBlockMatches(BlockAfter(run.report, block), hcp);
  }
}

// Every value block of every seat and of North-South: the report's percentages,
// averages and variances follow from the JSON counts alone.
TEST(JsonStatsRun, ReportFiguresFollowFromTheCounts) {
  struct Block {
    const char* heading;
    const char* key;
    bool seat, pair;
  };
  const Block blocks[] = {
      {"****  total HCP ", "hcp", true, true},
      {"****  Long suit point ", "long_suit_points", true, true},
      {"****  total short suit point ", "short_suit_points", true, true},
      {"****  total HCL high card plus length point ", "hcl", true, true},
      {"****  total point include HCP long suit and short suit point ", "total_points", true, true},
      {"****  special point count", "special_points", true, true},
      {"****  special point with adjustment ", "special_with_adj", true, true},
      {"****  special point with adjustment and long suit point ", "spl", true, true},
      {"****  Special point with adjustment and long suit and short suit point ", "spls", true, true},
      {"****  Losing trick count ", "losing_tricks", true, true},
      {"****  Control count (A = 2, K = 1)", "controls", true, false},
      {"****  control count (A = 2, K = 1)", "controls", false, true},
      {"****  Special Long suit point ", "special_long_suit_points", false, true},
      {"****  total special short suit point ", "special_short_suit_points", false, true},
      {"****  Losing trick count for suit fit hands only", "losing_tricks_fit", false, true},
  };
  TempDir dir;
  SettingsSet settings = In(dir, 20000);
  // North opens (12 HCP or more): its blocks differ from the other seats'.
  settings.seats[0].second.mode = kUseRanges;
  settings.seats[0].second.hcpMin = 12;
  const StatsRun run = RunWithJson(settings, dir.Path("stats.json"));
  ASSERT_TRUE(run.result.Ok());
  const json& d = run.result.json;
  for (int s = 0; s < 5; ++s) {
    const int section = FindExactLine(run.report, kSeatHeadings[s]);
    ASSERT_GE(section, 0) << kSeatHeadings[s];
    // Each section ends where the next begins (West runs on to the deal grid).
    const int end = s < 3    ? FindExactLine(run.report, kSeatHeadings[s + 1])
                    : s == 3 ? int(run.report.size())
                             : FindExactLine(run.report, "**************** Combine East and West hand statistic ****************");
    for (const Block& b : blocks) {
      if (!(s < 4 ? b.seat : b.pair)) continue;
      SCOPED_TRACE(std::string(kSeatKeys[s]) + " " + b.key);
      const int at = FindExactLine(run.report, b.heading, section);
      ASSERT_GE(at, 0);
      ASSERT_LT(at, end);
      ExpectValueBlockMatches(BlockAfter(run.report, at), d["seats"][kSeatKeys[s]][b.key]);
    }
  }
}

// run.json_output names the file when the command line does not.
TEST(JsonStatsRun, JsonOutputSettingWritesBaseNameDotJson) {
  TempDir dir;
  SettingsSet settings = In(dir, 2000);
  settings.run.jsonOutput = dir.Path("kept");
  const StatsRun run = RunWithJson(settings, "");
  ASSERT_TRUE(run.result.Ok());
  EXPECT_EQ(json::parse(ReadFile(dir / "kept.json")), run.result.json);
  EXPECT_NE(std::find(run.result.filesWritten.begin(), run.result.filesWritten.end(), dir.Path("kept.json")),
            run.result.filesWritten.end());
}

// A JSON file that cannot be created stops the run before it deals, says so in
// the report, and leaves no file behind.
TEST(JsonStatsRun, UncreatableJsonFileFailsBeforeDealing) {
  TempDir dir;
  const std::string path = dir.Path("missing/stats.json");
  const StatsRun run = RunWithJson(In(dir, 1000000), path);
  EXPECT_EQ(run.result.runStatus, RunStatus::kFileError);
  ASSERT_FALSE(run.result.fileErrors.empty());
  EXPECT_EQ(run.result.fileErrors.back().path(), path);
  EXPECT_TRUE(run.result.json.is_null());
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A stopped run still writes its document, which says it was stopped and counts
// what was dealt; a complete run says it was not.
TEST(JsonStatsRun, StoppedRunSaysSo) {
  TempDir dir;
  const StatsRun stopped = RunWithJson(In(dir, 1000000), dir.Path("stopped.json"), 1, /*stopAtOnce=*/true);
  ASSERT_TRUE(stopped.result.Ok());
  const json file = json::parse(ReadFile(dir / "stopped.json"));
  EXPECT_EQ(file["stopped"], true);
  EXPECT_LT(file["iterations"].get<int64_t>(), 1000000);
  EXPECT_EQ(file["seats"]["west"]["hcp"]["total"], file["found"]);
  EXPECT_EQ(RunWithJson(In(dir, 2000), "").result.json["stopped"], false);
}

// File names are 8-bit text; the JSON file is UTF-8 all the same.
TEST(JsonStatsRun, NonUtf8FileNameInTheSettingsStillGivesTheDocument) {
  TempDir dir;
  SettingsSet settings = In(dir, 2000);
  settings.files.pbnInput = "caf\xE9";
  const StatsRun run = RunWithJson(settings, dir.Path("stats.json"));
  ASSERT_TRUE(run.result.Ok());
  const json file = json::parse(ReadFile(dir / "stats.json"));
  EXPECT_EQ(file["settings"]["files"]["pbn_input"], "caf\xC3\xA9");
  EXPECT_EQ(file["found"], 2000);
}

}  // namespace
}  // namespace tosk
