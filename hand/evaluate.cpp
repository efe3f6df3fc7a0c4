// EvaluateHand: both representations reduce to four suit masks and share the
// per-suit tables, so a hand gives the same metrics in either form.
#include "hand/evaluate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hand/suit_tables.h"

namespace tosk {
namespace {

// Lengths of four 13-bit suit masks packed in 16-bit lanes, in the same lanes.
inline uint64_t LaneLengths(uint64_t m) {
  uint64_t x = m - (m >> 1 & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + (x >> 2 & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return (x + (x >> 8)) & 0x001F001F001F001Full;
}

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
// Writes the twelve per-suit arrays: the four 16-byte entries (one per suit)
// are transposed into field-major order and widened into the record's int32[4]
// arrays. The byte-wise sum of the entries gives the totals.
inline SuitTotals SpreadSuits(Hand& h, const SuitShapeEntry* const (&e)[kSuits]) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[0]));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[1]));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[2]));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e[3]));
  const __m128i sum = _mm_add_epi8(_mm_add_epi8(a, b), _mm_add_epi8(c, d));
  const __m128i ab0 = _mm_unpacklo_epi8(a, b), ab1 = _mm_unpackhi_epi8(a, b);
  const __m128i cd0 = _mm_unpacklo_epi8(c, d), cd1 = _mm_unpackhi_epi8(c, d);
  // Four fields per register, each a 32-bit lane of four suit bytes.
  const __m128i g0 = _mm_unpacklo_epi16(ab0, cd0);  // topTwo .. topFive
  const __m128i g1 = _mm_unpackhi_epi16(ab0, cd0);  // stopA, stopB, stopC, firstRound
  const __m128i g2 = _mm_unpacklo_epi16(ab1, cd1);  // secondRound, length, hcp, topPoints
  const __m128i zero = _mm_setzero_si128();
  auto widen = [&](__m128i g, int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3) {
    const __m128i lo = _mm_unpacklo_epi8(g, zero), hi = _mm_unpackhi_epi8(g, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f0), _mm_unpacklo_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f1), _mm_unpackhi_epi16(lo, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f2), _mm_unpacklo_epi16(hi, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(f3), _mm_unpackhi_epi16(hi, zero));
  };
  widen(g0, h.topTwoCount, h.topThreeCount, h.topFourCount, h.topFiveCount);
  widen(g1, h.stopA, h.stopB, h.stopC, h.firstRoundControl);
  widen(g2, h.secondRoundControl, h.suitLength, h.suitHcp, h.suitTopPoints);
  const int w5 = _mm_extract_epi16(sum, 5), w6 = _mm_extract_epi16(sum, 6),
            w7 = _mm_extract_epi16(sum, 7);
  return SuitTotals{w5 & 0xFF, w6 & 0xFF, w6 >> 8, w7 & 0xFF, w7 >> 8,
                    uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(g2, 1)))};
}
#else
inline SuitTotals SpreadSuits(Hand& h, const SuitShapeEntry* const (&e)[kSuits]) {
  SuitTotals t{};
  for (int s = 0; s < kSuits; ++s) {
    const SuitShapeEntry x = *e[s];
    h.topTwoCount[s] = x.topTwo;
    h.topThreeCount[s] = x.topThree;
    h.topFourCount[s] = x.topFour;
    h.topFiveCount[s] = x.topFive;
    h.stopA[s] = x.stopA;
    h.stopB[s] = x.stopB;
    h.stopC[s] = x.stopC;
    h.firstRoundControl[s] = x.firstRound;
    h.secondRoundControl[s] = x.secondRound;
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

// Every metric of the record from the four suit masks, suit s in bits
// 16s..16s+12 of `masks`.
void EvaluatePacked(Hand& h, uint64_t masks, const EvalSettings& settings) {
  masks &= 0x1FFF1FFF1FFF1FFFull;  // bits past the two (a bad file) are no cards
  const uint64_t shapes = LaneLengths(masks) << 5 | (masks & 0x001F001F001F001Full);
  const SuitShapeEntry* const e[kSuits] = {
      &kSuitShape[shapes & 0xFFFF], &kSuitShape[shapes >> 16 & 0xFFFF],
      &kSuitShape[shapes >> 32 & 0xFFFF], &kSuitShape[shapes >> 48]};
  const uint32_t shortWord = kSuitShort[shapes & 0xFFFF] + kSuitShort[shapes >> 16 & 0xFFFF] +
                             kSuitShort[shapes >> 32 & 0xFFFF] + kSuitShort[shapes >> 48];
  const uint8_t* special = kSuitSpecial[SpecialFamily(settings.evalMethod)].data();
  const int sp0 = special[masks & 0x7F], sp1 = special[masks >> 16 & 0x7F],
            sp2 = special[masks >> 32 & 0x7F], sp3 = special[masks >> 48 & 0x7F];
  const int shortPoints = int(shortWord & 0xFF) * h.shortSuitValues[0] +
                          int(shortWord >> 8 & 0xFF) * h.shortSuitValues[1] +
                          int(shortWord >> 16 & 0xFF) * h.shortSuitValues[2] - int(shortWord >> 24);

  const SuitTotals t = SpreadSuits(h, e);

  h.suitSpecialPoints[0] = sp0;
  h.suitSpecialPoints[1] = sp1;
  h.suitSpecialPoints[2] = sp2;
  h.suitSpecialPoints[3] = sp3;
  std::memset(h.suitsOfLength, 0, sizeof h.suitsOfLength);
  h.suitsOfLength[t.lengths & 0xFF] += 1;
  h.suitsOfLength[t.lengths >> 8 & 0xFF] += 1;
  h.suitsOfLength[t.lengths >> 16 & 0xFF] += 1;
  h.suitsOfLength[t.lengths >> 24] += 1;
  h.twoLongestSum = TwoLongestSum(t.lengths);

  // Percentages truncate toward zero.
  auto percent = [](int value, int32_t p) { return int(int64_t(value) * p / 100); };
  const int specialSum = sp0 + sp1 + sp2 + sp3;
  h.hcp = t.hcp;
  h.controls = t.controls;
  h.losingTricks = t.losers;
  h.longSuitPoints = t.longPoints;
  h.shortSuitPoints = shortPoints;
  h.hcl = t.hcp + t.longPoints;
  h.totalPoints = t.hcp + t.longPoints + shortPoints;
  h.specialPoints = specialSum;
  h.specialWithAdj = percent(specialSum, settings.specialAdjPercent);
  h.longSuitAdj = percent(10 * t.longPoints, settings.longSuitAdjPercent);
  h.shortSuitAdj = percent(t.shortAdj, settings.shortSuitAdjPercent);
  h.spl = h.specialWithAdj + h.longSuitAdj;
  h.spls = h.spl + h.shortSuitAdj;
}

void EvaluateMaskForm(Hand& hand, const EvalSettings& settings) {
  const uint64_t masks = uint64_t(hand.suitMask[0]) | uint64_t(hand.suitMask[1]) << 16 |
                         uint64_t(hand.suitMask[2]) << 32 | uint64_t(hand.suitMask[3]) << 48;
  EvaluatePacked(hand, masks, settings);
}

void EvaluateCardForm(Hand& hand, const EvalSettings& settings) {
  // All four suits in one register, suit s in bits 16s..16s+15, so that the
  // loop carries no dependency through memory. Out-of-range codes from a bad
  // file land in bits that are dropped.
  uint64_t masks = 0;
  const int n = std::clamp(hand.cardCount, 0, kDeckSize);
  for (int i = 0; i < n; ++i) {
    const Card c = hand.cards[i];
    masks |= uint64_t(1) << ((unsigned(c.suit) & 3) * 16 + (unsigned(c.rank) & 15));
  }
  masks &= 0x1FFF1FFF1FFF1FFFull;
  // Keep the masks in step with the list, so either can be read afterwards.
  for (int s = 0; s < kSuits; ++s) hand.suitMask[s] = uint16_t(masks >> (16 * s));
  EvaluatePacked(hand, masks, settings);
}

}  // namespace

void EvaluateHand(Hand& hand, const EvalSettings& settings) {
  if (settings.altEvaluators)
    EvaluateMaskForm(hand, settings);
  else
    EvaluateCardForm(hand, settings);
}

void PreparePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings) {
  if (settings.altEvaluators) {
    for (int s = 0; s < kSuits; ++s) pair.suitMask[s] = first.suitMask[s] | second.suitMask[s];
    pair.cardCount = 26;
  } else {
    pair.cardCount = 0;
    AppendCards(pair, first);
    AppendCards(pair, second);
  }
  EvaluateHand(pair, settings);
  pair.longSuitPoints = first.longSuitPoints + second.longSuitPoints;
  pair.longSuitAdj = first.longSuitAdj + second.longSuitAdj;
  pair.hcl = first.hcl + second.hcl;
}

void BuildPartnership(Hand& pair, const Hand& first, const Hand& second,
                      const EvalSettings& settings) {
  PreparePair(pair, first, second, settings);
  EvaluatePair(pair, first, second, settings);
}

}  // namespace tosk
