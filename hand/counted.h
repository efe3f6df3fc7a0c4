// The counted values of a hand or partnership: what the statistics blocks count
// (suit lengths and HCP, HCP, points, special points, losers, controls and, for a
// partnership, the strains and adjustments) and what a partnership needs of its
// partners (also the suits' top and special points). The fields are those of
// Hand, by the same names, and take the values EvaluateHand and
// BuildPartnership give them.
//
// Computed inline: a loop that counts found deals keeps them in registers
// instead of filling and rereading whole Hand records.
#pragma once
#include <cstdint>

#include "hand/evaluate_body.h"
#include "hand/pair_body.h"

namespace tosk {

struct CountedValues {
  int32_t suitLength[kSuits];
  int32_t suitHcp[kSuits];
  int32_t suitTopPoints[kSuits];      // hands only
  int32_t suitSpecialPoints[kSuits];  // hands only; tenths
  int32_t hcp;
  int32_t longSuitPoints;
  int32_t hcl;
  int32_t shortSuitPoints;
  int32_t totalPoints;
  int32_t controls;
  int32_t losingTricks;
  int32_t specialPoints;   // tenths, and so on
  int32_t specialWithAdj;
  int32_t spl;
  int32_t spls;
  int32_t longSuitAdj;
  int32_t shortSuitAdj;
  int32_t fitStrain;  // partnerships only
  int32_t ddStrain;   // partnerships only
};

// A hand of four suit masks (suit s in bits 16 s ..); shortValues: the void,
// singleton and doubleton values (Hand::shortSuitValues). Record: CountedValues,
// or a Hand whose counted fields are wanted without the rest.
template <class Record>
[[gnu::always_inline]] inline void EvaluateCounted(Record& hand, uint64_t masks, const int32_t* shortValues,
                                                   const EvalSettings& settings) {
  kernel::EvaluateSuitMasksBody<false>(hand, masks, shortValues, settings);
}

// The partnership of two hands that hold different cards: its suit lengths and
// HCP are the partners' sums. Record: CountedValues or an evaluated Hand.
template <class Record>
[[gnu::always_inline]] inline void CountPartnership(CountedValues& pair, const Record& first, const Record& second,
                                                    const EvalSettings& settings) {
  for (int s = 0; s < kSuits; ++s) {
    pair.suitLength[s] = first.suitLength[s] + second.suitLength[s];
    pair.suitHcp[s] = first.suitHcp[s] + second.suitHcp[s];
    pair.suitTopPoints[s] = pair.suitSpecialPoints[s] = 0;
  }
  pair.hcp = first.hcp + second.hcp;
  kernel::AddPartnersLongPoints(pair, first, second);
  kernel::AddPartnersTotals(pair, first, second);
  kernel::FitAndRuffs(pair, first, second, settings);
}

[[gnu::always_inline]] inline CountedValues CountedPartnershipOf(const CountedValues& first,
                                                                const CountedValues& second,
                                                                const EvalSettings& settings) {
  CountedValues pair;
  CountPartnership(pair, first, second, settings);
  return pair;
}

}  // namespace tosk
