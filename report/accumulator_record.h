// The statistics accumulator record: one histogram per hand metric. A seat and a
// partnership share the layout; each fills and prints its own part.
#pragma once
#include <array>
#include <cstdint>

#include "hand/pattern_bucket.h"

namespace tosk {

// Printed buckets are 0 .. kXxxPrinted-1 (the larger of the seat and partnership
// ranges). Every histogram has one more slot, the overflow slot, which takes every
// value that is out of range (negative or too large): it is never printed and never
// enters a block's totals, percentages, averages or variance. The seat blocks print
// fewer buckets than the partnership blocks; seat values between the two ranges
// land in buckets the seat report does not print and are kept out the same way.
constexpr int kSuitHcpPrinted = 11;      // 0..10
constexpr int kSuitLengthPrinted = 14;   // 0..13
constexpr int kSeatHcpPrinted = 38, kPairHcpPrinted = 41;
// The "1st hand" and "2nd hand HCP statistic" blocks of both runs print HCP
// 0..35 (their total sum and percentages count every hand tried).
constexpr int kTriedHcpPrinted = 36;
constexpr int kSeatLongPrinted = 16, kPairLongPrinted = 20;
constexpr int kSeatShortPrinted = 10, kPairShortPrinted = 24;
constexpr int kSeatHclPrinted = 40, kPairHclPrinted = 48;
constexpr int kSeatTotalPrinted = 40, kPairTotalPrinted = 56;
constexpr int kSeatSpecialPrinted = 48, kPairSpecialPrinted = 56;
constexpr int kSeatLosersPrinted = 13, kPairLosersPrinted = 25;
constexpr int kControlsPrinted = 13;
constexpr int kStrainBuckets = 5;
constexpr int kPairAdjPrinted = 24;      // special long / short suit points 0..23
constexpr int kTotalTrickBuckets = 49;

// Labels of the total-trick buckets ("LS"): the partnership's longest suit, then
// the opponents' longest in the same suit count (13 - its shortest), 7..13 each.
inline constexpr std::array<int, kTotalTrickBuckets> kTotalTrickLabels = [] {
  std::array<int, kTotalTrickBuckets> label{};
  for (int longest = 7; longest <= 13; ++longest)
    for (int opponents = 7; opponents <= 13; ++opponents)
      label[(longest - 7) * 7 + (opponents - 7)] = longest * (opponents >= 10 ? 100 : 10) + opponents;
  return label;
}();

// The special-point family, held in tenths and counted to the nearest point.
enum SpecialKind : int { kSpecialPoints = 0, kSpecialWithAdj = 1, kSpl = 2, kSpls = 3 };

struct StatsAccumulator {
  int32_t suitHcp[4][kSuitHcpPrinted + 1];
  int32_t suitLength[4][kSuitLengthPrinted + 1];
  int32_t hcp[kPairHcpPrinted + 1];
  int32_t longSuitPoints[kPairLongPrinted + 1];
  int32_t shortSuitPoints[kPairShortPrinted + 1];
  int32_t hcl[kPairHclPrinted + 1];
  int32_t totalPoints[kPairTotalPrinted + 1];
  int32_t special[4][kPairSpecialPrinted + 1];  // SpecialKind
  int32_t losingTricks[kPairLosersPrinted + 1];
  int32_t controls[kControlsPrinted + 1];
  // Seat only.
  int32_t pattern[kPatternBuckets + 1];
  // Partnership only.
  int32_t fitStrain[kStrainBuckets + 1];
  int32_t ddStrain[kStrainBuckets + 1];
  int32_t longSuitAdj[kPairAdjPrinted + 1];
  int32_t shortSuitAdj[kPairAdjPrinted + 1];
  int32_t losingTricksFit[kPairLosersPrinted + 1];
  int32_t totalTricks[kTotalTrickBuckets + 1];
};

}  // namespace tosk
