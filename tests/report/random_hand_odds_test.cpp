#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "report/accumulator_record.h"
#include "report/random_hand_odds.h"

namespace tosk {
namespace {

// Published bridge odds of a random hand, to the digits they are usually quoted.
struct Figure {
  std::string name;
  std::function<WayCounts()> ways;
  int value;
  double percent;
  double tolerance;
};

class RandomHandFigure : public ::testing::TestWithParam<Figure> {};

TEST_P(RandomHandFigure, MatchesPublishedOdds) {
  const Figure& f = GetParam();
  const std::vector<double> p = Probabilities(f.ways());
  EXPECT_NEAR(p.at(f.value) * 100.0, f.percent, f.tolerance);
}

int Pattern(int label) {
  for (int i = 0; i < kPatternBuckets; ++i)
    if (kPatternLabels[i] == label) return i;
  return -1;
}

INSTANTIATE_TEST_SUITE_P(
    Known, RandomHandFigure,
    ::testing::Values(
        Figure{"pattern4432", PatternWays, Pattern(4432), 21.5512, 0.0001},
        Figure{"pattern5332", PatternWays, Pattern(5332), 15.5168, 0.0001},
        Figure{"pattern4333", PatternWays, Pattern(4333), 10.5361, 0.0001},
        Figure{"pattern7321", PatternWays, Pattern(7321), 1.8808, 0.0001},
        Figure{"hcp0", [] { return HcpWays(13); }, 0, 0.3639, 0.0001},
        Figure{"hcp10", [] { return HcpWays(13); }, 10, 9.4051, 0.0001},
        Figure{"hcp20", [] { return HcpWays(13); }, 20, 0.6436, 0.0001},
        Figure{"spades0", [] { return SuitLengthWays(13); }, 0, 1.2791, 0.0001},
        Figure{"spades5", [] { return SuitLengthWays(13); }, 5, 12.4692, 0.0001}),
    [](const auto& info) { return info.param.name; });

// Extremes counted by hand: the only 37-HCP hands are the twelve honours above
// the jack plus one jack; the only 13-0-0-0 hands are the four solid suits.
TEST(RandomHandOdds, CountsTheExtremeHandsExactly) {
  EXPECT_EQ(HcpWays(13).at(37), 4u);
  EXPECT_EQ(HcpWays(13).at(38), 0u);
  EXPECT_EQ(PatternWays().at(Pattern(13000)), 4u);
  EXPECT_EQ(HcpWays(26).at(40), 254186856u);  // all 16 honours and any 10 of the 36 others: choose(36, 10)
}

struct Holding {
  std::string name;
  std::function<WayCounts(int)> ways;
  double meanPerCard;  // the metric's total over the deck / 52
};

class RandomHolding : public ::testing::TestWithParam<std::tuple<Holding, int>> {};

// Every distribution accounts for every holding once, runs from 0 to the deck's
// total (the buckets the histograms print), and a random holding of n cards
// carries n/52 of the deck's total: 10 HCP a hand, 20 a partnership.
TEST_P(RandomHolding, AccountsForEveryHoldingWithTheDeckShareAsMean) {
  const auto& [holding, cards] = GetParam();
  const WayCounts ways = holding.ways(cards);
  EXPECT_EQ(ways.size(), size_t(std::lround(holding.meanPerCard * 52)) + 1);
  uint64_t total = 0;
  for (uint64_t w : ways) total += w;
  EXPECT_EQ(total, HoldingCount(cards));
  EXPECT_NEAR(Mean(Probabilities(ways)), holding.meanPerCard * cards, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    SeatAndPartnership, RandomHolding,
    ::testing::Combine(::testing::Values(Holding{"hcp", HcpWays, 40.0 / 52}, Holding{"suitHcp", SuitHcpWays, 10.0 / 52},
                                         Holding{"suitLength", SuitLengthWays, 13.0 / 52},
                                         Holding{"controls", ControlWays, 12.0 / 52}),
                       ::testing::Values(13, 26)),
    [](const auto& info) {
      return std::get<0>(info.param).name + std::to_string(std::get<1>(info.param));
    });

TEST(RandomHandOdds, PatternsCoverEveryHand) {
  uint64_t total = 0;
  for (uint64_t w : PatternWays()) total += w;
  EXPECT_EQ(total, HoldingCount(13));
}

TEST(RandomHandOdds, RejectsImpossibleCardCounts) {
  EXPECT_THROW(HcpWays(53), std::invalid_argument);
  EXPECT_THROW(HcpWays(-1), std::invalid_argument);
}

}  // namespace
}  // namespace tosk
