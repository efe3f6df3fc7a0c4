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
  p.bestTricks = -1;
  p.bestDenom = kDenomNoTrump;
  p.bestSuitTricks = 0;
  p.bestVul = 0;
  p.bestNonVul = 0;
  p.suitVul = INT32_MIN;
  for (int d = 0; d < kDenominations; ++d) {
    const int t = std::max(first[d], second[d]);
    assert(t < kTrickValues);  // the record's reader checked every trick count
    p.tricks[d] = int8_t(t);
    if (t > p.bestTricks) {
      p.bestTricks = t;
      p.bestDenom = Denomination(d);
    }
    const int32_t vul = scores.score[t][d][1];
    p.bestVul = std::max(p.bestVul, vul);
    p.bestNonVul = std::max(p.bestNonVul, scores.score[t][d][0]);
    if (d == kDenomNoTrump) {
      p.ntTricks = t;
      p.ntVul = vul;
    } else {
      p.bestSuitTricks = std::max(p.bestSuitTricks, t);
      p.suitVul = std::max(p.suitVul, vul);
    }
  }
}

void ComputeSacrificeDepths(DdDealResult& r) {
  const int a = r.ns->bestTricks, da = r.ns->bestDenom;
  const int b = r.ew->bestTricks, db = r.ew->bestDenom;
  r.sacDepthNS = 0;
  r.sacDepthEW = 0;
  if (b < a) {
    r.sacDepthEW = a - b + (db > da ? 1 : 0);
  } else if (b > a) {
    r.sacDepthNS = b - a + (da > db ? 1 : 0);
  } else {
    if (db > da) r.sacDepthEW = 1;
    if (da > db) r.sacDepthNS = 1;
  }
}

}  // namespace tosk
