// How a hand or partnership is counted into the histograms, for AddHand and
// AddPartnership and for the counting of found deals, which inlines it. Internal
// to the accumulators.
#pragma once
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "report/accumulator_record.h"

namespace tosk::counting {

// Index of a metric value in a histogram of `printed` buckets plus the overflow slot.
constexpr int Slot(int32_t value, int printed) {
  return uint32_t(value) < uint32_t(printed) ? value : printed;
}
// Tenths to the nearest point, halves up; below zero the division truncates
// toward zero as it always has. Points are almost never negative: the unsigned
// division there is the cheap one.
constexpr int Rounded(int32_t tenths) {
  return tenths >= 0 ? int((uint32_t(tenths) + 5u) / 10u) : (tenths + 5) / 10;
}

// times: how many records of these values to count (a double-dummy record's
// partnership serves two orientations alike).
template <size_t N>
inline void Count(int32_t (&hist)[N], int32_t value, int32_t times = 1) {
  hist[Slot(value, int(N) - 1)] += times;
}

// Slot(Rounded(tenths), kPrinted) as one look-up: the table spans the tenths
// that round into a printed bucket (halves up, and -14..-1 to 0 by the
// truncating division), with a margin; its last entry, the overflow slot, takes
// every other value.
template <int kPrinted>
struct RoundedSlots {
  static constexpr int kLowest = -16;
  static constexpr int kSpan = 10 * kPrinted - kLowest;
  static constexpr std::array<uint8_t, kSpan + 1> kSlot = [] {
    std::array<uint8_t, kSpan + 1> slot{};
    for (int i = 0; i <= kSpan; ++i) slot[i] = uint8_t(i < kSpan ? Slot(Rounded(i + kLowest), kPrinted) : kPrinted);
    return slot;
  }();
  static_assert(kPrinted < 256);
};

template <size_t N>
inline void CountRounded(int32_t (&hist)[N], int32_t tenths, int32_t times = 1) {
  using Table = RoundedSlots<int(N) - 1>;
  const uint32_t i = std::min(uint32_t(tenths) - uint32_t(Table::kLowest), uint32_t(Table::kSpan));
  hist[Table::kSlot[i]] += times;
}

// Counts a value known to index the histogram (a hand evaluated from 13-bit
// suit masks, which the record's reader checked).
template <size_t N>
inline void CountInRange(int32_t (&hist)[N], uint32_t value, int32_t times = 1) {
  assert(value < N);
  hist[value] += times;
}

// What four suit masks of 13 bits bound, whatever cards they hold: suit HCP
// 0..10, suit lengths 0..13, HCP 0..40, controls and losers 0..12.
// A partnership of two such hands: HCP 0..40, losers 0..24, controls 0..12.
static_assert(kSuitHcpPrinted > 10 && kSuitLengthPrinted > 13 && kPairHcpPrinted > 40 &&
              kControlsPrinted > 12 && kPairLosersPrinted > 24);

// The histograms a seat and a partnership share. Record: a Hand, or
// CountedValues (the same field names). kMaskBounded: a hand evaluated from
// its suit masks, whose mask-bounded values need no range check.
template <bool kMaskBounded = false, class Record>
inline void AddCommon(StatsAccumulator& acc, const Record& h, int32_t times = 1) {
  if constexpr (kMaskBounded) {
    for (int s = 0; s < 4; ++s) {
      CountInRange(acc.suitHcp[s], uint32_t(h.suitHcp[s]), times);
      CountInRange(acc.suitLength[s], uint32_t(h.suitLength[s]), times);
    }
    CountInRange(acc.hcp, uint32_t(h.hcp), times);
    CountInRange(acc.losingTricks, uint32_t(h.losingTricks), times);
    CountInRange(acc.controls, uint32_t(h.controls), times);
  } else {
    for (int s = 0; s < 4; ++s) {
      Count(acc.suitHcp[s], h.suitHcp[s], times);
      Count(acc.suitLength[s], h.suitLength[s], times);
    }
    Count(acc.hcp, h.hcp, times);
    Count(acc.losingTricks, h.losingTricks, times);
    Count(acc.controls, h.controls, times);
  }
  Count(acc.longSuitPoints, h.longSuitPoints, times);
  Count(acc.shortSuitPoints, h.shortSuitPoints, times);
  Count(acc.hcl, h.hcl, times);
  Count(acc.totalPoints, h.totalPoints, times);
  CountRounded(acc.special[kSpecialPoints], h.specialPoints, times);
  CountRounded(acc.special[kSpecialWithAdj], h.specialWithAdj, times);
  CountRounded(acc.special[kSpl], h.spl, times);
  CountRounded(acc.special[kSpls], h.spls, times);
}

template <bool kMaskBounded = false, class Record>
inline void AddHandValues(StatsAccumulator& acc, const Record& hand) {
  AddCommon<kMaskBounded>(acc, hand);
  if constexpr (kMaskBounded)
    ++acc.pattern[PatternBucketOf13Cards(hand.suitLength)];
  else
    ++acc.pattern[PatternBucket(hand.suitLength)];
}

// The longest and the shortest of four suit lengths, without the branches a
// compiler may give std::max, which random deals would mispredict. Lengths beyond
// 16 bits saturate, which leaves them out of range as they were.
inline void LongestAndShortest(const int32_t len[4], int& longest, int& shortest) {
#if defined(__SSE2__)
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(len));
  v = _mm_packs_epi32(v, v);  // int16 lanes 0..3
  const __m128i swapped = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  __m128i most = _mm_max_epi16(v, swapped), least = _mm_min_epi16(v, swapped);
  most = _mm_max_epi16(most, _mm_shufflelo_epi16(most, _MM_SHUFFLE(1, 0, 3, 2)));
  least = _mm_min_epi16(least, _mm_shufflelo_epi16(least, _MM_SHUFFLE(1, 0, 3, 2)));
  longest = int16_t(_mm_cvtsi128_si32(most));
  shortest = int16_t(_mm_cvtsi128_si32(least));
#else
  longest = std::max(std::max(len[0], len[1]), std::max(len[2], len[3]));
  shortest = std::min(std::min(len[0], len[1]), std::min(len[2], len[3]));
#endif
}

// kMaskBounded: a partnership of two hands evaluated from their suit masks.
template <bool kMaskBounded = false, class Record>
inline void AddPartnershipValues(StatsAccumulator& acc, const Record& pair, int32_t times = 1) {
  AddCommon<kMaskBounded>(acc, pair, times);
  Count(acc.fitStrain, pair.fitStrain, times);
  Count(acc.ddStrain, pair.ddStrain, times);
  CountRounded(acc.longSuitAdj, pair.longSuitAdj, times);
  CountRounded(acc.shortSuitAdj, pair.shortSuitAdj, times);
  int longest, shortest;
  LongestAndShortest(pair.suitLength, longest, shortest);
  // Added without a branch: whether a partnership has a fit of 8 is a coin toss.
  acc.losingTricksFit[Slot(pair.losingTricks, kPairLosersPrinted)] += (longest >= 8) * times;
  const bool inRange = longest >= 7 && longest <= 13 && shortest >= 0 && shortest <= 6;
  acc.totalTricks[inRange ? (longest - 7) * 7 + (6 - shortest) : kTotalTrickBuckets] += times;
}

}  // namespace tosk::counting
