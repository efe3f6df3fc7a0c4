// The condition catalogue: each number has at most one entry, the gaps between
// the families have none, and `tosk conditions` prints what a word or a number
// finds or says that nothing matches.
#include "settings/condition_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        CommandCase{{"4600"}, 2, "tosk conditions: 4600: no condition has this number", 0},
        CommandCase{{"0"}, 2, "tosk conditions: 0: an empty box, no condition", 0},
        CommandCase{{"zebra"}, 2, "tosk conditions: zebra: no condition matches", 0}));

}  // namespace
}  // namespace tosk
