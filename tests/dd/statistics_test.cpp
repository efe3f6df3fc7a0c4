// Accumulation of matched deals and the result blocks of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dd/dd_statistics.h"
#include "hand/hand.h"

namespace tosk {
namespace {

// Builds one pair's values with suit tricks equal to the best tricks, no no-trump tricks and every
// per-denomination count at 0. The suit score equals the vulnerable best score and the no-trump
// score is -700. Tests that need other no-trump or per-denomination figures overwrite those fields
// on the returned copy.
DdPairValues Values(int bestTricks, int bestDenom, int32_t bestVul, int32_t bestNonVul) {
  DdPairValues p{};
  p.bestTricks = bestTricks;
  p.bestDenom = Denomination(bestDenom);
  p.bestSuitTricks = bestTricks;
  p.ntTricks = 0;
  for (int8_t& t : p.tricks) t = 0;
  p.bestVul = bestVul;
  p.bestNonVul = bestNonVul;
  p.ntVul = -700;
  p.suitVul = bestVul;
  return p;
}

// A pair hand after ResetHand with false. Tests that need nonzero metrics set them on the returned
// copy, as the product test does with spls and hcp.
Hand EmptyPair() {
  Hand h;
  ResetHand(h, false);
  return h;
}

// One vulnerability situation (the index into the statistics' first dimension), the one outcome
// index that should hold a count of 1, and the sum that outcome should hold.
struct SacCase {
  const char* name;
  int situation;
  int outcome;
  int64_t sum;
};

// East-West holds 4H (10 tricks: 420 / 620); North-South's best is 7 tricks in
// spades, so its sacrifice in 4S is 3 down (500 not vulnerable, 800 vulnerable).
TEST(MakeOrSacrifice, NorthSouthAgainstAGame) {
  DdPairValues ns = Values(7, 1, 80, 80), ew = Values(10, 2, 620, 420);
  DdDealResult r{&ns, &ew, 3, 0};
  DdStatistics s;
  ResetDdStatistics(s);
  const Hand pair = EmptyPair();
  AddMatchedDeal(s, r, pair);
  // Sums are from North-South's side, so East-West makes are negative. Only with East-West
  // vulnerable does the 3-down sacrifice pay: 500 against 620. Not vulnerable it costs 500 against
  // 420, and vulnerable it costs 800, more than 420 or 620, so East-West's make is counted
  // instead.
  const SacCase cases[] = {{"both not vul", 0, kEwMake, -420},
                           {"NS vul", 1, kEwMake, -420},
                           {"EW vul", 2, kNsSac, -500},
                           {"both vul", 3, kEwMake, -620}};
  for (const SacCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every other outcome of the situation must keep a zero count and a zero sum, so each
    // situation records exactly one outcome for the deal.
    for (int o = 0; o < 4; ++o) {
      EXPECT_EQ(s.outcomeCount[c.situation][o], o == c.outcome ? 1 : 0) << o;
      EXPECT_EQ(s.outcomeSum[c.situation][o], o == c.outcome ? c.sum : 0) << o;
    }
  }
}

TEST(MakeOrSacrifice, PenaltyEqualToTheContractIsASacrifice) {
  // North-South's 500 meets East-West's 3-down penalty of 500 not vulnerable, and an equal penalty
  // counts as East-West's sacrifice. With East-West vulnerable the 800 penalty exceeds 500, so
  // North-South's make is counted with its 500.
  DdPairValues ns = Values(12, 0, 500, 500), ew = Values(9, 1, 140, 140);
  DdDealResult r{&ns, &ew, 0, 3};  // East-West 3 down not vulnerable: 500
  DdStatistics s;
  ResetDdStatistics(s);
  AddMatchedDeal(s, r, EmptyPair());
  EXPECT_EQ(s.outcomeCount[0][kEwSac], 1);
  EXPECT_EQ(s.outcomeSum[0][kEwSac], 500);
  EXPECT_EQ(s.outcomeCount[2][kNsMake], 1);  // vulnerable 3 down is 800
  EXPECT_EQ(s.outcomeSum[2][kNsMake], 500);
}

TEST(MakeOrSacrifice, NoSacrificeSituationCountsNothing) {
  // Both pairs take the same 9 tricks in one denomination. No situation counts any outcome, yet
  // the trick histogram still takes the deal.
  DdPairValues ns = Values(9, 0, 600, 400), ew = Values(9, 0, 600, 400);
  DdDealResult r{&ns, &ew, 0, 0};
  DdStatistics s;
  ResetDdStatistics(s);
  AddMatchedDeal(s, r, EmptyPair());
  for (int v = 0; v < kVulSituations; ++v)
    for (int o = 0; o < 4; ++o) EXPECT_EQ(s.outcomeCount[v][o], 0);
  EXPECT_EQ(s.tricks[kPairNS][kCatBest][9], 1);
}

TEST(ContractClass, Boundaries) {
  struct Case {
    int32_t bestVul;
    int klass;
  };
  // Class of the vulnerable best score: 0 for 0, 1 for 1 to 399, 2 for 400 to 799, 3 for 800 to
  // 1599, and 4 from 1600. The values on each side of every boundary are tried.
  const Case cases[] = {{0, 0},   {1, 1},    {150, 1},   {399, 1},   {400, 2},   {600, 2},
                        {799, 2}, {800, 3},  {1430, 3},  {1599, 3},  {1600, 4},  {2220, 4}};
  for (const Case& c : cases) {
    DdPairValues ns = Values(7, 0, c.bestVul, c.bestVul), ew = Values(7, 0, 0, 0);
    DdDealResult r{&ns, &ew, 0, 0};
    DdStatistics s;
    ResetDdStatistics(s);
    AddMatchedDeal(s, r, EmptyPair());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.contractClass[kPairNS][k], k == c.klass ? 1 : 0) << c.bestVul;
  }
}

TEST(NoTrumpClass, HighestClassOnly) {
  // No-trump class by trick count: 0 up to 6 tricks, 1 for 7 and 8, 2 for 9 to 11, 3 for 12 and 4
  // for 13. Only the highest class reached is incremented, not the ones below it.
  const int klass[14] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 4};
  for (int t = 0; t <= 13; ++t) {
    DdPairValues ns = Values(t, 0, 0, 0), ew = Values(0, 0, 0, 0);
    ns.ntTricks = t;
    DdDealResult r{&ns, &ew, 0, 0};
    DdStatistics s;
    ResetDdStatistics(s);
    AddMatchedDeal(s, r, EmptyPair());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.ntClass[kPairNS][k], k == klass[t] ? 1 : 0) << t;
  }
}

