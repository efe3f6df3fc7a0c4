// The partnership rules shared by EvaluatePair and the counting of a found deal
// (which inlines them): the partners' sums, the strains and the ruffing value.
// They read only the partners' evaluated fields, by name, from a Hand or from
// CountedValues. Internal to the evaluators and the deal counter.
#pragma once
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "hand/evaluate.h"

namespace tosk::kernel {

// How a partner's trump holding scores its shortness: by its own trump length
// T and the other partner's T'.
enum RuffTable : int {
  kOneTrump = 0,     // T = 1
  kTwoTrumps = 1,    // T = 2
  kThreeTrumps = 2,  // T = 3, or T >= 4 with T' < 5
  kFourTrumps = 3,   // T >= 4 with T' >= 5
  kRuffTables = 4,
};

// Ruffing constants of the method, tenths.
enum RuffConstant : uint8_t { kNoConstant, kDoubletonAce, kDoubletonKing, kSingletonQueen, kSingletonJack };
constexpr int kRuffFamilies = 3;
inline constexpr int kRuffConstants[kRuffFamilies][5] = {
    {0, 70, 50, 12, 22},  // methods 1, 3 and any other
    {0, 70, 50, 10, 20},  // method 2
    {0, 55, 40, 15, 23},  // method 4
};
constexpr int RuffFamily(int evalMethod) { return evalMethod == 2 ? 1 : evalMethod == 4 ? 2 : 0; }

// One side suit's ruffing value: base + constant - (the suit's special points
// when `lessSpecial`), and its ruffing count. In the tables a method looks up,
// the constant is already added to the base.
struct RuffEntry {
  int8_t base;
  uint8_t count;
  uint8_t lessSpecial;
  uint8_t constant;  // RuffConstant
};

// A side suit as a table key: lengths of three or more never count, and the
// hcp and top points tell the honours apart.
constexpr int kRuffKeys = 4 * 128;
constexpr int RuffKey(int length, int hcp, int top) { return length << 7 | (hcp * 10 + top); }

constexpr RuffEntry Doubleton(int hcp, int top) {
  if (top == 7) return {10, 1, 0, kNoConstant};                // AK
  if (hcp == 0) return {10, 1, 1, kNoConstant};                // small
  if (top == 4 && hcp == 4) return {0, 1, 1, kDoubletonAce};   // Ax
  if (top == 3 && hcp == 3) return {0, 1, 1, kDoubletonKing};  // Kx
  return {};
}

constexpr RuffEntry Rule(int table, int length, int hcp, int top) {
  switch (table) {
    case kOneTrump:
      if (length == 0) return {10, 1, 0, kNoConstant};
      break;
    case kTwoTrumps:
      if (length == 0) return {20, 2, 0, kNoConstant};
      if (length == 1 && hcp == 4) return {10, 1, 0, kNoConstant};
      if (length == 1 && hcp == 0) return {10, 1, 1, kNoConstant};
      break;
    case kThreeTrumps:
      if (length == 0) return {30, 3, 0, kNoConstant};
      if (length == 1 && hcp == 4) return {20, 2, 0, kNoConstant};
      if (length == 1 && hcp == 0) return {10, 2, 1, kNoConstant};
      if (length == 1 && hcp == 1) return {20, 1, 1, kNoConstant};
      if (length == 2) return Doubleton(hcp, top);
      break;
    case kFourTrumps:
      if (length == 0) return {50, 5, 0, kNoConstant};
      if (length == 1 && hcp == 4) return {30, 3, 0, kNoConstant};
      if (length == 1 && hcp == 0) return {30, 3, 1, kNoConstant};
      if (length == 1 && hcp == 2) return {0, 1, 0, kSingletonQueen};
      if (length == 1 && hcp == 1) return {0, 2, 0, kSingletonJack};
      if (length == 2) return Doubleton(hcp, top);
      break;
  }
  return {};
}

using RuffTables = std::array<std::array<RuffEntry, kRuffKeys>, kRuffTables>;

// The rules with family f's constants added to their bases.
constexpr RuffTables MakeRuffTables(int family) {
  RuffTables t{};
  for (int table = 0; table < kRuffTables; ++table)
    for (int length = 0; length <= 3; ++length)
      for (int hcp = 0; hcp <= 10; ++hcp)
        for (int top = 0; top <= 9; ++top) {
          RuffEntry e = Rule(table, length, hcp, top);
          const int value = e.base + kRuffConstants[family][e.constant];
          if (value > INT8_MAX) throw "a ruffing value beyond a byte";  // stops the compilation
          e.base = int8_t(value);
          t[table][RuffKey(length, hcp, top)] = e;
        }
  return t;
}

inline constexpr std::array<RuffTables, kRuffFamilies> kRuff = {MakeRuffTables(0), MakeRuffTables(1),
                                                                 MakeRuffTables(2)};

struct Ruff {
  int value = 0;  // tenths
  int count = 0;
};

// One partner's shortness outside the trump suit, own and other trump lengths given.
template <class Record>
inline Ruff PartnerRuffs(const Record& h, int trump, int own, int other, const RuffTables& tables) {
  Ruff r;
  if (own <= 0) return r;
  const int table = own == 1   ? kOneTrump
                    : own == 2 ? kTwoTrumps
                    : own == 3 || other < 5 ? kThreeTrumps
                                            : kFourTrumps;
  const RuffEntry* entries = tables[table].data();
  for (int s = 0; s < kSuits; ++s) {
    // The trump suit counts as long. Partners are evaluated records: a suit's
    // hcp is 0..10 and its top points 0..9, so the key stays inside the table.
    assert(unsigned(h.suitHcp[s]) <= 10 && unsigned(h.suitTopPoints[s]) <= 9);
    // Without a branch: 3 | min(length, 3) is 3.
    const unsigned length = std::min(unsigned(h.suitLength[s]), 3u) | (s == trump ? 3u : 0u);
    const unsigned key = length << 7 | unsigned(h.suitHcp[s] * 10 + h.suitTopPoints[s]);
    const RuffEntry e = entries[key];
    r.value += e.base - e.lessSpecial * h.suitSpecialPoints[s];
    r.count += e.count;
  }
  return r;
}

// The partnership's long-suit points, their adjustment and HCP plus long-suit
// points: the partners' sums.
template <class Pair, class Record>
inline void AddPartnersLongPoints(Pair& pair, const Record& first, const Record& second) {
  pair.longSuitPoints = first.longSuitPoints + second.longSuitPoints;
  pair.longSuitAdj = first.longSuitAdj + second.longSuitAdj;
  pair.hcl = first.hcl + second.hcl;
}

// The sums that need nothing but the partners' totals.
template <class Pair, class Record>
inline void AddPartnersTotals(Pair& pair, const Record& first, const Record& second) {
  pair.controls = first.controls + second.controls;
  pair.losingTricks = first.losingTricks + second.losingTricks;
  pair.specialPoints = first.specialPoints + second.specialPoints;
  pair.specialWithAdj = first.specialWithAdj + second.specialWithAdj;
  pair.spl = first.spl + second.spl;
}

// The strains and the ruffing value, from the partnership's suit lengths.
template <class Pair, class Record>
inline void FitAndRuffs(Pair& pair, const Record& first, const Record& second,
                        const EvalSettings& settings) {
  const RuffTables& tables = kRuff[RuffFamily(settings.evalMethod)];
  // The longest combined suit, the lowest index on a tie.
  const int* len = pair.suitLength;
  const int best01 = len[1] > len[0] ? 1 : 0, best23 = len[3] > len[2] ? 3 : 2;
  // Chosen by arithmetic, not by a branch: which suit is longest is a coin toss.
  const int trump = best01 + int(len[best23] > len[best01]) * (best23 - best01);
  const int fit = len[trump];
  pair.fitStrain = pair.ddStrain = fit == 7 ? int(kNoTrump) : trump;

  Ruff r;
  if (fit >= 8) {
    const int t1 = first.suitLength[trump], t2 = second.suitLength[trump];
    const Ruff a = PartnerRuffs(first, trump, t1, t2, tables);
    const Ruff b = PartnerRuffs(second, trump, t2, t1, tables);
    r.value = a.value + b.value;
    r.count = a.count + b.count;
  }
  pair.shortSuitAdj = r.value;
  pair.shortSuitPoints = r.count;
  pair.totalPoints = pair.hcl + r.count;
  pair.spls = first.spl + second.spl + r.value;
}

}  // namespace tosk::kernel
