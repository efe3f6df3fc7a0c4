#include "dd/dd_scoring.h"

#include <algorithm>
#include <cassert>

namespace tosk {

namespace {

// 0 notrump, 1 major, 2 minor.
int DenomClass(Denomination d) { return d == kDenomNoTrump ? 0 : (d <= kDenomHearts ? 1 : 2); }

int32_t ContractScore(int tricks, int denomClass, bool vul, const DdSettings& s) {
  if (tricks <= 6) return (vul ? -100 : -50) * (7 - tricks);
  const int level = tricks - 6;
  const int trickScore = denomClass == 0 ? 40 + 30 * (level - 1) : (denomClass == 1 ? 30 : 20) * level;
  if (s.noGame) return trickScore + 50;  // every contract scored as a partial
  int32_t score = trickScore + (trickScore >= 100 ? (vul ? 500 : 300) : 50);
  if (s.noSmallSlam) return score;       // levels 6 and 7 without slam bonus
  if (level == 6 || (level == 7 && s.noGrandSlam)) score += vul ? 750 : 500;
  else if (level == 7) score += vul ? 1500 : 1000;
  return score;
}

}  // namespace

ContractScoreTable BuildContractScoreTable(const DdSettings& settings) {
  ContractScoreTable table{};
  for (int t = 0; t < kTrickValues; ++t)
    for (int d = 0; d < kDenominations; ++d)
      for (int v = 0; v < 2; ++v) table.score[t][d][v] = ContractScore(t, DenomClass(Denomination(d)), v != 0, settings);
  return table;
}

void ComputePairValues(DdPairValues& p, const uint8_t first[kDenominations], const uint8_t second[kDenominations],
                       const ContractScoreTable& scores) {
  // Every denomination, then the maxima: no branch on the trick counts, which a
  // run of deals would mispredict.
  int t[kDenominations];
  int32_t vul[kDenominations], nonVul[kDenominations];
  for (int d = 0; d < kDenominations; ++d) {
    t[d] = std::max(first[d], second[d]);
    assert(t[d] < kTrickValues);  // the record's reader checked every trick count
    p.tricks[d] = int8_t(t[d]);
    vul[d] = scores.score[t[d]][d][1];
    nonVul[d] = scores.score[t[d]][d][0];
  }
  static_assert(kDenomNoTrump == 0 && kDenominations == 5);
  p.ntTricks = t[kDenomNoTrump];
  p.ntVul = vul[kDenomNoTrump];
  p.bestSuitTricks = std::max(std::max(t[1], t[2]), std::max(t[3], t[4]));
  p.suitVul = std::max(std::max(vul[1], vul[2]), std::max(vul[3], vul[4]));
  p.bestTricks = std::max(t[kDenomNoTrump], p.bestSuitTricks);
  // The highest-ranking denomination (the lowest index) that takes the most tricks.
  int bestDenom = kDenominations - 1;
  for (int d = kDenominations - 2; d >= 0; --d) bestDenom = t[d] == p.bestTricks ? d : bestDenom;
  p.bestDenom = Denomination(bestDenom);
  p.bestVul = std::max(0, std::max(p.ntVul, p.suitVul));
  p.bestNonVul = std::max({0, nonVul[0], nonVul[1], nonVul[2], nonVul[3], nonVul[4]});
}

void ComputeSacrificeDepths(DdDealResult& r) {
  const int a = r.ns->bestTricks, da = r.ns->bestDenom;
  const int b = r.ew->bestTricks, db = r.ew->bestDenom;
  // The side with fewer tricks, or with as many in a lower-ranking denomination,
  // sacrifices over the other; without branches, as the side is a coin toss.
  r.sacDepthEW = int(a >= b) * (a - b + int(db > da));
  r.sacDepthNS = int(b >= a) * (b - a + int(da > db));
}

}  // namespace tosk