TEST(NoTrumpAgainstSuit, ComparesVulnerableScores) {
  struct Case {
    int32_t nt, suit;
    int index;
  };
  // The index is 0 when the vulnerable no-trump score is higher (600 against 140), 1 on a tie
  // (-100 each), and 2 when the suit score is higher (400 against 620).
  for (const Case& c : {Case{600, 140, 0}, Case{-100, -100, 1}, Case{400, 620, 2}}) {
    DdPairValues ns = Values(9, 0, 600, 400), ew = Values(9, 0, 0, 0);
    ns.ntVul = c.nt;
    ns.suitVul = c.suit;
    DdDealResult r{&ns, &ew, 0, 0};
    DdStatistics s;
    ResetDdStatistics(s);
    AddMatchedDeal(s, r, EmptyPair());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.ntVersusSuit[kPairNS][k], k == c.index ? 1 : 0);
  }
}

TEST(MetricProducts, TenthsTruncatedAfterTheProduct) {
  DdPairValues ns = Values(9, 0, 600, 400), ew = Values(9, 0, 0, 0);
  // The best is 9 tricks but only 8 in the best suit, so the best and best-suit product sums
  // differ.
  ns.bestSuitTricks = 8;
  ns.ntTricks = 9;
  DdDealResult r{&ns, &ew, 0, 0};
  Hand pair = EmptyPair();
  pair.spls = 257;  // 25.7 points: 257 * 9 / 10 = 231 (231.3 truncated)
  pair.hcp = 24;
  DdStatistics s;
  ResetDdStatistics(s);
  AddMatchedDeal(s, r, pair);
  EXPECT_EQ(s.productSum[kCatBest][kMetricSpls], 231);
  EXPECT_EQ(s.productSum[kCatBestSuit][kMetricSpls], 205);  // 2056 / 10
  // hcp 24 times the best 9 tricks gives 216.
  EXPECT_EQ(s.productSum[kCatBest][kMetricHcp], 216);
}

