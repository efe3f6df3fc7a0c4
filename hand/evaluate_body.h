// The evaluation kernel's body, shared by the kernels that fill a Hand and by
// the counting of a found deal, which inlines it so that the values stay in
// registers. Internal to the evaluators and the deal counter.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hand/evaluate.h"
#include "hand/suit_tables.h"

namespace tosk::kernel {

// The largest sum of two of the four suit lengths packed as bytes of a word.
// The six pair sums are the bytes of w + rotr(w, 8) and w + rotr(w, 16) (no
// byte carries: lengths are at most 13); the maximum is taken without the
// branches that random hands would mispredict.
inline int TwoLongestSum(uint32_t w) {
  const uint32_t adjacent = w + std::rotr(w, 8), opposite = w + std::rotr(w, 16);
#if defined(__SSE2__)
  __m128i m = _mm_max_epu8(_mm_cvtsi32_si128(int(adjacent)), _mm_cvtsi32_si128(int(opposite)));
  m = _mm_max_epu8(m, _mm_srli_epi32(m, 16));
  m = _mm_max_epu8(m, _mm_srli_epi32(m, 8));
  return _mm_cvtsi128_si32(m) & 0xFF;
#else
  int best = 0;
  for (int i = 0; i < 32; i += 8)
    best = std::max({best, int(adjacent >> i & 0xFF), int(opposite >> i & 0xFF)});
  return best;
#endif
}

// Whole-hand sums of the summed table bytes, and the lengths as bytes of a word.
struct SuitTotals {
  int hcp, controls, losers, longPoints, shortAdj;
  uint32_t lengths;
};

#if defined(__SSE2__)
// Writes the per-suit arrays: the four 16-byte entries (one per suit) are
// transposed into field-major order and widened into the record's int32[4]
// arrays; all twelve, or (kAllFields false) the four of the last group, which
// hold the lengths, HCP and top points. The byte-wise sum of the entries gives
// the totals.
template <bool kAllFields, class Record>
inline SuitTotals SpreadSuits(Record& h, const SuitShapeEntry* const (&e)[kSuits]) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[0]));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[1]));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[2]));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[3]));
  const __m128i sum = _mm_add_epi8(_mm_add_epi8(a, b), _mm_add_epi8(c, d));
  const __m128i ab1 = _mm_unpackhi_epi8(a, b), cd1 = _mm_unpackhi_epi8(c, d);
  // Four fields per register, each a 32-bit lane of four suit bytes.
  const __m128i g2 = _mm_unpacklo_epi16(ab1, cd1);  // secondRound, length, hcp, topPoints
  const __m128i zero = _mm_setzero_si128();
  // f0 may be null: a field the record does not take.
  auto widen = [&](__m128i g, int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3) {
    const __m128i lo = _mm_unpacklo_epi8(g, zero), hi = _mm_unpackhi_epi8(g, zero);
    if (f0) _mm_storeu_si128(reinterpret_cast<__m128i*>(f0), _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f1), _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f2), _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f3), _mm_unpackhi_epi16(hi, zero));
  };
  int32_t* secondRound = nullptr;
  if constexpr (kAllFields) {
    const __m128i ab0 = _mm_unpacklo_epi8(a, b), cd0 = _mm_unpacklo_epi8(c, d);
    const __m128i g0 = _mm_unpacklo_epi16(ab0, cd0);  // topTwo .. topFive
    const __m128i g1 = _mm_unpackhi_epi16(ab0, cd0);  // stopA, stopB, stopC, firstRound
    widen(g0, h.topTwoCount, h.topThreeCount, h.topFourCount, h.topFiveCount);
    widen(g1, h.stopA, h.stopB, h.stopC, h.firstRoundControl);
    secondRound = h.secondRoundControl;
  }
  widen(g2, secondRound, h.suitLength, h.suitHcp, h.suitTopPoints);
  const int w5 = _mm_extract_epi16(sum, 5), w6 = _mm_extract_epi16(sum, 6),
            w7 = _mm_extract_epi16(sum, 7);
  return SuitTotals{w5 & 0xFF, w6 & 0xFF, w6 >> 8, w7 & 0xFF, w7 >> 8,
                    uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(g2, 1)))};
}
#else
template <bool kAllFields, class Record>
inline SuitTotals SpreadSuits(Record& h, const SuitShapeEntry* const (&e)[kSuits]) {
  SuitTotals t{};
  for (int s = 0; s < kSuits; ++s) {
    const SuitShapeEntry x = *e[s];
    if constexpr (kAllFields) {
      h.topTwoCount[s] = x.topTwo;
      h.topThreeCount[s] = x.topThree;
      h.topFourCount[s] = x.topFour;
      h.topFiveCount[s] = x.topFive;
      h.stopA[s] = x.stopA;
      h.stopB[s] = x.stopB;
      h.stopC[s] = x.stopC;
      h.firstRoundControl[s] = x.firstRound;
      h.secondRoundControl[s] = x.secondRound;
    }
    h.suitLength[s] = x.length;
    h.suitHcp[s] = x.hcp;
    h.suitTopPoints[s] = x.topPoints;
    t.hcp += x.hcp;
    t.controls += x.controls;
    t.losers += x.losers;
    t.longPoints += x.longPoints;
    t.shortAdj += x.shortAdj;
    t.lengths |= uint32_t(x.length) << (8 * s);
  }
  return t;
}
#endif

