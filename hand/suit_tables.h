// Per-suit evaluation tables indexed by a 13-bit suit mask (bit 0 ace ... bit 12
// two). One entry holds everything EvaluateHand derives from one suit, so a hand
// is evaluated with four lookups whatever its representation.
#pragma once
#include <cstdint>

namespace tosk {

constexpr int kSuitMaskCount = 1 << 13;
constexpr uint32_t kSuitMaskBits = kSuitMaskCount - 1;

// Which of the record's short-suit values a suit earns.
enum ShortKind : uint8_t { kShortNone = 0, kShortVoid = 1, kShortSingleton = 2, kShortDoubleton = 3 };

// Special-point tables: methods 1 and 5..10 share the first.
constexpr int kSpecialFamilies = 4;
constexpr int SpecialFamily(int evalMethod) {
  return evalMethod == 2 ? 1 : evalMethod == 3 ? 2 : evalMethod == 4 ? 3 : 0;
}

struct SuitEntry {
  // The first twelve bytes follow the order of the per-suit arrays of Hand
  // (topTwoCount ... suitHcp, then suitTopPoints), so they can be spread into the
  // record with a transpose.
  uint8_t topTwo, topThree, topFour, topFive;
  uint8_t stopA, stopB, stopC, firstRound;
  uint8_t secondRound, length, hcp, topPoints;
  // Contributions to the whole-hand totals.
  uint8_t controls;
  uint8_t losers;
  uint8_t longPoints;  // length - 4 for five cards or more
  uint8_t shortAdj;    // tenths, before the percentage
  uint8_t shortKind;   // ShortKind
  int8_t shortDelta;   // added to the singleton value (-1 jack, -2 queen)
  uint8_t special[kSpecialFamilies];  // tenths
  uint8_t pad[2];
};
static_assert(sizeof(SuitEntry) == 24);

// Special-point value in tenths of each rank code 0..12, per family.
inline constexpr uint8_t kSpecialRankValue[kSpecialFamilies][13] = {
    {60, 40, 18, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 1 and any other method
    {60, 40, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 2
    {60, 40, 18, 8, 4, 2, 1, 0, 0, 0, 0, 0, 0},   // 3
    {45, 30, 15, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0},   // 4
};

const SuitEntry* SuitTable();  // kSuitMaskCount entries

}  // namespace tosk
