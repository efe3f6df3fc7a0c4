/*
 * Runs the bridge5 double-dummy program once over the 2,000 solved deals of the rand2k fixture,
 * with North held to 12 HCP or more, and checks that the JSON document it writes agrees with its
 * text report figure by figure: counts, trick percentages, averages, variances, correlations,
 * make-or-sacrifice cells, class percentages and hand blocks. The JsonDdRun fixture builds that
 * run in SetUpTestSuite and frees it in TearDownTestSuite, so every test in the suite reads the
 * same result and none may change it. A separate test repeats the run with one and with two
 * threads and compares the two documents once their settings are removed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "tests/dd/dd_test_util.h"
#include "tests/report/json_report_parse.h"

namespace tosk {
namespace {

using nlohmann::json;
using namespace ddtest;
using namespace jsontest;

// What one run leaves behind: the in-memory result (its status, report path and JSON), the JSON
// file parsed back from disk, and the report text split into lines.
struct DdJsonRun {
  DdRunResult result;
  json file;
  std::vector<std::string> report;  // the ".txt" file's lines
};

// bridge5 over the 2,000 solved deals of rand2k, North with 12 HCP or more, so
// that the pairs differ and some deals fail.
DdJsonRun RunRand2k(const TempDir& dir, int threads) {
  dir.Copy("dd/rand2k.PBB");
  SettingsSet settings = SettingsFor(dir, "rand2k");
  // Seat 0's second filter is switched to ranges so that the 12 HCP minimum set next takes effect.
  settings.seats[0].second.mode = kUseRanges;
  settings.seats[0].second.hcpMin = 12;
  RunControl control;
  // The report buffer takes the capacity and page length from the run settings, as a real run
  // would.
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  DdRunOptions options;
  options.threads = threads;
  // The JSON goes into the caller's temporary folder, so two runs in two folders never write the
  // same file.
  options.jsonPath = (dir / "dd.json").string();
  DdJsonRun run;
  run.result = RunDoubleDummy(DdVariant::kBridge5, settings, options, control, report);
  // The file is read back from disk rather than taken from run.result, so a test can compare what
  // was written with what the run returned.
  run.file = json::parse(ReadFile(dir / "dd.json"));
  run.report = ReportLines(ReadFile(run.result.reportPath));
  return run;
}

// Collects the given capture group of every non-overlapping match of pattern in line, from left to
// right; a line with no match gives an empty vector.
std::vector<std::string> Matches(const std::string& line, const std::regex& pattern, int group) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
    found.push_back((*it)[group]);
  return found;
}

// The run and its folder are static members so the run over 2,000 deals happens once for the whole
// suite, not once for each test.
class JsonDdRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    run_ = new DdJsonRun(RunRand2k(*dir_, 2));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static TempDir* dir_;
  static DdJsonRun* run_;
};
// Both pointers stay null until SetUpTestSuite runs.
TempDir* JsonDdRun::dir_ = nullptr;
DdJsonRun* JsonDdRun::run_ = nullptr;

TEST_F(JsonDdRun, FileIsTheDocumentTheRunHandsOut) {
  ASSERT_TRUE(run_->result.Ok());
  EXPECT_EQ(run_->file, run_->result.json);
  EXPECT_EQ(run_->file["variant"], "bridge5");
  EXPECT_EQ(run_->file["examined"], 2000);
  // failed[0] must be above zero because North's 12 HCP minimum turns some deals away.
  EXPECT_GT(run_->file["failed"][0].get<int64_t>(), 0);
  const int64_t found = run_->file["found"].get<int64_t>();
  char line[64];
  // The report prints the found count with %d, so it is cast to int here to build the same text.
  std::snprintf(line, sizeof line, "number of 4th hand found is %d", int(found));
  EXPECT_GE(FindExactLine(run_->report, std::string(line) + "    number of failure to find 4th hand is " +
                                       std::to_string(run_->file["failed"][3].get<int64_t>())),
            0);
  // Each trick histogram must total the found count: every matched deal is counted once per pair
  // and category.
  for (const char* pair : {"ns", "ew"})
    for (const char* category : {"best", "notrump", "clubs"})
      EXPECT_EQ(run_->file["tricks"][pair][category]["total"], found) << pair << " " << category;
}

// The trick blocks: percentages, running percentages, averages and the summary
// line's variance (divisor n - 1) of both pairs, and North-South's correlations.
TEST_F(JsonDdRun, TrickBlocksFollowFromTheCounts) {
  // Labels carry their trailing spaces and are matched as line prefixes; they are listed in the
  // order the report prints them, because the search below only moves forward.
  const char* const kLabels[] = {"** best contract(NT or suit) ", "** best suit contract ", "** no trump ",
                                 "** spade  ", "** heart  ", "** diamond  ", "** club  "};
  const char* const kKeys[] = {"best", "best_suit", "notrump", "spades", "hearts", "diamonds", "clubs"};
  const std::regex correlation(R"(([A-Za-z]+) is +(-?[0-9.]+))");
  // On a line such as "7 = 12.34% 56.78%", group 1 is the percentage of that trick count and group
  // 2 the running percentage.
  const std::regex percentPair(R"(\d+ = +([0-9.]+)% +([0-9.]+)%)");
  for (const char* pair : {"ns", "ew"}) {
    // Searching from the pair's own heading keeps the North-South labels from matching inside the
    // East-West section.
    int at = FindExactLine(run_->report, std::string(pair) == "ns" ? " North South results " : " East West results ");
    ASSERT_GE(at, 0);
    for (int c = 0; c < 7; ++c) {
      SCOPED_TRACE(std::string(pair) + " " + kKeys[c]);
      while (at < int(run_->report.size()) && run_->report[at].rfind(kLabels[c], 0) != 0) ++at;
      ASSERT_LT(at, int(run_->report.size()));
      std::vector<std::string> block = {run_->report[at]};
      // A block runs from its label up to the next line starting with "**" or the first empty
      // line.
      for (int i = at + 1; i < int(run_->report.size()) && run_->report[i].rfind("**", 0) != 0 &&
                           !run_->report[i].empty();
           ++i)
        block.push_back(run_->report[i]);
      const json& h = run_->file["tricks"][pair][kKeys[c]];
      const BlockFigures f = ReadFigures(block);
      std::vector<std::string> each, running, printedEach, printedRunning;
      PercentsOf(h["counts"], h["total"].get<double>(), each, running);
      for (const std::string& line : block) {
        for (const std::string& p : Matches(line, percentPair, 1)) printedEach.push_back(p);
        for (const std::string& p : Matches(line, percentPair, 2)) printedRunning.push_back(p);
      }
      EXPECT_EQ(printedEach, each);
      // The report adds the percentages up one by one: its running figures may
      // round the other way in the last digit.
      ASSERT_EQ(printedRunning.size(), running.size());
      for (size_t v = 0; v < running.size(); ++v)
        EXPECT_NEAR(std::stod(printedRunning[v]), std::stod(running[v]), 0.0100001) << v;
      // Each printed average is compared at however many decimals it was printed with.
      for (const std::string& a : f.averages) EXPECT_EQ(a, Fixed(h["mean"].get<double>(), Decimals(a)));
      // Only the first three categories (best, best suit, notrump) carry a summary variance line.
      if (c < 3) {
        ASSERT_EQ(f.variances.size(), 1u);
        EXPECT_EQ(f.variances[0], Fixed(h["sample_variance"].get<double>(), 2));
      }
      if (c < 3 && std::string(pair) == "ns") {
        int checked = 0;
        for (const std::string& line : block) {
          if (line.rfind(" Correlation coef", 0) != 0) continue;
          for (std::sregex_iterator it(line.begin(), line.end(), correlation), end; it != end; ++it) {
            std::string name = (*it)[1];
            for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ((*it)[2].str(), Fixed(run_->file["correlation"][kKeys[c]][name].get<double>(), 4)) << name;
            ++checked;
          }
        }
        // Each North-South correlation block in these three categories must name eleven figures.
        EXPECT_EQ(checked, 11);
      }
    }
  }
}

// The make-or-sacrifice table and the class percentages.
TEST_F(JsonDdRun, ContractTablesFollowFromTheCounts) {
  const char* const kHeadings[] = {"This is for both not vul", "This is for NS vul", "This is for EW vul",
                                   "This is for both vul"};
  const char* const kSituations[] = {"none", "ns", "ew", "both"};
  for (int v = 0; v < 4; ++v) {
    SCOPED_TRACE(kSituations[v]);
    const json& s = run_->file["make_sacrifice"][kSituations[v]];
    int64_t total = 0;
    for (const char* o : {"ns_make", "ew_make", "ns_sac", "ew_sac"}) total += s[o]["count"].get<int64_t>();
    // The four outcome counts are the divisor for every percentage in the row, so the total must
    // be positive.
    ASSERT_GT(total, 0);
    // Formats one half of a report row: the count, its share of the situation's total, and the
    // average score, which is 0 when the count is 0 to avoid dividing by zero.
    auto cell = [&](const char* format, const char* outcome) {
      const int64_t n = s[outcome]["count"].get<int64_t>();
      char text[128];
      std::snprintf(text, sizeof text, format, int(n), n * 100.0 / double(total),
                    n ? double(s[outcome]["score_sum"].get<int64_t>()) / double(n) : 0.0);
      return std::string(text);
    };
    const int at = FindExactLine(run_->report, kHeadings[v]);
    ASSERT_GE(at, 0);
    EXPECT_EQ(run_->report[at + 1], cell("North south make   %8d  %6.2f%% %6.2f           ", "ns_make") +
                                        cell("East west make   %8d  %6.2f%% %6.2f ", "ew_make"));
    EXPECT_EQ(run_->report[at + 2], cell("North south sac   %8d  %6.2f%% %6.2f           ", "ns_sac") +
                                        cell("East west sac    %8d  %6.2f%% %6.2f ", "ew_sac"));
  }

  // Thirteen lines, North-South then East-West on each, over the deals of the
  // last situation.
  const json& both = run_->file["make_sacrifice"]["both"];
  // The class percentages are shares of the deals in the "both vul" situation, totalled here as a
  // double for the division.
  double total = 0;
  for (const char* o : {"ns_make", "ew_make", "ns_sac", "ew_sac"}) total += both[o]["count"].get<double>();
  std::vector<std::string> expected;
  // Appends, for each key, the North-South value and then the East-West value as a percentage of
  // that total with two decimals, matching the report's order on each line.
  auto add = [&](const char* table, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      for (const char* pair : {"ns", "ew"})
        expected.push_back(Fixed(run_->file[table][pair][key].get<double>() * 100.0 / total, 2));
  };
  add("contract_class", {"none", "partial", "game", "small_slam", "grand_slam"});
  add("nt_class", {"none", "partial", "game", "small_slam", "grand_slam"});
  add("nt_versus_suit", {"more", "equal", "less"});
  // The class lines begin three lines after the "both vul" heading, below its make row and
  // sacrifice row; 5 + 5 + 3 keys give the 13 lines read here.
  const int first = FindExactLine(run_->report, kHeadings[3]) + 3;
  const std::regex percent(R"(= +([0-9.]+)%)");
  std::vector<std::string> printed;
  for (int i = first; i < first + 13; ++i)
    for (const std::string& p : Matches(run_->report[i], percent, 1)) printed.push_back(p);
  EXPECT_EQ(printed, expected);
}

// The hand statistics of a double-dummy run are the same blocks as the
// statistics run's, and the first-hand HCP block counts every examined deal.
TEST_F(JsonDdRun, SeatBlocksAndHcpCountsAreTheReports) {
  const int section = FindExactLine(run_->report, "**************** North hand statistic ****************");
  ASSERT_GE(section, 0);
  // The HCP heading is searched from the North section onward, so the block found is North's.
  const int hcp = FindExactLine(run_->report, "****  total HCP ", section);
  ASSERT_GE(hcp, 0);
  ExpectValueBlockMatches(BlockAfter(run_->report, hcp), run_->file["seats"]["north"]["hcp"]);
  // Seat statistics count only matched deals, so North's HCP total equals the found count; with
  // the 12 minimum, 12 HCP appears at least once and 11 never.
  EXPECT_EQ(run_->file["seats"]["north"]["hcp"]["total"], run_->file["found"]);
  EXPECT_GE(run_->file["seats"]["north"]["hcp"]["counts"][12].get<int64_t>(), 1);
  EXPECT_EQ(run_->file["seats"]["north"]["hcp"]["counts"][11], 0);

  const json& first = run_->file["first_hand_hcp"];
  // The first-hand HCP block counts every examined deal, matched or not, so its total is 2000.
  EXPECT_EQ(first["total"], 2000);
  // Each entry gives an HCP value, its count and its percentage of 2000 with two decimals.
  const std::regex entry(R"(HCP +(\d+) = +(\d+) +([0-9.]+)%)");
  const int at = FindExactLine(run_->report, "1st hand HCP statistic   total sum is      2000 ");
  ASSERT_GE(at, 0);
  int seen = 0;
  for (int i = at + 1; i < at + 10; ++i) {
    const std::string& line = run_->report[i];
    for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it, ++seen) {
      const int v = std::stoi((*it)[1]);
      EXPECT_EQ(std::stoll((*it)[2]), first["counts"][v].get<int64_t>());
      EXPECT_EQ((*it)[3].str(), Fixed(first["counts"][v].get<double>() * 100.0 / 2000.0, 2));
    }
  }
  // The nine lines after the heading must hold 36 entries in all.
  EXPECT_EQ(seen, 36);
}

// One thread or two: the same document (its settings name each run's own files).
TEST(JsonDdRunThreads, DocumentDoesNotDependOnThreads) {
  TempDir one, two;
  json a = RunRand2k(one, 1).result.json, b = RunRand2k(two, 2).result.json;
  // The settings are removed because they hold each run's own file paths, which differ between the
  // two folders.
  a.erase("settings");
  b.erase("settings");
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tosk