// p percent of a value of a suit table's sums (at least 0, below 2^12), truncated
// toward zero. The settings pages keep p in 10..500, so 32 bits suffice for any p
// below 2^19; a larger or negative p takes the wide path.
inline int Percent(int value, int32_t p) {
  if (uint32_t(p) < (1u << 19)) return int(uint32_t(value) * uint32_t(p) / 100u);
  return int(int64_t(value) * p / 100);
}

// The body of the kernels: the metrics of four suit masks (suit s in bits
// 16 s .. 16 s + 12; higher bits of a lane are ignored) written into a Hand, every
// field (kAllFields) or the counted ones, or into CountedValues (the counted
// ones). shortValues: void, singleton and doubleton values.
template <bool kAllFields, class Record>
[[gnu::always_inline]] inline void EvaluateSuitMasksBody(Record& h, uint64_t masks,
                                                         const int32_t* shortValues,
                                                         const EvalSettings& settings) {
  masks &= 0x1FFF1FFF1FFF1FFFull;  // bits past the two (a bad file) are no cards
  const uint32_t m0 = uint32_t(masks) & 0xFFFF, m1 = uint32_t(masks >> 16) & 0xFFFF,
                 m2 = uint32_t(masks >> 32) & 0xFFFF, m3 = uint32_t(masks >> 48);
  const uint32_t shape0 = kSuitShapeOfMask[m0], shape1 = kSuitShapeOfMask[m1],
                 shape2 = kSuitShapeOfMask[m2], shape3 = kSuitShapeOfMask[m3];
  const SuitShapeEntry* const e[kSuits] = {&kSuitShape[shape0], &kSuitShape[shape1],
                                           &kSuitShape[shape2], &kSuitShape[shape3]};
  const uint32_t shortWord =
      kSuitShort[shape0] + kSuitShort[shape1] + kSuitShort[shape2] + kSuitShort[shape3];
  const uint8_t* special = kSuitSpecial[SpecialFamily(settings.evalMethod)].data();
  const int sp0 = special[m0 & 0x7F], sp1 = special[m1 & 0x7F], sp2 = special[m2 & 0x7F],
            sp3 = special[m3 & 0x7F];
  const int shortPoints = int(shortWord & 0xFF) * shortValues[0] +
                          int(shortWord >> 8 & 0xFF) * shortValues[1] +
                          int(shortWord >> 16 & 0xFF) * shortValues[2] - int(shortWord >> 24);

  const SuitTotals t = SpreadSuits<kAllFields>(h, e);

  h.suitSpecialPoints[0] = sp0;
  h.suitSpecialPoints[1] = sp1;
  h.suitSpecialPoints[2] = sp2;
  h.suitSpecialPoints[3] = sp3;
  if constexpr (kAllFields) {
    std::memset(h.suitsOfLength, 0, sizeof h.suitsOfLength);
    h.suitsOfLength[t.lengths & 0xFF] += 1;
    h.suitsOfLength[t.lengths >> 8 & 0xFF] += 1;
    h.suitsOfLength[t.lengths >> 16 & 0xFF] += 1;
    h.suitsOfLength[t.lengths >> 24] += 1;
    h.twoLongestSum = TwoLongestSum(t.lengths);
  }

  const int specialSum = sp0 + sp1 + sp2 + sp3;
  h.hcp = t.hcp;
  h.controls = t.controls;
  h.losingTricks = t.losers;
  h.longSuitPoints = t.longPoints;
  h.shortSuitPoints = shortPoints;
  h.hcl = t.hcp + t.longPoints;
  h.totalPoints = t.hcp + t.longPoints + shortPoints;
  h.specialPoints = specialSum;
  h.specialWithAdj = Percent(specialSum, settings.specialAdjPercent);
  h.longSuitAdj = Percent(10 * t.longPoints, settings.longSuitAdjPercent);
  h.shortSuitAdj = Percent(t.shortAdj, settings.shortSuitAdjPercent);
  h.spl = h.specialWithAdj + h.longSuitAdj;
  h.spls = h.spl + h.shortSuitAdj;
}

}  // namespace tosk::kernel
