// EvaluatePair: partnership sums and the ruffing value of a trump fit. It reads
// only the partners' evaluated fields, so it serves both hand representations.
#include "hand/evaluate.h"

namespace tosk {
namespace {

// Ruffing constants in tenths; the doubleton ones still have the suit's own
// special points taken off.
struct RuffConstants {
  int doubletonAce;
  int doubletonKing;
  int singletonQueen;
  int singletonJack;
};

constexpr RuffConstants kCommonRuff{70, 50, 12, 22};
constexpr RuffConstants kMethod2Ruff{70, 50, 10, 20};
constexpr RuffConstants kMethod4Ruff{55, 40, 15, 23};

struct Ruff {
  int value = 0;  // tenths
  int count = 0;
  void Add(int v, int c) {
    value += v;
    count += c;
  }
};

// Doubletons score alike with three trumps or with four or more.
void AddDoubleton(Ruff& r, int hcp, int top, int special, const RuffConstants& k) {
  if (top == 7)
    r.Add(10, 1);  // AK
  else if (hcp == 0)
    r.Add(10 - special, 1);
  else if (top == 4 && hcp == 4)
    r.Add(k.doubletonAce - special, 1);
  else if (top == 3 && hcp == 3)
    r.Add(k.doubletonKing - special, 1);
}

// One partner's shortness outside the trump suit, with T own and T' other trumps.
void AddPartnerRuffs(Ruff& r, const Hand& h, int trump, int own, int other,
                     const RuffConstants& k) {
  if (own <= 0) return;
  for (int s = 0; s < kSuits; ++s) {
    if (s == trump) continue;  // the trump suit never counts as short
    const int len = h.suitLength[s], hcp = h.suitHcp[s], top = h.suitTopPoints[s];
    const int special = h.suitSpecialPoints[s];
    if (own == 1) {
      if (len == 0) r.Add(10, 1);
    } else if (own == 2) {
      if (len == 0)
        r.Add(20, 2);
      else if (len == 1 && hcp == 4)
        r.Add(10, 1);
      else if (len == 1 && hcp == 0)
        r.Add(10 - special, 1);
    } else if (own == 3 || other < 5) {
      if (len == 0)
        r.Add(30, 3);
      else if (len == 1 && hcp == 4)
        r.Add(20, 2);
      else if (len == 1 && hcp == 0)
        r.Add(10 - special, 2);
      else if (len == 1 && hcp == 1)
        r.Add(20 - special, 1);
      else if (len == 2)
        AddDoubleton(r, hcp, top, special, k);
    } else {  // four or more trumps opposite five or more
      if (len == 0)
        r.Add(50, 5);
      else if (len == 1 && hcp == 4)
        r.Add(30, 3);
      else if (len == 1 && hcp == 0)
        r.Add(30 - special, 3);
      else if (len == 1 && hcp == 2)
        r.Add(k.singletonQueen, 1);
      else if (len == 1 && hcp == 1)
        r.Add(k.singletonJack, 2);
      else if (len == 2)
        AddDoubleton(r, hcp, top, special, k);
    }
  }
}

}  // namespace

void EvaluatePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings) {
  const RuffConstants& k = settings.evalMethod == 2   ? kMethod2Ruff
                           : settings.evalMethod == 4 ? kMethod4Ruff
                                                      : kCommonRuff;

  pair.controls = first.controls + second.controls;
  pair.losingTricks = first.losingTricks + second.losingTricks;
  pair.specialPoints = first.specialPoints + second.specialPoints;
  pair.specialWithAdj = first.specialWithAdj + second.specialWithAdj;
  pair.spl = first.spl + second.spl;
  for (int s = 0; s < kSuits; ++s) {
    pair.stopA[s] = first.stopA[s] + second.stopA[s];
    pair.stopB[s] = first.stopB[s] + second.stopB[s];
    pair.stopC[s] = first.stopC[s] + second.stopC[s];
    pair.firstRoundControl[s] = first.firstRoundControl[s] + second.firstRoundControl[s];
    pair.secondRoundControl[s] = first.secondRoundControl[s] + second.secondRoundControl[s];
  }

  int trump = 0;
  for (int s = 1; s < kSuits; ++s)
    if (pair.suitLength[s] > pair.suitLength[trump]) trump = s;
  const int fit = pair.suitLength[trump];
  pair.fitStrain = pair.ddStrain = fit == 7 ? int(kNoTrump) : trump;

  Ruff r;
  if (fit >= 8) {
    const int t1 = first.suitLength[trump], t2 = second.suitLength[trump];
    AddPartnerRuffs(r, first, trump, t1, t2, k);
    AddPartnerRuffs(r, second, trump, t2, t1, k);
  }
  pair.shortSuitAdj = r.value;
  pair.shortSuitPoints = r.count;
  pair.totalPoints = pair.hcl + r.count;
  pair.spls = first.spl + second.spl + r.value;
}

}  // namespace tosk
