// Hand metrics: EvaluateHand fills a Hand's metric fields from its cards,
// EvaluatePair adds a partnership's ruffing values.
#pragma once
#include <cstdint>

#include "hand/hand.h"

namespace tosk {

// What the evaluators read besides the cards. A run fills one of these once from
// its settings snapshot; altEvaluators picks the representation (0 card list,
// 1 suit masks) and evalMethod the special-point table.
struct EvalSettings {
  int32_t evalMethod = 1;
  int32_t specialAdjPercent = 100;
  int32_t longSuitAdjPercent = 100;
  int32_t shortSuitAdjPercent = 100;
  int32_t altEvaluators = 0;
};

void EvaluateHand(Hand& hand, const EvalSettings& settings);
void EvaluatePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

// The partnership preparation every run does before EvaluatePair: the 26 cards
// (first's then second's, or the OR of the masks in mask form), EvaluateHand, then
// longSuitPoints, longSuitAdj and hcl as the partners' sums.
void PreparePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

// PreparePair followed by EvaluatePair.
void BuildPartnership(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

// The counted fields: what the statistics blocks count of a hand or partnership
// (suit lengths and HCP, HCP, points, special points, losers, controls and, for a
// partnership, the strains and adjustments) and what a partnership needs of its
// partners (also the suits' top and special points and the long-suit adjustment).
// For hands no condition looks at, these give the counted fields exactly as
// EvaluateHand and BuildPartnership do, at a fraction of the cost; the other
// fields (stoppers, round controls, top-card counts, suitsOfLength,
// twoLongestSum) are not written.
//
// EvaluateCounted reads the suit masks (the mask form).
void EvaluateCounted(Hand& hand, const EvalSettings& settings);
// The partners: two disjoint hands in mask form with their counted fields.
void BuildCountedPartnership(Hand& pair, const Hand& first, const Hand& second,
                             const EvalSettings& settings);

}  // namespace tosk
