#include <algorithm>
#include <array>
#include <cstring>

#include "report/accumulator.h"

namespace tosk {

const int kPatternLabels[kPatternBuckets] = {
    4432, 5332, 5431, 5422, 4333, 6322, 6421, 6331, 5521, 4441,  7321,  6430,  5440,
    5530, 6511, 6520, 7222, 7411, 7420, 7330, 8221, 8311, 8320,  7510,  6610,  8410,
    9211, 9310, 9220, 7600, 8500, 10210, 9400, 10111, 10300, 11110, 11200, 12100, 13000};

namespace {

// Bucket of a pattern by its three longest lengths (the fourth follows from 13).
struct PatternTable {
  std::array<int8_t, 14 * 14 * 14> bucket{};
  PatternTable() {
    bucket.fill(int8_t(kPatternBuckets));
    for (int i = 0; i < kPatternBuckets; ++i) {
      int label = kPatternLabels[i], len[4];
      // Labels are the four lengths written one after another, longest first;
      // only the first can have two digits.
      len[3] = label % 10;
      len[2] = label / 10 % 10;
      len[1] = label / 100 % 10;
      len[0] = label / 1000;
      bucket[(len[0] * 14 + len[1]) * 14 + len[2]] = int8_t(i);
    }
  }
};
const PatternTable kPatternTable;

// Index of a metric value in a histogram of `printed` buckets plus the overflow slot.
inline int Slot(int32_t value, int printed) {
  return uint32_t(value) < uint32_t(printed) ? value : printed;
}
inline int Rounded(int32_t tenths) { return (tenths + 5) / 10; }

template <size_t N>
inline void Count(int32_t (&hist)[N], int32_t value) {
  ++hist[Slot(value, int(N) - 1)];
}

// Larger first, without a branch (patterns are random, branches would mispredict).
inline void Sort2(int& a, int& b) {
  const int hi = a > b ? a : b, lo = a > b ? b : a;
  a = hi;
  b = lo;
}

void AddCommon(StatsAccumulator& acc, const Hand& h) {
  for (int s = 0; s < 4; ++s) {
    Count(acc.suitHcp[s], h.suitHcp[s]);
    Count(acc.suitLength[s], h.suitLength[s]);
  }
  Count(acc.hcp, h.hcp);
  Count(acc.longSuitPoints, h.longSuitPoints);
  Count(acc.shortSuitPoints, h.shortSuitPoints);
  Count(acc.hcl, h.hcl);
  Count(acc.totalPoints, h.totalPoints);
  Count(acc.special[kSpecialPoints], Rounded(h.specialPoints));
  Count(acc.special[kSpecialWithAdj], Rounded(h.specialWithAdj));
  Count(acc.special[kSpl], Rounded(h.spl));
  Count(acc.special[kSpls], Rounded(h.spls));
  Count(acc.losingTricks, h.losingTricks);
  Count(acc.controls, h.controls);
}

}  // namespace

int PatternBucket(const int32_t suitLength[4]) {
  int a = suitLength[0], b = suitLength[1], c = suitLength[2], d = suitLength[3];
  if (uint32_t(a) > 13 || uint32_t(b) > 13 || uint32_t(c) > 13 || uint32_t(d) > 13 ||
      a + b + c + d != 13)
    return kPatternBuckets;
  Sort2(a, b);
  Sort2(c, d);
  Sort2(a, c);
  Sort2(b, d);
  Sort2(b, c);
  return kPatternTable.bucket[(a * 14 + b) * 14 + c];
}

void ResetAccumulator(StatsAccumulator& acc) { std::memset(&acc, 0, sizeof acc); }

void AddHand(StatsAccumulator& acc, const Hand& hand) {
  AddCommon(acc, hand);
  ++acc.pattern[PatternBucket(hand.suitLength)];
}

void AddPartnership(StatsAccumulator& acc, const Hand& pair) {
  AddCommon(acc, pair);
  Count(acc.fitStrain, pair.fitStrain);
  Count(acc.ddStrain, pair.ddStrain);
  Count(acc.longSuitAdj, Rounded(pair.longSuitAdj));
  Count(acc.shortSuitAdj, Rounded(pair.shortSuitAdj));
  const int32_t* len = pair.suitLength;
  const int longest = std::max(std::max(len[0], len[1]), std::max(len[2], len[3]));
  const int shortest = std::min(std::min(len[0], len[1]), std::min(len[2], len[3]));
  // Added without a branch: whether a partnership has a fit of 8 is a coin toss.
  acc.losingTricksFit[Slot(pair.losingTricks, kPairLosersPrinted)] += longest >= 8;
  const bool inRange = longest >= 7 && longest <= 13 && shortest >= 0 && shortest <= 6;
  ++acc.totalTricks[inRange ? (longest - 7) * 7 + (6 - shortest) : kTotalTrickBuckets];
}

void MergeAccumulator(StatsAccumulator& into, const StatsAccumulator& from) {
  static_assert(sizeof(StatsAccumulator) % sizeof(int32_t) == 0);
  constexpr size_t n = sizeof(StatsAccumulator) / sizeof(int32_t);
  int32_t* a = reinterpret_cast<int32_t*>(&into);
  const int32_t* b = reinterpret_cast<const int32_t*>(&from);
  for (size_t i = 0; i < n; ++i) a[i] += b[i];
}

}  // namespace tosk
