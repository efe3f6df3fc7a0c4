// EvaluateHand: both representations reduce to four suit masks and share the
// per-suit tables, so a hand gives the same metrics in either form.
#include "hand/evaluate.h"

#include <algorithm>
#include <cstring>

#include "hand/suit_tables.h"

namespace tosk {
namespace {

inline int Percent(int value, int percent) { return value * percent / 100; }

void EvaluateMasks(Hand& h, const uint32_t (&mask)[kSuits], const EvalSettings& settings) {
  const SuitEntry* table = SuitTable();
  const int family = SpecialFamily(settings.evalMethod);
  const SuitEntry* e[kSuits];
  for (int s = 0; s < kSuits; ++s) e[s] = &table[mask[s] & kSuitMaskBits];

  // Points for void, singleton, doubleton as this record was reset with.
  const int shortValue[4] = {0, h.shortSuitValues[0], h.shortSuitValues[1], h.shortSuitValues[2]};

  int hcp = 0, controls = 0, losers = 0, longPoints = 0, shortAdj = 0, shortPoints = 0,
      special = 0;
  std::memset(h.suitsOfLength, 0, sizeof h.suitsOfLength);
  for (int s = 0; s < kSuits; ++s) {
    const SuitEntry& x = *e[s];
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
    h.suitSpecialPoints[s] = x.special[family];
    h.suitsOfLength[x.length] += 1;
    hcp += x.hcp;
    controls += x.controls;
    losers += x.losers;
    longPoints += x.longPoints;
    shortAdj += x.shortAdj;
    shortPoints += shortValue[x.shortKind] + x.shortDelta;
    special += x.special[family];
  }

  // Sum of the two longest suits without sorting.
  const int* len = h.suitLength;
  const int hi1 = std::max(len[0], len[1]), lo1 = std::min(len[0], len[1]);
  const int hi2 = std::max(len[2], len[3]), lo2 = std::min(len[2], len[3]);
  h.twoLongestSum = std::max(hi1, hi2) + std::max(std::min(hi1, hi2), std::max(lo1, lo2));

  h.hcp = hcp;
  h.controls = controls;
  h.losingTricks = losers;
  h.longSuitPoints = longPoints;
  h.shortSuitPoints = shortPoints;
  h.hcl = hcp + longPoints;
  h.totalPoints = hcp + longPoints + shortPoints;
  h.specialPoints = special;
  h.specialWithAdj = Percent(special, settings.specialAdjPercent);
  h.longSuitAdj = Percent(10 * longPoints, settings.longSuitAdjPercent);
  h.shortSuitAdj = Percent(shortAdj, settings.shortSuitAdjPercent);
  h.spl = h.specialWithAdj + h.longSuitAdj;
  h.spls = h.spl + h.shortSuitAdj;
}

void EvaluateMaskForm(Hand& hand, const EvalSettings& settings) {
  const uint32_t mask[kSuits] = {hand.suitMask[0], hand.suitMask[1], hand.suitMask[2],
                                 hand.suitMask[3]};
  EvaluateMasks(hand, mask, settings);
}

void EvaluateCardForm(Hand& hand, const EvalSettings& settings) {
  uint32_t mask[kSuits] = {0, 0, 0, 0};
  const int n = std::clamp(hand.cardCount, 0, kDeckSize);
  for (int i = 0; i < n; ++i) {
    // Out-of-range codes from a bad file land in bits the table index drops.
    const Card c = hand.cards[i];
    mask[c.suit & 3] |= 1u << (unsigned(c.rank) & 31);
  }
  // Keep the masks in step with the list, so either can be read afterwards.
  for (int s = 0; s < kSuits; ++s) hand.suitMask[s] = uint16_t(mask[s] & kSuitMaskBits);
  EvaluateMasks(hand, mask, settings);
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
