// EvaluateHand: both representations reduce to four suit masks and share the
// per-suit tables, so a hand gives the same metrics in either form.
#include "hand/evaluate.h"

#include <algorithm>
#include <climits>

#include "hand/evaluate_body.h"
#include "hand/evaluate_kernel.h"
#include "hand/pair_body.h"
#include "hand/suit_tables.h"

namespace tosk {
namespace {

void EvaluateMaskForm(Hand& hand, const EvalSettings& settings) {
  EvaluateSuitMasks(hand, PackedSuitMasks(hand), settings);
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
  EvaluateSuitMasks(hand, masks, settings);
}

}  // namespace

void EvaluateHand(Hand& hand, const EvalSettings& settings) {
  if (settings.suitMaskForm)
    EvaluateMaskForm(hand, settings);
  else
    EvaluateCardForm(hand, settings);
}

void PreparePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings) {
  if (settings.suitMaskForm) {
    for (int s = 0; s < kSuits; ++s) pair.suitMask[s] = first.suitMask[s] | second.suitMask[s];
    pair.cardCount = 26;
  } else {
    pair.cardCount = 0;
    AppendCards(pair, first);
    AppendCards(pair, second);
  }
  EvaluateHand(pair, settings);
  kernel::AddPartnersLongPoints(pair, first, second);
}

void BuildPartnership(Hand& pair, const Hand& first, const Hand& second,
                      const EvalSettings& settings) {
  PreparePair(pair, first, second, settings);
  EvaluatePair(pair, first, second, settings);
}

SplsBounds HandSplsBounds(const EvalSettings& settings) {
  const int32_t percents[3] = {settings.specialAdjPercent, settings.longSuitAdjPercent,
                               settings.shortSuitAdjPercent};
  // A negative or huge percentage can make spls anything.
  for (int32_t p : percents)
    if (uint32_t(p) >= (1u << 19)) return {INT32_MIN, INT32_MAX};
  // spls adds percentages of three sums over the four suits of non-negative
  // table values: four times the most one suit gives bounds each sum.
  int special = 0, longPoints = 0, shortAdj = 0;
  for (uint8_t v : kSuitSpecial[SpecialFamily(settings.evalMethod)]) special = std::max(special, int(v));
  for (const SuitShapeEntry& e : kSuitShape) {
    longPoints = std::max(longPoints, int(e.longPoints));
    shortAdj = std::max(shortAdj, int(e.shortAdj));
  }
  return {0, kernel::Percent(4 * special, percents[0]) + kernel::Percent(40 * longPoints, percents[1]) +
                 kernel::Percent(4 * shortAdj, percents[2])};
}

}  // namespace tosk
