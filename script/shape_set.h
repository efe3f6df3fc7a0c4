// A set of hand patterns: one bit for each of the 560 ways 13 cards split over
// four suits, so that any shape() test, however many patterns it names, is one
// table look-up and one bit test.
#pragma once
#include <array>
#include <cstdint>

namespace tosk::script {

constexpr int kPatternCount = 560;

// Index of the pattern (spades, hearts, diamonds; clubs follow) or -1 when the
// three already exceed 13.
int PatternIndex(int spades, int hearts, int diamonds);

struct ShapeSet {
  uint64_t bits[(kPatternCount + 63) / 64] = {};
  void Add(int pattern) { bits[pattern >> 6] |= uint64_t(1) << (pattern & 63); }
  void Remove(int pattern) { bits[pattern >> 6] &= ~(uint64_t(1) << (pattern & 63)); }
  bool Has(int pattern) const { return (bits[pattern >> 6] >> (pattern & 63)) & 1; }
};

// The pattern index of the lengths s, h, d (0..13 each; 14^3 entries).
extern const std::array<int16_t, 14 * 14 * 14> kPatternOfLengths;  // -1: over 13 cards

// Applies one term of a shape list: digits or 'x' for the four suits ("54xx"),
// in any order when anyOrder, added to or taken from the set.
void ApplyShapeTerm(ShapeSet& set, const char (&lengths)[4], bool anyOrder, bool add);

}  // namespace tosk::script
