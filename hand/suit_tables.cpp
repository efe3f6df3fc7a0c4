/*
 * Builds the per-suit tables declared in suit_tables.h while compiling. ApplyRules scores one suit
 * from its length and its A K Q J T bits. MakeShapes and MakeShortWords run it over every possible
 * (length, top) pair, keeping its entry and its short-suit word. MakeShapeOfMask maps each 13-bit
 * mask to its table index, and MakeSpecial sums each family's rank values over every seven-card
 * top mask.
 */
#include "hand/suit_tables.h"

namespace tosk {
namespace {

// Carries the short-suit word beside the entry, so one pass of the rules fills both tables.
struct SuitRules {
  SuitShapeEntry entry;
  uint32_t shortWord;
};

// The card-by-card rules for one suit. Every rule of the evaluation depends on
// one suit's length and honours only, so the hand's totals are sums of these.
constexpr SuitRules ApplyRules(int len, uint32_t top) {
  SuitShapeEntry e{};
  uint32_t shortWord = 0;
  // Each is 0 or 1, read from bits 0..4 of top: ace, king, queen, jack, ten.
  const int a = top & 1, k = top >> 1 & 1, q = top >> 2 & 1, j = top >> 3 & 1, t = top >> 4 & 1;
  const int hcp = 4 * a + 3 * k + 2 * q + j;
  const int points = 4 * a + 3 * k + 2 * q;  // the jack is not a top point
  // The ace (4) and queen (2) are even, so an odd sum means the king is held; e.g. K Q gives 5.
  const bool king = points % 2 == 1;         // 3, 5, 7 or 9

  e.length = uint8_t(len);
  e.hcp = uint8_t(hcp);
  e.topPoints = uint8_t(points);
  e.topTwo = uint8_t(a + k);
  e.topThree = uint8_t(a + k + q);
  e.topFour = uint8_t(a + k + q + j);
  e.topFive = uint8_t(a + k + q + j + t);
  e.controls = uint8_t(2 * a + k);
  e.stopA = e.stopB = e.stopC = e.firstRound = uint8_t(a);
  // E.g. a six-card suit gives 2 long points.
  if (len >= 5) e.longPoints = uint8_t(len - 4);

  if (len == 0) {
    e.shortAdj = 30;
    shortWord = ShortWord(1, 0, 0, 0);
    e.firstRound = e.secondRound = 1;
  } else if (len == 1) {
    e.secondRound = 1;
    // A singleton ace or a singleton below the jack earns 20 tenths.
    if (hcp == 4 || hcp == 0) {
      e.shortAdj = 20;
      shortWord = ShortWord(0, 1, 0, 0);
    } else if (hcp == 2) {
      // A singleton queen counts as a singleton with 2 points taken off, but earns no shortAdj.
      shortWord = ShortWord(0, 1, 0, 2);
    } else if (hcp == 1) {
      e.shortAdj = 10;
      shortWord = ShortWord(0, 1, 0, 1);
    }  // a singleton king earns nothing
    e.losers = a ? 0 : 1;
  } else if (len == 2) {
    if (king) e.stopA = e.stopB = e.stopC = e.secondRound = 1;
    // Only Qx, Jx and QJ earn nothing: they hold an honour but neither ace nor king.
    if (points > 2 || hcp == 0) {
      e.shortAdj = 10;
      shortWord = ShortWord(0, 0, 1, 0);
    }
    // E.g. Qx (2 points) has 2 losers, Kx (3) or AQ (6) has 1, and AK (7) has none.
    e.losers = points < 3 ? 2 : points <= 6 ? 1 : 0;
  } else {
    if (king) e.secondRound = 1;
    if (len >= 4) {
      e.stopC = 1;
      if (hcp >= 1) e.stopB = 1;
    }
    // Without ace, king or queen the suit has 3 losers; e.g. Kxx (3 points) has 2, and KQx (5) has
    // 1.
    if (points < 2) {
      e.losers = 3;
    } else {
      e.stopA = 1;
      if (len == 3) e.stopB = e.stopC = 1;
      e.losers = points < 5 ? 2 : 1;
    }
  }
  return SuitRules{e, shortWord};
}

constexpr int CountBits(uint32_t x) {
  int n = 0;
  // Each pass clears the lowest set bit, so the loop runs once per card held.
  for (; x; x &= x - 1) ++n;
  return n;
}

// A length shorter than its top cards, or longer than they and the eight
// small cards allow, never occurs; those slots stay zero.
constexpr bool Possible(int len, uint32_t top) {
  // E.g. a top of A K Q (3 bits) allows lengths 3..11.
  return len >= CountBits(top) && len <= CountBits(top) + 8;
}

constexpr std::array<SuitShapeEntry, kSuitShapeCount> MakeShapes() {
  std::array<SuitShapeEntry, kSuitShapeCount> t{};
  for (int len = 0; len <= 13; ++len)
    for (uint32_t top = 0; top < 32; ++top)
      if (Possible(len, top)) t[SuitShape(len, top)] = ApplyRules(len, top).entry;
  return t;
}

constexpr std::array<uint32_t, kSuitShapeCount> MakeShortWords() {
  std::array<uint32_t, kSuitShapeCount> t{};
  for (int len = 0; len <= 13; ++len)
    for (uint32_t top = 0; top < 32; ++top)
      if (Possible(len, top)) t[SuitShape(len, top)] = ApplyRules(len, top).shortWord;
  return t;
}

constexpr std::array<uint16_t, kSuitMaskBits + 1> MakeShapeOfMask() {
  std::array<uint16_t, kSuitMaskBits + 1> t{};
  // SuitShape keeps only bits 0..4, so masks that differ only in cards below the ten share an
  // index.
  for (uint32_t m = 0; m <= kSuitMaskBits; ++m) t[m] = uint16_t(SuitShape(CountBits(m), m));
  return t;
}

constexpr std::array<std::array<uint8_t, 128>, kSpecialFamilies> MakeSpecial() {
  std::array<std::array<uint8_t, 128>, kSpecialFamilies> t{};
  for (int f = 0; f < kSpecialFamilies; ++f)
    for (uint32_t m = 0; m < 128; ++m) {
      int sum = 0;
      for (int r = 0; r < 7; ++r)
        if (m >> r & 1) sum += kSpecialRankValue[f][r];
      t[f][m] = uint8_t(sum);
    }
  return t;
}

}  // namespace

alignas(64) constexpr std::array<uint16_t, kSuitMaskBits + 1> kSuitShapeOfMask = MakeShapeOfMask();
alignas(64) constexpr std::array<SuitShapeEntry, kSuitShapeCount> kSuitShape = MakeShapes();
alignas(64) constexpr std::array<uint32_t, kSuitShapeCount> kSuitShort = MakeShortWords();
alignas(64) constexpr std::array<std::array<uint8_t, 128>, kSpecialFamilies> kSuitSpecial = MakeSpecial();

}  // namespace tosk