TEST(TrickSummary, GuardsSmallCounts) {
  int64_t h[kTrickValues] = {};
  // An empty histogram gives zeros rather than a division by zero.
  TrickSummary s = SummariseTricks(h);
  EXPECT_EQ(s.n, 0);
  EXPECT_EQ(s.mean, 0.0);
  EXPECT_EQ(s.variance, 0.0);
  h[10] = 1;  // one deal: the divisor n - 1 is 0
  s = SummariseTricks(h);
  EXPECT_EQ(s.n, 1);
  EXPECT_EQ(s.mean, 10.0);
  EXPECT_EQ(s.variance, 0.0);
  EXPECT_EQ(s.deviation, 0.0);
  // With deals of 10 and 12 tricks the mean is 11. The squared deviations 1 + 1, divided by n - 1
  // = 1, give a variance of 2.
  h[12] = 1;
  s = SummariseTricks(h);
  EXPECT_DOUBLE_EQ(s.mean, 11.0);
  EXPECT_DOUBLE_EQ(s.variance, 2.0);
}

// The trick variance divides by n - 1 and the metric variance by n, as the two
// statistics they come from do.
TEST(Correlation, FollowsTheFormula) {
  DdStatistics s;
  ResetDdStatistics(s);
  // Two North-South deals of 8 and 10 tricks give a trick mean of 9 and, over n - 1, a variance of
  // 2. The product sum pairs them with 20 and 24 points, 400 in all.
  s.tricks[kPairNS][kCatBest][8] = 1;
  s.tricks[kPairNS][kCatBest][10] = 1;
  s.productSum[kCatBest][kMetricHcp] = 8 * 20 + 10 * 24;
  MetricMoments m{};
  m.mean[kMetricHcp] = 22.0;
  m.variance[kMetricHcp] = 4.0;
  double c[kSummarisedCategories][kCorrelationMetrics];
  ComputeCorrelations(s, m, c);
  // The covariance 400 / 2 - 9 * 22 = 2 is divided by the square root of 2 * 4, giving about
  // 0.707.
  EXPECT_NEAR(c[kCatBest][kMetricHcp], (400.0 / 2 - 9.0 * 22.0) / std::sqrt(2.0 * 4.0), 1e-12);
  EXPECT_EQ(c[kCatBest][kMetricLtc], 0.0);      // constant metric: variance 0
  EXPECT_EQ(c[kCatNoTrump][kMetricHcp], 0.0);   // no deals in the category
}

// Copies the buffer's lines in order, for whole-line comparisons.
std::vector<std::string> Lines(const ReportBuffer& r) {
  std::vector<std::string> v;
  for (int i = 0; i < r.count(); ++i) v.push_back(r.line(i));
  return v;
}

