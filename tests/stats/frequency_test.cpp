// Unconditioned deals must follow the exact probabilities of bridge hands.
#include <gtest/gtest.h>

#include <cmath>

#include "stats/stats_tally.h"
#include "stats_test_util.h"

namespace tosk {
namespace {

// Passes when the observed frequency count/total lies within five binomial standard errors
// sqrt(p(1-p)/total) of p. For example, p = 0.2155 over 200000 deals gives se ≈ 0.00092, so the
// tolerance is about ±0.0046.
void ExpectNear(int64_t count, int64_t total, double p, const char* what) {
  const double se = std::sqrt(p * (1 - p) / double(total));
  const double observed = double(count) / double(total);
  EXPECT_LT(std::fabs(observed - p), 5 * se) << what << ": " << observed << " expected " << p;
}

// Linear search of kPatternLabels that returns the bucket holding the label, or -1 when no bucket
// has it.
int PatternIndex(int label) {
  for (int i = 0; i < kPatternBuckets; ++i)
    if (kPatternLabels[i] == label) return i;
  return -1;
}

// Prepares the presets, then deals every iteration of s.run.firstHandCount through DealBlocks,
// keeping 48 deals. It checks that all 48 came back and that progress reached the full count.
StatsTally Deal(const SettingsSet& s, uint64_t seed) {
  DealerPresets presets;
  PrepareRun(s, presets);
  RunControl control;
  StatsRunOptions options;
  options.seed = seed;
  options.threads = 2;
  StatsTally tally;
  std::vector<DealCards> deals;
  DealBlocks(s, presets, options, control, 48, tally, deals);
  EXPECT_EQ(deals.size(), 48u);
  EXPECT_EQ(control.progressDone, s.run.firstHandCount);
  return tally;
}

TEST(Frequencies, UnconditionedPatternsAndHcp) {
  SettingsSet s;
  s.run.firstHandCount = 200000;
  const StatsTally t = Deal(s, 2024);
  ASSERT_EQ(t.dealsFound, 200000);
  for (int seat = 0; seat < kSeats; ++seat) {
    const StatsAccumulator& a = t.seat[seat];
    ExpectNear(a.pattern[PatternIndex(4432)], t.dealsFound, 0.2155, "4432");
    ExpectNear(a.pattern[PatternIndex(5332)], t.dealsFound, 0.1552, "5332");
    // Each seat is checked against the same single-hand probabilities, because with no conditions
    // no seat's distribution is skewed.
    ExpectNear(a.hcp[10], t.dealsFound, 0.0941, "10 HCP");
  }
  // North's HCP over all tried hands is divided by the number of tries, not by deals found.
  ExpectNear(t.northTriedHcp[10], t.firstHandTries, 0.0941, "North tried 10 HCP");
}

TEST(Frequencies, FifteenToSeventeenBalanced) {
  SettingsSet s;
  s.run.firstHandCount = 200000;
  // With one try per iteration, the share of iterations North does not fail is directly the chance
  // that a single hand meets the condition, 0.04866.
  s.run.triesPerFirstHand = 1;
  MainPage& north = s.seats[kNorth].main;
  north.includeBoxes[0][0] = 160;
  north.hcpMin[0] = 15;
  north.hcpMax[0] = 17;
  s.seats[kNorth].second.mode = kRejectRest;
  const StatsTally t = Deal(s, 7);
  ExpectNear(t.iterations - t.failed[0], t.iterations, 0.04866, "15-17 balanced");
  // North is the only seat with a condition, so every iteration North passes becomes a deal.
  EXPECT_EQ(t.dealsFound, t.iterations - t.failed[0]);
  const StatsAccumulator& n = t.seat[kNorth];
  // Each accepted North hand has 15 to 17 HCP and one of the three listed patterns, so these
  // buckets add up to the deal count.
  EXPECT_EQ(n.hcp[15] + n.hcp[16] + n.hcp[17], t.dealsFound);
  EXPECT_EQ(n.pattern[PatternIndex(4333)] + n.pattern[PatternIndex(4432)] + n.pattern[PatternIndex(5332)],
            t.dealsFound);
}

}  // namespace
}  // namespace tosk
