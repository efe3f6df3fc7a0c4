// The condition catalogue: each number has at most one entry, the gaps between
// the families have none, and `tosk conditions` prints what a word or a number
// finds or says that nothing matches.
#include "settings/condition_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hand/condition.h"
#include "hand/evaluate.h"
#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "report/condition_summary.h"
#include "tests/cli/tosk_process.h"

namespace tosk {
namespace {

TEST(ConditionCatalogue, EntriesAreInOrderAndDoNotOverlap) {
  const std::vector<ConditionEntry>& all = ConditionCatalogue();
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i].first, all[i - 1].last) << all[i].first;
  int count = 0;
  const char* const* opening = OpeningConditionTexts(&count);
  ASSERT_EQ(count, 26);
  EXPECT_STREQ(opening[1], "2. use HCP only and no conditions");
}

// The first and last number of families and the gaps beside them.
TEST(ConditionCatalogue, GapsHaveNoEntry) {
  const std::pair<int, int> edges[] = {{1, 1},       {26, 26},     {27, 0},      {99, 0},      {100, 100},
                                       {138, 100},   {139, 0},     {162, 160},   {163, 0},     {189, 0},
                                       {224, 200},   {225, 0},     {499, 400},   {500, 0},     {1659, 1600},
                                       {1660, 0},    {2950, 0},    {3299, 3000}, {3300, 0},    {4499, 4000},
                                       {4500, 0},    {8000, 8000}, {8499, 8000}, {8500, 0},    {9999, 0}};
  for (auto [n, first] : edges) {
    const ConditionEntry* e = FindCondition(n);
    EXPECT_EQ(e ? e->first : 0, first) << n;
  }
}

// Hands and partnerships of random deals under each evaluation method, in both
// representations: what a condition box can be asked about.
std::vector<Hand> SampleRecords() {
  std::vector<Hand> records;
  Rng rng(11);
  for (int i = 0; i < 400; ++i) {
    EvalSettings settings;
    settings.evalMethod = 1 + i % 4;
    settings.suitMaskForm = i % 2;
    Deal deal;
    RandomDeal(deal, rng);
    for (Hand& h : deal.seat) {
      EvaluateHand(h, settings);
      records.push_back(h);
    }
    BuildPartnership(deal.northSouth, deal.seat[kNorth], deal.seat[kSouth], settings);
    BuildPartnership(deal.eastWest, deal.seat[kEast], deal.seat[kWest], settings);
    records.push_back(deal.northSouth);
    records.push_back(deal.eastWest);
  }
  return records;
}

// Every number 1..9999: the matcher, the catalogue and the report's words agree
// on whether it is a condition, and no sample record meets a number the
// catalogue calls never met.
TEST(ConditionCatalogue, MatcherCatalogueAndReportWordsAgreeOnEveryNumber) {
  const std::vector<Hand> records = SampleRecords();
  int neverMet = 0;
  for (int n = 1; n <= 9999; ++n) {
    const std::string meaning = ConditionMeaning(n);
    const bool known = !meaning.empty();
    std::string words;
    int counted = 0;
    ConditionWords(words, counted, n);
    EXPECT_EQ(counted == 1, known) << n << " words \"" << words << "\" meaning \"" << meaning << "\"";
    if (known) {
      const ConditionEntry* e = FindCondition(n);
      EXPECT_TRUE(e && e->Covers(n)) << n;
    } else {
      EXPECT_STREQ(ConditionNeverMet(n), "no condition has this number") << n;
    }
    const char* never = ConditionNeverMet(n);
    if (!never) continue;
    ++neverMet;
    for (const Hand& h : records)
      if (TestCondition(h, n)) {
        ADD_FAILURE() << n << " (" << ConditionVerdict(n) << ") is met by a record of " << h.hcp << " HCP";
        break;
      }
  }
  // The numbers in no family and the suit HCP tests beyond 10 (6 sub-codes in
  // each of the 5 suit groups).
  EXPECT_GT(neverMet, 5000);
  int overTen = 0;
  for (int n = 1; n <= 9999; ++n) {
    const char* never = ConditionNeverMet(n);
    overTen += never && std::string(never) == "a suit holds at most 10";
  }
  EXPECT_EQ(overTen, 30);
}

TEST(ConditionCatalogue, VerdictOfOneNumber) {
  const std::pair<int, const char*> cases[] = {
      {4111, "spade suit HCP at least 11: never met, a suit holds at most 10"},
      {6071, "diamond suit HCP equal to 11: never met, a suit holds at most 10"},
      {8093, "any one suit HCP at most 13"},
      {5136, "heart suit has K"},
      {4120, "spade suit exact honours QJ"},
      {7197, "club suit no first round control"},
      {8215, "any one suit exactly 0 of the top 3 honours"},
      {161, "balanced: 4333 4432 5332 5422"},
      {147, "rule of 20 (HCP + two longest suits)"},
      {238, "losing trick count at most 8"},
      {2205, "special points at least 5"},
      {441, "heart length < that of some other suit"},
      {477, "club length > spade length"},
      {4300, "never met, no condition has this number"},
      {9000, "never met, no condition has this number"},
  };
  for (auto [n, verdict] : cases) EXPECT_EQ(ConditionVerdict(n), verdict) << n;
  EXPECT_EQ(ConditionNeverMet(0), nullptr);
}

struct CommandCase {
  std::vector<std::string> args;
  int status;
  const char* words;  // in standard output (status 0) or standard error
  int entries;        // lines that start an entry (status 0); -1: the whole catalogue
};

class ConditionsCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ConditionsCommand, PrintsTheMatchingEntries) {
  const CommandCase& c = GetParam();
  test::TempDir dir;
  std::vector<std::string> args = {"conditions"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  test::ProcessResult r = test::RunTosk(args, dir.path());
  EXPECT_EQ(r.status, c.status) << r.err;
  const std::string& text = c.status == 0 ? r.out : r.err;
  EXPECT_NE(text.find(c.words), std::string::npos) << text;
  if (c.status != 0) {
    EXPECT_TRUE(r.out.empty());
    return;
  }
  int entries = 0;
  for (size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1)
    if (r.out[at] >= '0' && r.out[at] <= '9') ++entries;
  EXPECT_EQ(entries, c.entries < 0 ? int(ConditionCatalogue().size()) : c.entries) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionsCommand,
    ::testing::Values(
        CommandCase{{}, 0, "Condition numbers for the eight boxes of each row (0 = no condition)", -1},
        CommandCase{{"161"}, 0, "160 to 162   balanced: 160 4333 4432 5332, 161 adds 5422, 162 adds 6322\n", 1},
        CommandCase{{"balanced"}, 0, "160 to 162   balanced", 1},
        CommandCase{{"FLANNERY"}, 0, "17           17. Flannery 5 or 6 H  and 4 S\n", 2},
        CommandCase{{"5136"}, 0, "5000 to 5499 heart suit", 1},
        CommandCase{{"4111"}, 0, "condition 4111: spade suit HCP at least 11: never met, a suit holds at most 10\n", 1},
        CommandCase{{"4600"}, 2, "tosk conditions: 4600: no condition has this number", 0},
        CommandCase{{"0"}, 2, "tosk conditions: 0: an empty box, no condition", 0},
        CommandCase{{"zebra"}, 2, "tosk conditions: zebra: no condition matches", 0}));

}  // namespace
}  // namespace tosk
