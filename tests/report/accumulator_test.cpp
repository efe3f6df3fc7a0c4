/*
 * Tests the statistics accumulator: AddHand and AddPartnership count seat and partnership metrics
 * into a StatsAccumulator, MergeAccumulator adds one into another, and WriteHandStatistics and
 * WritePartnershipStatistics print blocks of lines into a ReportBuffer. The helpers cut one block
 * out of the printed lines by its heading, so each test can check counts, percentages, averages
 * and the no-hands messages exactly. Point values such as specialPoints and spls are counted in
 * tenths and rounded half up to whole-point slots, and values past a block's printed range stay
 * out of its count and average. The counting helpers for patterns, rounding and length bounds are
 * checked on their own, extreme inputs included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "hand/evaluate.h"
#include "report/accumulator.h"
#include "report/accumulator_add.h"

namespace tosk {
namespace {

std::vector<std::string> Lines(const ReportBuffer& r) {
  std::vector<std::string> lines;
  // Only the count() completed lines are copied; text still in currentLine is left out.
  for (int i = 0; i < r.count(); ++i) lines.push_back(r.line(i));
  return lines;
}

// The lines of the block that starts with heading (up to the next "****" heading).
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& heading) {
  // A heading must match a whole line, trailing spaces included; with no match the result is
  // empty, and otherwise the block ends before the next line starting with "****" or at the end of
  // the output.
  size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  std::vector<std::string> block;
  if (i == lines.size()) return block;
  block.push_back(lines[i]);
  // rfind from position 0 can find "****" only at the start, so this is a starts-with test.
  for (++i; i < lines.size() && lines[i].rfind("****", 0) != 0; ++i) block.push_back(lines[i]);
  return block;
}

// A hand record with the given metrics; everything else zero.
Hand Metrics(std::initializer_list<int> lengths) {
  // ResetHand zeroes every metric, so only the suit lengths given here and the fields a test sets
  // afterwards carry values.
  Hand h;
  ResetHand(h, false);
  int s = 0;
  for (int len : lengths) h.suitLength[s++] = len;
  return h;
}

TEST(Accumulator, PatternBuckets) {
  struct Case {
    int lengths[4];
    int label;
  } cases[] = {
      {{4, 4, 3, 2}, 4432}, {{2, 3, 4, 4}, 4432}, {{3, 3, 3, 4}, 4333}, {{11, 1, 1, 0}, 11110},
      {{0, 2, 11, 0}, 11200}, {{1, 0, 2, 10}, 10210}, {{0, 0, 13, 0}, 13000}, {{5, 0, 4, 4}, 5440},
  };
  for (const Case& c : cases) {
    // PatternBucket ignores suit order: 4-4-3-2 and 2-3-4-4 share the 4432 bucket.
    const int bucket = PatternBucket(c.lengths);
    ASSERT_LT(bucket, kPatternBuckets) << c.label;
    EXPECT_EQ(kPatternLabels[bucket], c.label);
  }
  // Lengths that are negative or do not sum to 13 give kPatternBuckets, one past the last bucket.
  const int32_t notAHand[][4] = {{4, 4, 4, 4}, {-1, 5, 5, 4}, {14, 0, 0, -1}, {7, 7, 0, -1}, {0, 0, 0, 0}};
  for (const int32_t* lengths : notAHand) EXPECT_EQ(PatternBucket(lengths), kPatternBuckets);
  // Every 13-card pattern in every suit order: the label is its lengths, longest first.
  int hands = 0;
  // Each split of 13 cards into four ordered suits: a, b and c vary and the fourth length makes up
  // 13, which is C(16, 3) = 560 patterns.
  for (int a = 0; a <= 13; ++a)
    for (int b = 0; a + b <= 13; ++b)
      for (int c = 0; a + b + c <= 13; ++c) {
        int32_t len[4] = {a, b, c, 13 - a - b - c};
        const int bucket = PatternBucket(len);
        ASSERT_LT(bucket, kPatternBuckets) << a << b << c;
        std::sort(len, len + 4, std::greater<int32_t>());
        // Sorted longest first, the lengths become decimal digits, two for a length over 9:
        // 11-1-1-0 gives 11*1000 + 100 + 10 + 0 = 11110.
        EXPECT_EQ(kPatternLabels[bucket], len[0] * 1000 + len[1] * 100 + len[2] * 10 + len[3]);
        ++hands;
      }
  EXPECT_EQ(hands, 560);
}

TEST(Accumulator, TenthsRoundHalfUp) {
  StatsAccumulator acc;
  ResetAccumulator(acc);
  Hand h = Metrics({4, 3, 3, 3});
  // specialPoints is in tenths: 125 is 12.5 and rounds up to slot 13, while 124 rounds down to 12.
  h.specialPoints = 125;
  AddHand(acc, h);
  h.specialPoints = 124;
  AddHand(acc, h);
  EXPECT_EQ(acc.special[kSpecialPoints][13], 1);
  EXPECT_EQ(acc.special[kSpecialPoints][12], 1);
}

// The look-up that counts a value in tenths lands where rounding it and then
// taking its slot would, at the table's edges and far beyond them.
TEST(Accumulator, RoundedCountLandsInTheRoundedSlot) {
  // The int32_t extremes and values a million away push both look-ups far past each end of the
  // tables, and the dense run of tenths crosses the rounding boundaries near their ends.
  std::vector<int32_t> tenths = {INT32_MIN, INT32_MIN + 1, -1000000, INT32_MAX, INT32_MAX - 4, 1000000};
  for (int32_t t = -400; t <= 1200; ++t) tenths.push_back(t);
  for (int32_t t : tenths) {
    // Each table has one slot per printed value plus one; CountRounded adds its weight, 2 here and
    // 1 when omitted.
    int32_t special[kPairSpecialPrinted + 1] = {}, adj[kPairAdjPrinted + 1] = {};
    counting::CountRounded(special, t, 2);
    counting::CountRounded(adj, t);
    EXPECT_EQ(special[counting::Slot(counting::Rounded(t), kPairSpecialPrinted)], 2) << t;
    EXPECT_EQ(adj[counting::Slot(counting::Rounded(t), kPairAdjPrinted)], 1) << t;
  }
}

// Lengths too large for 16 bits saturate: the longest and shortest compare with
// the total-trick bounds (7..13, 0..6) and with a fit of 8 as the lengths do.
TEST(Accumulator, LongestAndShortestOfFourLengths) {
  // The first three rows fit in 16 bits and must come back exactly; the rest hold lengths past
  // 32768 or at the int32_t ends, where only the bound comparisons must agree.
  const int32_t cases[][4] = {{8, 7, 6, 5},         {0, 13, 0, 13},         {6, 6, 7, 7},
                              {40000, 3, 2, -1},   {INT32_MIN, 9, 9, INT32_MAX}, {-70000, -5, -9, -100000}};
  for (const auto& len : cases) {
    int longest = 0, shortest = 0;
    counting::LongestAndShortest(len, longest, shortest);
    const int32_t most = *std::max_element(len, len + 4), least = *std::min_element(len, len + 4);
    for (int bound : {0, 6, 7, 8, 13}) {
      EXPECT_EQ(longest >= bound, most >= bound) << len[0] << " " << bound;
      EXPECT_EQ(longest <= bound, most <= bound) << len[0] << " " << bound;
      EXPECT_EQ(shortest >= bound, least >= bound) << len[0] << " " << bound;
      EXPECT_EQ(shortest <= bound, least <= bound) << len[0] << " " << bound;
    }
    if (most < 32768 && least >= -32768) {
      EXPECT_EQ(longest, most);
      EXPECT_EQ(shortest, least);
    }
  }
}

TEST(Accumulator, ValuesBeyondThePrintedBucketsStayOutOfTheBlock) {
  StatsAccumulator seat, pair;
  ResetAccumulator(seat);
  ResetAccumulator(pair);
  Hand h = Metrics({13, 0, 0, 0});
  // The first hand is placed past both seat ranges so that only the second hand, with 3 and 20,
  // shows up in the averages.
  h.shortSuitPoints = 15;  // three voids at 5 each: past the seat's 0..9
  h.totalPoints = 40;      // past the seat's 0..39
  AddHand(seat, h);
  h = Metrics({4, 3, 3, 3});
  h.shortSuitPoints = 3;
  h.totalPoints = 20;
  AddHand(seat, h);
  Hand p = Metrics({8, 7, 6, 5});
  p.spls = 600;  // 60 points: past the partnership's 0..55
  p.shortSuitAdj = -40;
  AddPartnership(pair, p);
  p.spls = 300;
  p.shortSuitAdj = 0;
  AddPartnership(pair, p);

  ReportBuffer r;
  WriteHandStatistics(r, seat);
  std::vector<std::string> lines = Lines(r);
  std::vector<std::string> shortBlock = Block(lines, "****  total short suit point ");
  // Leaving out the 15-point hand makes the block count one hand and average only the 3 of the
  // second.
  ASSERT_EQ(shortBlock.size(), 7u);  // no blank line after this block
  EXPECT_EQ(shortBlock[3], " total count is      1 ");
  EXPECT_EQ(shortBlock[6], " average short suit point is  3.000 ");
  std::vector<std::string> total =
      Block(lines, "****  total point include HCP long suit and short suit point ");
  // Likewise the 40-point hand is left out of both the count line and the summary line's average
  // of 20.
  EXPECT_EQ(total[6], " total count is      1 ");
  EXPECT_EQ(total[18],
            " total count is          1  average is  20.00  variance is         0.00  standard "
            "deviation is     0.00 ");

  r.Clear();
  WritePartnershipStatistics(r, pair);
  lines = Lines(r);
  std::vector<std::string> spls =
      Block(lines, "****  Special point with adjustment and long suit and short suit point ");
  // spls of 600 tenths, 60 points, lies past 0..55, leaving only the 300-tenth pair for the
  // average of 30.000.
  EXPECT_EQ(spls[8], " total count is      1 ");
  EXPECT_EQ(spls[16], " average SPLS is 30.000 ");
  std::vector<std::string> ruff = Block(lines, "****  total special short suit point ");
  // One of the two pairs falls outside this block's range, so its count is 1.
  EXPECT_EQ(ruff[4], " total count is      1 ");
}

TEST(Accumulator, SeatOfThirteenHcpEveryTime) {
  StatsAccumulator acc;
  ResetAccumulator(acc);
  Hand h = Metrics({4, 3, 3, 3});
  h.hcp = 13;
  // Five identical hands make every percentage 0 or 100 and the variance 0.
  for (int i = 0; i < 5; ++i) AddHand(acc, h);
  ReportBuffer r;
  WriteHandStatistics(r, acc);
  const std::vector<std::string> block = Block(Lines(r), "****  total HCP ");
  // A block lists the counts for 0 to 37 eight to a line, the total count, the percentages, the
  // average, the cumulative percentages (reaching 100 at 13 and staying there), a summary of
  // count, average, variance and standard deviation, then a blank line: 20 lines.
  const std::vector<std::string> expected = {
      "****  total HCP ",
      " 0 =        0  1 =        0  2 =        0  3 =        0  4 =        0  5 =        0  6 =        0  7 =        0 ",
      " 8 =        0  9 =        0 10 =        0 11 =        0 12 =        0 13 =        5 14 =        0 15 =        0 ",
      "16 =        0 17 =        0 18 =        0 19 =        0 20 =        0 21 =        0 22 =        0 23 =        0 ",
      "24 =        0 25 =        0 26 =        0 27 =        0 28 =        0 29 =        0 30 =        0 31 =        0 ",
      "32 =        0 33 =        0 34 =        0 35 =        0 36 =        0 37 =        0 ",
      " total count is      5 ",
      " 0 =   0.00%  1 =   0.00%  2 =   0.00%  3 =   0.00%  4 =   0.00%  5 =   0.00%  6 =   0.00%  7 =   0.00% ",
      " 8 =   0.00%  9 =   0.00% 10 =   0.00% 11 =   0.00% 12 =   0.00% 13 = 100.00% 14 =   0.00% 15 =   0.00% ",
      "16 =   0.00% 17 =   0.00% 18 =   0.00% 19 =   0.00% 20 =   0.00% 21 =   0.00% 22 =   0.00% 23 =   0.00% ",
      "24 =   0.00% 25 =   0.00% 26 =   0.00% 27 =   0.00% 28 =   0.00% 29 =   0.00% 30 =   0.00% 31 =   0.00% ",
      "32 =   0.00% 33 =   0.00% 34 =   0.00% 35 =   0.00% 36 =   0.00% 37 =   0.00% ",
      " average HCP is 13.000 ",
      " 0 =   0.00%  1 =   0.00%  2 =   0.00%  3 =   0.00%  4 =   0.00%  5 =   0.00%  6 =   0.00%  7 =   0.00% ",
      " 8 =   0.00%  9 =   0.00% 10 =   0.00% 11 =   0.00% 12 =   0.00% 13 = 100.00% 14 = 100.00% 15 = 100.00% ",
      "16 = 100.00% 17 = 100.00% 18 = 100.00% 19 = 100.00% 20 = 100.00% 21 = 100.00% 22 = 100.00% 23 = 100.00% ",
      "24 = 100.00% 25 = 100.00% 26 = 100.00% 27 = 100.00% 28 = 100.00% 29 = 100.00% 30 = 100.00% 31 = 100.00% ",
      "32 = 100.00% 33 = 100.00% 34 = 100.00% 35 = 100.00% 36 = 100.00% 37 = 100.00% ",
      " total count is          5  average is  13.00  variance is         0.00  standard deviation is     0.00 ",
      "",
  };
  EXPECT_EQ(block, expected);
}

TEST(Accumulator, EmptyAccumulatorPrintsTheNoHandsLines) {
  StatsAccumulator acc;
  ResetAccumulator(acc);
  ReportBuffer r;
  WriteHandStatistics(r, acc);
  std::vector<std::string> lines = Lines(r);
  // With no hands, each per-suit line is a single message line; the first eight printed lines run
  // from spade high card points to club suit length, then a blank line.
  EXPECT_EQ(lines[0],
            "** spade high card point  *** no average , no hands found *** no percentage , no hands found");
  EXPECT_EQ(lines[7],
            "**  club suit length  *** no average , no hands found *** no percentage , no hands found");
  EXPECT_EQ(lines[8], "");
  std::vector<std::string> hcp = Block(lines, "****  total HCP ");
  // With no hands, the percentage, average and cumulative sections shrink to one message line
  // each, so the HCP block has 12 lines instead of 20.
  ASSERT_EQ(hcp.size(), 12u);
  EXPECT_EQ(hcp[6], " total count is      0 ");
  EXPECT_EQ(hcp[7], " *** no percentage , no hands found");
  EXPECT_EQ(hcp[8], " *** no average , no hands found");
  EXPECT_EQ(hcp[9], " *** no cumulative percentage, no hands found");
  // The summary line leaves the count field blank and prints zeros for the average and the
  // spreads.
  EXPECT_EQ(hcp[10],
            " total count is             average is   0.00  variance is         0.00  standard deviation is     0.00 ");
  std::vector<std::string> special = Block(lines, "****  special point count");
  ASSERT_EQ(special.size(), 11u);  // counts, total, no average, variance, blank
  EXPECT_EQ(special[8], " *** no average , no hands found");
  std::vector<std::string> patterns = Block(lines, "**** total distribution ");
  ASSERT_EQ(patterns.size(), 10u);
  EXPECT_EQ(patterns[1], "  4432 =        0   5332 =        0   5431 =        0   5422 =        0   4333 =        0   6322 =        0 ");
  EXPECT_EQ(patterns[8], " total count is      0 ");
  EXPECT_EQ(patterns[9], " *** no percentage , no hands found");
  // Writing ends on a finished line, with nothing left pending in currentLine.
  EXPECT_TRUE(r.currentLine.empty());

  r.Clear();
  WritePartnershipStatistics(r, acc);
  lines = Lines(r);
  std::vector<std::string> strain = Block(
      lines, "****  (longest) Trump suit 0 = spade, 1 = heart, 2 = diamond, 3 = club, 4 = none");
  // The strain block always lists the five strains 0 to 4, printing 0.00 percent when no pairs
  // were counted.
  const std::vector<std::string> expectedStrain = {
      "****  (longest) Trump suit 0 = spade, 1 = heart, 2 = diamond, 3 = club, 4 = none",
      " 0 =        0   0.00%", " 1 =        0   0.00%", " 2 =        0   0.00%", " 3 =        0   0.00%",
      " 4 =        0   0.00%", " total count is      0 ", ""};
  EXPECT_EQ(strain, expectedStrain);
  std::vector<std::string> tricks = Block(lines, "**** total trick distribution ");
  ASSERT_EQ(tricks.size(), 10u);
  // Each trick label joins two totals from 7 to 13, so 1310 is 13 and 10; seven rows of seven
  // follow the heading, then two closing lines.
  EXPECT_EQ(tricks[1], "  77 =        0   78 =        0   79 =        0  710 =        0  711 =        0  712 =        0  713 =        0 ");
  EXPECT_EQ(tricks[7], " 137 =        0  138 =        0  139 =        0 1310 =        0 1311 =        0 1312 =        0 1313 =        0 ");
}

TEST(Accumulator, SeatSpecialPointCountHasNoPercentagesButThePartnershipHas) {
  StatsAccumulator acc;
  ResetAccumulator(acc);
  Hand h = Metrics({4, 4, 3, 2});
  // 200 tenths is 20 special points, printed as the average 20.000 in both blocks.
  h.specialPoints = 200;
  AddHand(acc, h);
  AddPartnership(acc, h);
  ReportBuffer r;
  WriteHandStatistics(r, acc);
  // The seat block has no percentage or cumulative sections, so it has 11 lines against the
  // partnership's 26, which also has seven count lines instead of six.
  std::vector<std::string> seat = Block(Lines(r), "****  special point count");
  // heading, 6 count lines, total, average, variance, blank
  ASSERT_EQ(seat.size(), 11u);
  EXPECT_EQ(seat[8], " average special point is 20.000 ");
  r.Clear();
  WritePartnershipStatistics(r, acc);
  std::vector<std::string> pair = Block(Lines(r), "****  special point count");
  // heading, 7 count lines, total, 7 percentage lines, average, 7 cumulative, variance, blank
  ASSERT_EQ(pair.size(), 26u);
  EXPECT_EQ(pair[16], " average special point is 20.000 ");
}

TEST(Accumulator, MergeAddsEveryCounter) {
  StatsAccumulator a, b, both;
  ResetAccumulator(a);
  ResetAccumulator(b);
  ResetAccumulator(both);
  // x goes only through AddHand and y only through AddPartnership, so merging a and b must give
  // the same bytes as both, which took each; memcmp compares every byte of the two accumulators.
  Hand x = Metrics({5, 3, 3, 2}), y = Metrics({8, 8, 5, 5});
  x.hcp = 12;
  y.fitStrain = 1;
  AddHand(a, x);
  AddHand(both, x);
  AddPartnership(b, y);
  AddPartnership(both, y);
  MergeAccumulator(a, b);
  EXPECT_EQ(std::memcmp(&a, &both, sizeof a), 0);
}

}  // namespace
}  // namespace tosk
