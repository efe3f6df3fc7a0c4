// Per-suit evaluation tables. Every rule of the evaluation looks at one suit's
// length and its A K Q J T (the special points also at the 9 and 8), so the
// tables are indexed by (length, top five cards) and by the top seven cards:
// small enough to stay in the first-level cache.
#pragma once
#include <array>
#include <cstdint>

namespace tosk {

constexpr uint32_t kSuitMaskBits = (1u << 13) - 1;  // bit 0 ace ... bit 12 two

// HCP of a suit mask: its ace, king, queen and jack bits.
constexpr uint8_t kTopHcp[16] = {0, 4, 3, 7, 2, 6, 5, 9, 1, 5, 4, 8, 3, 7, 6, 10};
constexpr int SuitMaskHcp(uint32_t mask) { return kTopHcp[mask & 15]; }

// Index of the (length, top five cards) tables.
constexpr int kSuitShapeCount = 14 * 32;
constexpr int SuitShape(int length, uint32_t mask) { return length << 5 | int(mask & 31); }

// What a suit contributes, as bytes. The first twelve follow the order of the
// per-suit arrays of Hand (topTwoCount ... suitHcp, then suitTopPoints) so that
// four entries transpose straight into the record; the last four are summed.
struct SuitShapeEntry {
  uint8_t topTwo, topThree, topFour, topFive;
  uint8_t stopA, stopB, stopC, firstRound;
  uint8_t secondRound, length, hcp, topPoints;
  uint8_t controls, losers;
  uint8_t longPoints;  // length - 4 for five cards or more
  uint8_t shortAdj;    // tenths, before the percentage
};
static_assert(sizeof(SuitShapeEntry) == 16);

// Which short-suit value a suit earns, one byte each, so that the words of four
// suits add up to counts: voids, singletons, doubletons, and the points taken
// off a singleton (1 for the jack, 2 for the queen).
constexpr uint32_t ShortWord(int voids, int singletons, int doubletons, int deduction) {
  return uint32_t(voids) | uint32_t(singletons) << 8 | uint32_t(doubletons) << 16 |
         uint32_t(deduction) << 24;
}

// Special-point tables: methods 1 and 5..10 share the first.
constexpr int kSpecialFamilies = 4;
constexpr int SpecialFamily(int evalMethod) {
  return evalMethod == 2 ? 1 : evalMethod == 3 ? 2 : evalMethod == 4 ? 3 : 0;
}
// Special-point value in tenths of rank codes 0..12, per family.
inline constexpr uint8_t kSpecialRankValue[kSpecialFamilies][13] = {
    {60, 40, 18, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // 1 and any other method
    {60, 40, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 2
    {60, 40, 18, 8, 4, 2, 1, 0, 0, 0, 0, 0, 0},   // 3
    {45, 30, 15, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0},   // 4
};

// Built by the compiler: nothing to initialise at start-up, nothing to race on.
extern const std::array<uint16_t, kSuitMaskBits + 1> kSuitShapeOfMask;  // SuitShape of a mask
extern const std::array<SuitShapeEntry, kSuitShapeCount> kSuitShape;
extern const std::array<uint32_t, kSuitShapeCount> kSuitShort;  // ShortWord
extern const std::array<std::array<uint8_t, 128>, kSpecialFamilies> kSuitSpecial;  // by mask & 127

}  // namespace tosk
