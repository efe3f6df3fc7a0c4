// EvaluatePair: partnership sums and the ruffing value of a trump fit. It reads
// only the partners' evaluated fields, so it serves both hand representations.
#include "hand/pair_body.h"

namespace tosk {

using kernel::AddPartnersTotals;
using kernel::FitAndRuffs;

void EvaluatePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings) {
  AddPartnersTotals(pair, first, second);
  for (int s = 0; s < kSuits; ++s) {
    pair.stopA[s] = first.stopA[s] + second.stopA[s];
    pair.stopB[s] = first.stopB[s] + second.stopB[s];
    pair.stopC[s] = first.stopC[s] + second.stopC[s];
    pair.firstRoundControl[s] = first.firstRoundControl[s] + second.firstRoundControl[s];
    pair.secondRoundControl[s] = first.secondRoundControl[s] + second.secondRoundControl[s];
  }
  FitAndRuffs(pair, first, second, settings);
}

}  // namespace tosk
