// Contract scores, sacrifice penalties, pair values and sacrifice depths.
#include <gtest/gtest.h>

#include "dd/dd_scoring.h"

namespace tosk {
namespace {

// Short names for the five denominations, which index the score table's second dimension; the
// trick arrays below list them in this order: NT, S, H, D, C.
constexpr Denomination kNT = kDenomNoTrump, kS = kDenomSpades, kH = kDenomHearts, kD = kDenomDiamonds, kC = kDenomClubs;

// Score table on default settings, indexed [tricks][denomination][v] with v 0 not vulnerable and 1
// vulnerable. For example, 9 tricks in notrump is 3NT: 40 + 30 + 30 = 100 trick points plus a 300
// game bonus gives 400, and the 500 vulnerable bonus gives 600. Fewer than seven tricks are
// undoubled undertricks: 6 tricks costs 50 or 100, and 0 tricks (seven down) costs 350 or 700.
TEST(ContractScores, TableWithoutOptions) {
  const ContractScoreTable t = BuildContractScoreTable(DdSettings{});
  struct Row {
    int tricks;
    int nt[2], major[2], minor[2];
  };
  const Row rows[] = {
      {0, {-350, -700}, {-350, -700}, {-350, -700}}, {6, {-50, -100}, {-50, -100}, {-50, -100}},
      {7, {90, 90}, {80, 80}, {70, 70}},             {8, {120, 120}, {110, 110}, {90, 90}},
      {9, {400, 600}, {140, 140}, {110, 110}},       {10, {430, 630}, {420, 620}, {130, 130}},
      {11, {460, 660}, {450, 650}, {400, 600}},      {12, {990, 1440}, {980, 1430}, {920, 1370}},
      {13, {1520, 2220}, {1510, 2210}, {1440, 2140}}};
  for (const Row& r : rows)
    for (int v = 0; v < 2; ++v) {
      SCOPED_TRACE(r.tricks);
      EXPECT_EQ(t.score[r.tricks][kNT][v], r.nt[v]);
      EXPECT_EQ(t.score[r.tricks][kS][v], r.major[v]);
      EXPECT_EQ(t.score[r.tricks][kH][v], r.major[v]);
      EXPECT_EQ(t.score[r.tricks][kD][v], r.minor[v]);
      EXPECT_EQ(t.score[r.tricks][kC][v], r.minor[v]);
    }
}

struct OptionCase {
  const char* name;
  int noGame, noSmallSlam, noGrandSlam;
  int tricks;
  int nt[2], major[2], minor[2];
};

class ContractScoreOptions : public testing::TestWithParam<OptionCase> {};

// Notrump, hearts and clubs stand for the three kinds of scoring; spades and diamonds score like
// hearts and clubs.
TEST_P(ContractScoreOptions, Scores) {
  const OptionCase& c = GetParam();
  DdSettings s;
  s.noGame = c.noGame;
  s.noSmallSlam = c.noSmallSlam;
  s.noGrandSlam = c.noGrandSlam;
  const ContractScoreTable t = BuildContractScoreTable(s);
  for (int v = 0; v < 2; ++v) {
    EXPECT_EQ(t.score[c.tricks][kNT][v], c.nt[v]) << v;
    EXPECT_EQ(t.score[c.tricks][kH][v], c.major[v]) << v;
    EXPECT_EQ(t.score[c.tricks][kC][v], c.minor[v]) << v;
  }
}

// With noGame every contract made gets only the 50 partial bonus, so 7NT is 220 + 50 = 270 either
// way. With noSmallSlam a slam gets only the game bonus: 6NT is 190 + 300 = 490, or 690
// vulnerable. With noGrandSlam a grand slam gets the small slam bonus: 7NT is 220 + 300 + 500 =
// 1020. The cases also show that noGame overrides the slam options and noSmallSlam overrides
// noGrandSlam.
INSTANTIATE_TEST_SUITE_P(
    Table, ContractScoreOptions,
    testing::Values(
        OptionCase{"noGame9", 1, 0, 0, 9, {150, 150}, {140, 140}, {110, 110}},
        OptionCase{"noGame10", 1, 0, 0, 10, {180, 180}, {170, 170}, {130, 130}},
        OptionCase{"noGame11", 1, 0, 0, 11, {210, 210}, {200, 200}, {150, 150}},
        OptionCase{"noGame12", 1, 0, 0, 12, {240, 240}, {230, 230}, {170, 170}},
        OptionCase{"noGame13", 1, 0, 0, 13, {270, 270}, {260, 260}, {190, 190}},
        OptionCase{"noGameWinsOverSlamOptions", 1, 1, 1, 13, {270, 270}, {260, 260}, {190, 190}},
        OptionCase{"noGameLeavesDownsAlone", 1, 0, 0, 5, {-100, -200}, {-100, -200}, {-100, -200}},
        OptionCase{"noSmallSlam12", 0, 1, 0, 12, {490, 690}, {480, 680}, {420, 620}},
        OptionCase{"noSmallSlam13", 0, 1, 0, 13, {520, 720}, {510, 710}, {440, 640}},
        OptionCase{"noSmallSlamWinsOverNoGrandSlam", 0, 1, 1, 13, {520, 720}, {510, 710}, {440, 640}},
        OptionCase{"noGrandSlam13", 0, 0, 1, 13, {1020, 1470}, {1010, 1460}, {940, 1390}},
        OptionCase{"noGrandSlamKeepsSmallSlam", 0, 0, 1, 12, {990, 1440}, {980, 1430}, {920, 1370}}),
    [](const testing::TestParamInfo<OptionCase>& i) { return std::string(i.param.name); });

// Doubled undertricks: not vulnerable 100, then 200 each for the second and third, then 300 each,
// so four down is 100 + 200 + 200 + 300 = 800; vulnerable 200, then 300 each.
TEST(SacrificePenalty, DoubledUndertricks) {
  const int notVul[] = {100, 300, 500, 800, 1100, 1400};
  const int vul[] = {200, 500, 800, 1100, 1400, 1700};
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(SacrificePenalty(n, false), notVul[n - 1]) << n;
    EXPECT_EQ(SacrificePenalty(n, true), vul[n - 1]) << n;
  }
}

// Builds a fresh score table from s for each call and fills the pair values from the two hands'
// tricks in each denomination.
DdPairValues Pair(const uint8_t first[5], const uint8_t second[5], const DdSettings& s = DdSettings{}) {
  DdPairValues p;
  ComputePairValues(p, first, second, BuildContractScoreTable(s));
  return p;
}

TEST(PairValues, BetterDeclarerDecides) {
  //                     NT  S  H  D  C
  const uint8_t a[5] = {8, 9, 10, 6, 5};
  const uint8_t b[5] = {9, 7, 10, 11, 4};
  // The pair's tricks are the better of the two hands in each denomination: 9, 9, 10, 11, 5. The
  // most tricks are 11 in diamonds, but the best vulnerable score is 4H at 620, above 5D at 600.
  const DdPairValues p = Pair(a, b);
  EXPECT_EQ(p.bestTricks, 11);
  EXPECT_EQ(p.bestDenom, kD);
  EXPECT_EQ(p.bestSuitTricks, 11);
  EXPECT_EQ(p.ntTricks, 9);
  EXPECT_EQ(p.ntVul, 600);
  EXPECT_EQ(p.suitVul, 620);      // 4H beats 5D
  EXPECT_EQ(p.bestVul, 620);
  EXPECT_EQ(p.bestNonVul, 420);
}

TEST(PairValues, TieGoesToTheHigherRankingDenomination) {
  const uint8_t a[5] = {5, 6, 10, 6, 5};  // hearts 10
  const uint8_t b[5] = {5, 10, 4, 6, 5};  // spades 10
  // At equal tricks the higher-ranking denomination is chosen, and notrump ranks above hearts.
  EXPECT_EQ(Pair(a, b).bestDenom, kS);
  const uint8_t c[5] = {10, 6, 10, 6, 5};  // notrump and hearts 10: notrump first
  EXPECT_EQ(Pair(c, a).bestDenom, kNT);
}

TEST(PairValues, NoContractMakesScoresZeroButNotNegative) {
  const uint8_t a[5] = {3, 4, 2, 5, 6};
  const uint8_t b[5] = {2, 1, 3, 4, 5};
  // The better hand per denomination gives NT 3, S 4, H 3, D 5, C 6. Nothing makes: 6 clubs is one
  // down vulnerable (-100) and 3 notrump is four down (-400), yet the best values stop at 0.
  const DdPairValues p = Pair(a, b);
  EXPECT_EQ(p.bestVul, 0);
  EXPECT_EQ(p.bestNonVul, 0);
  EXPECT_EQ(p.ntVul, -400);
  EXPECT_EQ(p.suitVul, -100);
}

struct DepthCase {
  const char* name;
  int nsTricks;
  Denomination nsDenom;
  int ewTricks;
  Denomination ewDenom;
  int sacNS, sacEW;
};

class SacrificeDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(SacrificeDepth, Depths) {
  const DepthCase& c = GetParam();
  DdPairValues ns{}, ew{};
  ns.bestTricks = c.nsTricks;
  ns.bestDenom = c.nsDenom;
  ew.bestTricks = c.ewTricks;
  ew.bestDenom = c.ewDenom;
  // Only bestTricks and bestDenom are set; the other two fields start at -1, so a depth left
  // unwritten would show in the check.
  DdDealResult r{&ns, &ew, -1, -1};
  ComputeSacrificeDepths(r);
  EXPECT_EQ(r.sacDepthNS, c.sacNS);
  EXPECT_EQ(r.sacDepthEW, c.sacEW);
}

// The depth is how many levels the lower side must bid above its own contract to outbid the other.
// With 4H against EW's 3S, EW need 4S: depth 1. Against 3D they need 5D: depth 2. With 5C against
// NS's 2S, NS need 5S: depth 3. At equal levels the side whose denomination outranks pays nothing,
// and the other needs one level more.
INSTANTIATE_TEST_SUITE_P(
    Table, SacrificeDepth,
    testing::Values(DepthCase{"SpadesOutrankHearts", 10, kH, 9, kS, 0, 1},
                    DepthCase{"DiamondsNeedALevelMore", 10, kH, 9, kD, 0, 2},
                    DepthCase{"EastWestHigher", 8, kS, 11, kC, 3, 0},
                    DepthCase{"EastWestHigherNorthSouthLowerSuit", 8, kC, 11, kS, 4, 0},
                    DepthCase{"EqualSameDenomination", 9, kNT, 9, kNT, 0, 0},
                    DepthCase{"EqualNorthSouthOutranks", 10, kNT, 10, kH, 0, 1},
                    DepthCase{"EqualEastWestOutranks", 10, kD, 10, kS, 1, 0}),
    [](const testing::TestParamInfo<DepthCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tosk
