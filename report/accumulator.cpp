#include <algorithm>
#include <array>
#include <cstring>

#include "report/accumulator.h"
#include "report/accumulator_add.h"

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

// Larger first, without a branch (patterns are random, branches would mispredict).
inline void Sort2(int& a, int& b) {
  const int hi = a > b ? a : b, lo = a > b ? b : a;
  a = hi;
  b = lo;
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

void AddHand(StatsAccumulator& acc, const Hand& hand) { counting::AddHandValues(acc, hand); }

void AddPartnership(StatsAccumulator& acc, const Hand& pair) {
  counting::AddPartnershipValues(acc, pair);
}

void MergeAccumulator(StatsAccumulator& into, const StatsAccumulator& from) {
  static_assert(sizeof(StatsAccumulator) % sizeof(int32_t) == 0);
  constexpr size_t n = sizeof(StatsAccumulator) / sizeof(int32_t);
  int32_t* a = reinterpret_cast<int32_t*>(&into);
  const int32_t* b = reinterpret_cast<const int32_t*>(&from);
  for (size_t i = 0; i < n; ++i) a[i] += b[i];
}

}  // namespace tosk
