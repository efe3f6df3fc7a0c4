// A literal card-by-card transcription of the evaluation rules, kept apart from
// the table-driven evaluators so that tests can check those against it.
#pragma once
#include <algorithm>

#include "hand/evaluate.h"

namespace tosk::testing {

// Methods 2, 3 and 4 pick rows 1 to 3 and any other method row 0; only ranks 0 to 6, ace down to
// eight, can score, so under method 3 a ten (rank 4) is worth 4.
inline int ReferenceSpecialValue(int method, int rank) {
  static const int kValues[4][7] = {{60, 40, 18, 8, 0, 0, 0},
                                    {60, 40, 20, 10, 0, 0, 0},
                                    {60, 40, 18, 8, 4, 2, 1},
                                    {45, 30, 15, 7, 3, 0, 0}};
  const int row = method == 2 ? 1 : method == 3 ? 2 : method == 4 ? 3 : 0;
  return rank < 7 ? kValues[row][rank] : 0;
}

// EvaluateHand on the card list, rule by rule.
inline void ReferenceEvaluateHand(Hand& h, const EvalSettings& st) {
  // Every metric is rebuilt from zero; shortSuitValues is left alone because it is an input, set
  // by ResetHand or the caller.
  for (int s = 0; s < 4; ++s) {
    h.topTwoCount[s] = h.topThreeCount[s] = h.topFourCount[s] = h.topFiveCount[s] = 0;
    h.stopA[s] = h.stopB[s] = h.stopC[s] = h.firstRoundControl[s] = h.secondRoundControl[s] = 0;
    h.suitLength[s] = h.suitHcp[s] = h.suitTopPoints[s] = h.suitSpecialPoints[s] = 0;
  }
  h.twoLongestSum = h.hcp = h.longSuitPoints = h.shortSuitPoints = h.controls = 0;
  h.losingTricks = h.longSuitAdj = h.shortSuitAdj = 0;
  for (int& k : h.suitsOfLength) k = 0;

  // Ace, king and queen add 4, 3 and 2 to both suitHcp and suitTopPoints, the jack only to
  // suitHcp, so suitTopPoints is a sum drawn from 4, 3 and 2 and is odd exactly when the king is
  // held.
  for (int i = 0; i < h.cardCount; ++i) {
    const int s = h.cards[i].suit, r = h.cards[i].rank;
    h.suitLength[s] += 1;
    switch (r) {
      case 0:
        h.suitHcp[s] += 4; h.suitTopPoints[s] += 4; h.controls += 2;
        h.topTwoCount[s]++; h.topThreeCount[s]++; h.topFourCount[s]++; h.topFiveCount[s]++;
        h.stopA[s] = h.stopB[s] = h.stopC[s] = h.firstRoundControl[s] = 1;
        break;
      case 1:
        h.suitHcp[s] += 3; h.suitTopPoints[s] += 3; h.controls += 1;
        h.topTwoCount[s]++; h.topThreeCount[s]++; h.topFourCount[s]++; h.topFiveCount[s]++;
        break;
      case 2:
        h.suitHcp[s] += 2; h.suitTopPoints[s] += 2;
        h.topThreeCount[s]++; h.topFourCount[s]++; h.topFiveCount[s]++;
        break;
      case 3:
        h.suitHcp[s] += 1; h.topFourCount[s]++; h.topFiveCount[s]++;
        break;
      case 4:
        h.topFiveCount[s]++;
        break;
    }
    h.suitSpecialPoints[s] += ReferenceSpecialValue(st.evalMethod, r);
  }
  for (int s = 0; s < 4; ++s) h.hcp += h.suitHcp[s];
  int met = 0;
  // Suits are visited longest first, so the first two lengths met are the two longest: 5-4-3-1
  // gives twoLongestSum 9, and 4-3-3-3 gives 7 whichever three-card suit comes first.
  for (int len = 13; len >= 0; --len)
    for (int s = 0; s < 4; ++s)
      if (h.suitLength[s] == len) {
        h.suitsOfLength[len]++;
        if (met++ < 2) h.twoLongestSum += len;
      }
  for (int s = 0; s < 4; ++s) {
    const int L = h.suitLength[s], V = h.suitHcp[s], P = h.suitTopPoints[s];
    // Each card past four adds a point and 10 to longSuitAdj, which is kept in tenths: a six-card
    // suit gives 2 and 20.
    if (L >= 5) {
      h.longSuitPoints += L - 4;
      h.longSuitAdj += 10 * (L - 4);
    }
    if (L == 0) {
      h.shortSuitAdj += 30;
      h.shortSuitPoints += h.shortSuitValues[0];
      h.firstRoundControl[s] = h.secondRoundControl[s] = 1;
    } else if (L == 1) {
      h.secondRoundControl[s] = 1;
      if (V == 4 || V == 0) {
        h.shortSuitAdj += 20;
        h.shortSuitPoints += h.shortSuitValues[1];
      } else if (V == 2) {
        h.shortSuitPoints += h.shortSuitValues[1] - 2;
      } else if (V == 1) {
        h.shortSuitAdj += 10;
        h.shortSuitPoints += h.shortSuitValues[1] - 1;
      }
      if (V != 4) h.losingTricks += 1;
    } else if (L == 2) {
      // An odd P means the king is held, so Kx, KQ and AK count as stopped.
      if (P == 3 || P == 5 || P == 7 || P == 9)
        h.stopA[s] = h.stopB[s] = h.stopC[s] = h.secondRoundControl[s] = 1;
      // A doubleton holding the ace or king, or no honour at all, earns the doubleton value;
      // losers are 2 for P below 3, 1 up to 6 (Kx, Ax, KQ, AQ) and 0 for AK.
      if (P > 2 || V == 0) {
        h.shortSuitAdj += 10;
        h.shortSuitPoints += h.shortSuitValues[2];
      }
      h.losingTricks += P < 3 ? 2 : P <= 6 ? 1 : 0;
    } else if (L == 3) {
      if (P % 2 == 1) h.secondRoundControl[s] = 1;
      // Three cards without ace, king or queen are three losers; otherwise the suit is stopped,
      // Qxx, Kxx and Axx lose 2, and two or more of those honours lose 1.
      if (P < 2) {
        h.losingTricks += 3;
      } else {
        h.stopA[s] = h.stopB[s] = h.stopC[s] = 1;
        h.losingTricks += P < 5 ? 2 : 1;
      }
    } else {
      // Four or more cards always give stopC, any honour down to the jack gives stopB, and stopA
      // and the losers follow the three-card rule.
      if (P % 2 == 1) h.secondRoundControl[s] = 1;
      h.stopC[s] = 1;
      if (V >= 1) h.stopB[s] = 1;
      if (P < 2) {
        h.losingTricks += 3;
      } else {
        h.stopA[s] = 1;
        h.losingTricks += P < 5 ? 2 : 1;
      }
    }
  }
  h.hcl = h.hcp + h.longSuitPoints;
  h.totalPoints = h.hcp + h.longSuitPoints + h.shortSuitPoints;
  h.specialPoints = 0;
  for (int s = 0; s < 4; ++s) h.specialPoints += h.suitSpecialPoints[s];
  // The percentages scale with integer division, which truncates: specialPoints 125 at 80 percent
  // gives 100.
  h.specialWithAdj = h.specialPoints * st.specialAdjPercent / 100;
  h.longSuitAdj = h.longSuitAdj * st.longSuitAdjPercent / 100;
  h.shortSuitAdj = h.shortSuitAdj * st.shortSuitAdjPercent / 100;
  // spl adds the scaled long-suit adjustment to the scaled special points, and spls adds the
  // scaled short-suit one on top.
  h.spl = h.specialWithAdj + h.longSuitAdj;
  h.spls = h.spl + h.shortSuitAdj;
}

}  // namespace tosk::testing
