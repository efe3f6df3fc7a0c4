// The hand patterns of the pattern histogram and the bucket of a hand's four suit
// lengths, by one lookup in a table the compiler builds.
#pragma once
#include <array>
#include <cassert>
#include <cstdint>

namespace tosk {

constexpr int kPatternBuckets = 39;

// Bucket labels of the pattern histogram (4432 ... 13000), the order of condition
// numbers 100..138. A label is the four lengths written one after another,
// longest first; only the first can have two digits.
inline constexpr int kPatternLabels[kPatternBuckets] = {
    4432, 5332, 5431, 5422, 4333, 6322, 6421, 6331, 5521, 4441,  7321,  6430,  5440,
    5530, 6511, 6520, 7222, 7411, 7420, 7330, 8221, 8311, 8320,  7510,  6610,  8410,
    9211, 9310, 9220, 7600, 8500, 10210, 9400, 10111, 10300, 11110, 11200, 12100, 13000};

namespace pattern_detail {

constexpr int LabelOf(int a, int b, int c, int d) {
  int len[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i)  // longest first
    for (int j = i + 1; j < 4; ++j)
      if (len[j] > len[i]) {
        const int t = len[i];
        len[i] = len[j];
        len[j] = t;
      }
  return len[0] * 1000 + len[1] * 100 + len[2] * 10 + len[3];
}

// Bucket by the first three lengths in suit order (the fourth is 13 minus their
// sum); kPatternBuckets where they sum past 13.
constexpr std::array<int8_t, 14 * 14 * 14> MakeBuckets() {
  std::array<int8_t, 14 * 14 * 14> bucket{};
  for (int a = 0; a < 14; ++a)
    for (int b = 0; b < 14; ++b)
      for (int c = 0; c < 14; ++c) {
        int8_t found = kPatternBuckets;
        if (a + b + c <= 13) {
          const int label = LabelOf(a, b, c, 13 - a - b - c);
          for (int i = 0; i < kPatternBuckets; ++i)
            if (kPatternLabels[i] == label) found = int8_t(i);
        }
        bucket[(a * 14 + b) * 14 + c] = found;
      }
  return bucket;
}

inline constexpr std::array<int8_t, 14 * 14 * 14> kBuckets = MakeBuckets();

}  // namespace pattern_detail

// Pattern bucket of four suit lengths (any order summing to 13), or kPatternBuckets
// when they are not a 13-card pattern.
inline int PatternBucket(const int32_t suitLength[4]) {
  const uint32_t a = uint32_t(suitLength[0]), b = uint32_t(suitLength[1]),
                 c = uint32_t(suitLength[2]), d = uint32_t(suitLength[3]);
  // Lengths of 0..13 have an OR of 13 or less; a negative one or one past 13 has not.
  if ((a | b | c | d) > 13 || a + b + c + d != 13) return kPatternBuckets;
  return pattern_detail::kBuckets[(a * 14 + b) * 14 + c];
}

// The bucket of a hand known to hold 13 cards (evaluated from the suit masks of
// a checked record): no check needed.
inline int PatternBucketOf13Cards(const int32_t suitLength[4]) {
  assert(suitLength[0] + suitLength[1] + suitLength[2] + suitLength[3] == 13);
  return pattern_detail::kBuckets[(suitLength[0] * 14 + suitLength[1]) * 14 + suitLength[2]];
}

}  // namespace tosk