TEST(ResultBlocks, NothingMatched) {
  DdStatistics s;
  ResetDdStatistics(s);
  MetricMoments m{};
  ReportBuffer r;
  WriteDdResults(r, s, m);
  const std::vector<std::string> lines = Lines(r);
  // With nothing counted, every average and percentage line says no hands found, and the totals
  // and correlations print as zero.
  const std::vector<std::string> head = {
      " North South results ",
      "** best contract(NT or suit)  *** no average , no hands found *** no percentage , no hands found",
      " total count is             average is   0.00  variance is         0.00  standard deviation is     0.00 ",
      " Correlation coef SPLS is  0.0000  SPL is  0.0000  SPA is  0.0000  SP is  0.0000 SShort is  0.0000  SLong is  0.0000",
      " Correlation coef HCLS is  0.0000  HCL is  0.0000  HCP is  0.0000  LTC is  0.0000 control is  0.0000",
      "** best suit contract  *** no average , no hands found *** no percentage , no hands found"};
  ASSERT_GE(lines.size(), head.size());
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  // The four situations print only their headings; every class percentage is 0.00.
  const int at = int(std::find(lines.begin(), lines.end(), "This is for both not vul") - lines.begin());
  ASSERT_LT(at + 4, int(lines.size()));
  EXPECT_EQ(lines[at + 1], "This is for NS vul");
  EXPECT_EQ(lines[at + 2], "This is for EW vul");
  EXPECT_EQ(lines[at + 3], "This is for both vul");
  EXPECT_EQ(lines[at + 4],
            "North south cannot make any contract  =   0.00%       East West cannot make any contract  =   0.00%  ");
  // The block ends exactly 13 lines after the first class-percentage line.
  EXPECT_EQ(int(lines.size()), at + 4 + 13);
}

TEST(ResultBlocks, OneDealAndAConstantMetric) {
  // North-South makes 10 tricks in denomination 2 and 6 in no-trump; East-West's best is 7 tricks.
  DdPairValues ns = Values(10, 2, 620, 420), ew = Values(7, 1, 80, 80);
  ns.tricks[0] = 6;
  ns.ntTricks = 6;
  ns.tricks[2] = 10;
  DdDealResult r{&ns, &ew, 0, 4};
  DdStatistics s;
  ResetDdStatistics(s);
  AddMatchedDeal(s, r, EmptyPair());
  MetricMoments m{};
  ReportBuffer report;
  WriteDdResults(report, s, m);
  const std::vector<std::string> lines = Lines(report);
  // With one deal, the best-contract line shows the average instead of no hands found.
  EXPECT_EQ(lines[1], "** best contract(NT or suit)    average trick is 10.000 ");
  EXPECT_EQ(lines[2], "  0 =   0.00%   0.00%    1 =   0.00%   0.00%    2 =   0.00%   0.00%    3 =   0.00%   0.00%  "
                      "  4 =   0.00%   0.00%  ");
  // The first column is the share of deals at that count, the second the running share from 0 up,
  // which stays at 100% from 10 on.
  EXPECT_EQ(lines[4], " 10 = 100.00% 100.00%   11 =   0.00% 100.00%   12 =   0.00% 100.00%   13 =   0.00% 100.00%  ");
  EXPECT_EQ(lines[5],
            " total count is          1  average is  10.00  variance is         0.00  standard deviation is     0.00 ");
  // MetricMoments are all zero, so every metric variance is zero and each correlation prints
  // 0.0000.
  EXPECT_EQ(lines[6], " Correlation coef SPLS is  0.0000  SPL is  0.0000  SPA is  0.0000  SP is  0.0000 SShort is  "
                      "0.0000  SLong is  0.0000");
  // East-West's 4S sacrifice over 4H: 4 down, 800 / 1100, against 420 / 620.
  const int at = int(std::find(lines.begin(), lines.end(), "This is for both not vul") - lines.begin());
  // With both not vulnerable, the 800 penalty exceeds 420, so North-South's make is counted with
  // its 420.
  EXPECT_EQ(lines[at + 1], "North south make          1  100.00% 420.00           East west make          0    0.00%   0.00 ");
  EXPECT_EQ(lines[at + 2], "North south sac          0    0.00%   0.00           East west sac           0    0.00%   0.00 ");
  // With both vulnerable, the 1100 penalty exceeds 620, so the make is counted again, this time
  // with 620.
  EXPECT_EQ(lines[at + 10], "North south make          1  100.00% 620.00           East west make          0    0.00%   0.00 ");
  // The deal's vulnerable 620 puts North-South's whole share under making a game.
  EXPECT_EQ(lines[at + 14],
            "North south make any game  = 100.00%                  East West make any game  =   0.00%  ");
}

}  // namespace
}  // namespace tosk
