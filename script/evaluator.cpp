/*
 * Computes the script's suit and hand figures and walks its expression nodes on the deal set by
 * Begin. Eval recurses through node operands, while trick requests go through Tricks, which asks
 * the TrickSource once per seat and strain and caches the answer until the next Begin. Arithmetic
 * wraps to 32 bits, a division by zero yields 0 and records its line, and a failed trick lookup
 * counts in trickFailures and reads as 0.
 */
#include "script/evaluator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "hand/card.h"

namespace tosk::script {
namespace {

constexpr uint32_t kSuitBits = 0x1FFF;
// Suit 3, for example, shifts by 48 and keeps the 13 rank bits.
inline uint32_t SuitOf(uint64_t hand, int suit) { return uint32_t(hand >> (16 * suit)) & kSuitBits; }


// Integer arithmetic of the script: 32-bit values that wrap instead of
// overflowing, as the language has always behaved on two's-complement machines.
inline int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

}  // namespace





// Suit quality after Kaplan and Rubens, times 100.
int SuitQuality(uint32_t mask) {
  // Bit 0 is the ace, bit 1 the king and so on down; each honour adds its weight times length*10.
  // For AKJ in a five-card suit the factor is 50: 200 + 150 + 50 = 400.
  const int length = SuitLength(mask);
  if (length == 0) return 0;
  const int factor = length * 10;
  const bool a = mask & 1, k = mask >> 1 & 1, q = mask >> 2 & 1, j = mask >> 3 & 1,
             t = mask >> 4 & 1, nine = mask >> 5 & 1, eight = mask >> 6 & 1;
  int quality = 0;
  if (a) quality += 4 * factor;
  if (k) quality += 3 * factor;
  if (q) quality += 2 * factor;
  if (j) quality += factor;
  // A long suit makes up for a missing queen, then jack: seven cards with one
  // point, eight with two, longer suits with three (times the factor). Its ten
  // and nine then count nothing.
  if (length >= 7) {
    // Seven cards AKxxxxx: factor 70, honours 490, the one point fills the missing queen, total
    // 560. Nine cards AKQ without the jack: 810, the queen is held so one point goes to the jack,
    // total 900.
    int points = length == 7 ? 1 : length == 8 ? 2 : 3;
    const int queen = q ? 0 : std::min(points, 2);
    points -= queen;
    const int jack = j ? 0 : std::min(points, 1);
    return quality + (queen + jack) * factor;
  }
  // The ten is worth the factor with the jack or two of A K Q, else half; a ten with only the ace
  // in four cards adds 20.
  if (t) quality += (j || int(a) + k + q >= 2) ? factor : factor / 2;
  // The nine adds half the factor when the eight or ten is held, or exactly two of A K Q J.
  if (nine && (eight || t || int(a) + k + q + j == 2)) quality += factor / 2;
  return quality;
}

// The Kaplan-Rubens count, times 100.
int HandCccc(uint64_t hand) {
  // Sums per suit the honour points, the shortness points and the suit's quality, all times 100,
  // then adjusts once for the whole hand.
  int total = 0;
  bool shortness = false;
  for (int suit = 0; suit < 4; ++suit) {
    const uint32_t mask = SuitOf(hand, suit);
    const int length = SuitLength(mask);
    const bool a = mask & 1, k = mask >> 1 & 1, q = mask >> 2 & 1, j = mask >> 3 & 1, t = mask >> 4 & 1,
               nine = mask >> 5 & 1;
    const int higher = int(a) + k + q;
    if (a) total += 300;
    if (k) total += length == 1 ? 50 : 200;
    // A queen counts only in a doubleton or longer, more when the ace or king is with it.
    if (q) total += length >= 3 ? (a || k ? 100 : 75) : length == 2 ? (a || k ? 75 : 50) : 0;
    if (j) total += higher == 2 ? 50 : higher == 1 ? 25 : 0;
    // A ten in three cards or more counts with exactly two of A K Q J, or one of them plus the
    // nine.
    if (t && length >= 3) total += higher + j == 2 || (higher + j == 1 && nine) ? 25 : 0;
    if (length <= 2) {
      // A void adds 300, a singleton 200, a doubleton 100.
      total += (3 - length) * 100;
      shortness = true;
    }
    total += SuitQuality(mask);
  }
  // Only one 100 is taken back however many short suits there are.
  if (shortness) total -= 100;
  bool flat = true;
  for (int suit = 0; suit < 4; ++suit) flat = flat && SuitLength(SuitOf(hand, suit)) >= 3;
  if (flat) total -= 50;
  return total;
}

// Down tricks cost 50 or 100 each. A made contract scores trick points and overtricks at the same
// rate, then 300 or 500 when contract points reach 100, else 50, plus a slam bonus. Four spades
// vulnerable with 11 tricks: 120 + 30 + 500 = 650; 3NT not vulnerable with 9: 100 + 300 = 400.
int ContractScore(bool vulnerable, int level, Strain strain, int tricks) {
  const int needed = level + 6;
  if (tricks < needed) return -(vulnerable ? 100 : 50) * (needed - tricks);
  const int perTrick = strain == kClubs || strain == kDiamonds ? 20 : 30;
  const int contractPoints = level * perTrick + (strain == kNoTrump ? 10 : 0);
  int score = contractPoints + (tricks - needed) * perTrick;
  score += contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
  if (level == 6) score += vulnerable ? 750 : 500;
  if (level == 7) score += vulnerable ? 1500 : 1000;
  return score;
}

int ImpsOfScore(int difference) {
  // The highest difference still worth 0, 1, .. 23 IMPs on the scale of the laws. dealer's
  // table ends 9 IMPs at 410 and 15 at 1190, so it gives one IMP too many for 411..420 and
  // for 1191..1290; tosk keeps the laws' scale.
  static constexpr int kHighest[24] = {10,  40,  80,  120,  160,  210,  260,  310,  360,  420,  490,  590,
                                       740, 890, 1090, 1290, 1490, 1740, 1990, 2240, 2490, 2990, 3490, 3990};
  // Taken in 64 bits so the lowest int has a positive magnitude.
  const int64_t magnitude = std::llabs(int64_t(difference));
  int imps = 0;
  while (imps < 24 && magnitude > kHighest[imps]) ++imps;
  return difference < 0 ? -imps : imps;
}

// Slot seat*kStrains+strain has one bit in trickCacheValid_; Begin clears the bits, so each seat
// and strain reaches the source at most once per deal. With no source, or on failure, 0 is cached
// and trickFailures grows once for that slot.
int32_t Evaluator::Tricks(Compass seat, Strain strain) {
  const int slot = seat * kStrains + strain;
  if (!(trickCacheValid_ >> slot & 1)) {
    int tricks = trickSource_ ? trickSource_->Tricks(*deal_, seat, strain) : -1;
    if (tricks < 0) {
      ++trickFailures;
      tricks = 0;
    }
    trickCache_[slot] = int8_t(tricks);
    trickCacheValid_ |= 1u << slot;
  }
  return trickCache_[slot];
}

// Leaves read the hand at n.seat, operators evaluate their operand indices a, b and c; && || ?:
// use the C++ operators, so a trick request in a branch not taken never reaches the source.
int32_t Evaluator::Eval(int32_t index) {
  const Node& n = s_.nodes[size_t(index)];
  const uint64_t hand = deal_->hand[n.seat];
  switch (n.op) {
    case Op::kConst: return n.value;
    case Op::kLength: return SuitLength(SuitOf(hand, n.suit));
    case Op::kCount: {
      const CountTable& t = s_.tables[n.extra];
      // A suit of 4 or above means the whole hand, summed over all four suits.
      if (n.suit < 4) return t.Suit(SuitOf(hand, n.suit));
      return t.Suit(SuitOf(hand, 0)) + t.Suit(SuitOf(hand, 1)) + t.Suit(SuitOf(hand, 2)) + t.Suit(SuitOf(hand, 3));
    }
    case Op::kControl: {
      if (n.suit < 4) return SuitControls(SuitOf(hand, n.suit));
      return SuitControls(SuitOf(hand, 0)) + SuitControls(SuitOf(hand, 1)) + SuitControls(SuitOf(hand, 2)) +
             SuitControls(SuitOf(hand, 3));
    }
    case Op::kLoser: {
      if (n.suit < 4) return SuitLosers(SuitOf(hand, n.suit));
      int losers = 0;
      for (int s = 0; s < 4; ++s) losers += SuitLosers(SuitOf(hand, s));
      return losers;
    }
    case Op::kQuality: return SuitQuality(SuitOf(hand, n.suit));
    case Op::kCccc: return HandCccc(hand);
    case Op::kShape: {
      // The first three lengths, each 0..13, index the table in base 14; 5-3-3 gives (5*14+3)*14+3
      // = 1025.
      const int p = kPatternOfLengths[size_t((SuitLength(SuitOf(hand, 0)) * 14 + SuitLength(SuitOf(hand, 1))) * 14 +
                                             SuitLength(SuitOf(hand, 2)))];
      return s_.shapes[size_t(n.value)].Has(p);
    }
    case Op::kHasCard: return int32_t(hand >> n.value & 1);
    case Op::kTricks: return Tricks(Compass(n.seat), Strain(n.suit));
    // n.extra nonzero means vulnerable, n.value is the level, and the tricks come from operand a.
    case Op::kScore: return ContractScore(n.extra != 0, n.value, Strain(n.suit), Eval(n.a));
    case Op::kImps: return ImpsOfScore(Eval(n.a));
    case Op::kNeg: return Wrap(-int64_t(Eval(n.a)));
    case Op::kNot: return !Eval(n.a);
    case Op::kAdd: return Wrap(int64_t(Eval(n.a)) + Eval(n.b));
    case Op::kSub: return Wrap(int64_t(Eval(n.a)) - Eval(n.b));
    case Op::kMul: return Wrap(int64_t(Eval(n.a)) * Eval(n.b));
    case Op::kDiv:
    case Op::kMod: {
      const int64_t a = Eval(n.a), b = Eval(n.b);
      // A zero divisor yields 0; the line is kept only if none is recorded yet.
      if (b == 0) {
        if (!divisionByZeroLine) divisionByZeroLine = n.line;
        return 0;
      }
      // Divides in 64 bits before wrapping, so the lowest int divided by -1 gives 2147483648,
      // which wraps back to -2147483648.
      return Wrap(n.op == Op::kDiv ? a / b : a % b);
    }
    case Op::kAnd: return Eval(n.a) && Eval(n.b);
    case Op::kOr: return Eval(n.a) || Eval(n.b);
    case Op::kEq: return Eval(n.a) == Eval(n.b);
    case Op::kNe: return Eval(n.a) != Eval(n.b);
    case Op::kLt: return Eval(n.a) < Eval(n.b);
    case Op::kLe: return Eval(n.a) <= Eval(n.b);
    case Op::kGt: return Eval(n.a) > Eval(n.b);
    case Op::kGe: return Eval(n.a) >= Eval(n.b);
    case Op::kSelect: return Eval(n.a) ? Eval(n.b) : Eval(n.c);
  }
  // Reached only by an op the switch does not list.
  return 0;
}

}  // namespace tosk::script
