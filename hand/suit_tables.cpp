#include "hand/suit_tables.h"

#include <array>

namespace tosk {

namespace {

// The card-by-card rules restricted to one suit. Every rule of the evaluation
// depends on one suit's length and honours only, so the totals are sums of these.
constexpr SuitEntry MakeEntry(uint32_t mask) {
  SuitEntry e{};
  const int a = mask & 1, k = mask >> 1 & 1, q = mask >> 2 & 1, j = mask >> 3 & 1, t = mask >> 4 & 1;
  int len = 0;
  for (int r = 0; r < 13; ++r) len += mask >> r & 1;
  const int hcp = 4 * a + 3 * k + 2 * q + j;
  const int top = 4 * a + 3 * k + 2 * q;  // the jack is not a top point
  const bool king = top % 2 == 1;         // 3, 5, 7 or 9

  e.length = uint8_t(len);
  e.hcp = uint8_t(hcp);
  e.topPoints = uint8_t(top);
  e.topTwo = uint8_t(a + k);
  e.topThree = uint8_t(a + k + q);
  e.topFour = uint8_t(a + k + q + j);
  e.topFive = uint8_t(a + k + q + j + t);
  e.controls = uint8_t(2 * a + k);
  e.stopA = e.stopB = e.stopC = e.firstRound = uint8_t(a);
  for (int f = 0; f < kSpecialFamilies; ++f) {
    int sp = 0;
    for (int r = 0; r < 13; ++r)
      if (mask >> r & 1) sp += kSpecialRankValue[f][r];
    e.special[f] = uint8_t(sp);
  }
  if (len >= 5) e.longPoints = uint8_t(len - 4);

  if (len == 0) {
    e.shortAdj = 30;
    e.shortKind = kShortVoid;
    e.firstRound = e.secondRound = 1;
  } else if (len == 1) {
    e.secondRound = 1;
    if (hcp == 4 || hcp == 0) {
      e.shortAdj = 20;
      e.shortKind = kShortSingleton;
    } else if (hcp == 2) {
      e.shortKind = kShortSingleton;
      e.shortDelta = -2;
    } else if (hcp == 1) {
      e.shortAdj = 10;
      e.shortKind = kShortSingleton;
      e.shortDelta = -1;
    }  // a singleton king earns nothing
    e.losers = a ? 0 : 1;
  } else if (len == 2) {
    if (king) e.stopA = e.stopB = e.stopC = e.secondRound = 1;
    if (top > 2 || hcp == 0) {
      e.shortAdj = 10;
      e.shortKind = kShortDoubleton;
    }
    e.losers = top < 3 ? 2 : top <= 6 ? 1 : 0;
  } else {
    if (king) e.secondRound = 1;
    if (len >= 4) {
      e.stopC = 1;
      if (hcp >= 1) e.stopB = 1;
    }
    if (top < 2) {
      e.losers = 3;
    } else {
      e.stopA = 1;
      if (len == 3) e.stopB = e.stopC = 1;
      e.losers = top < 5 ? 2 : 1;
    }
  }
  return e;
}

constexpr std::array<SuitEntry, kSuitMaskCount> MakeTable() {
  std::array<SuitEntry, kSuitMaskCount> t{};
  for (uint32_t m = 0; m < kSuitMaskCount; ++m) t[m] = MakeEntry(m);
  return t;
}

// Built by the compiler: no start-up work and nothing to race on.
constexpr std::array<SuitEntry, kSuitMaskCount> kTable = MakeTable();

}  // namespace

const SuitEntry* SuitTable() { return kTable.data(); }

}  // namespace tosk
