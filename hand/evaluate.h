// Hand metrics: EvaluateHand fills a Hand's metric fields from its cards,
// EvaluatePair adds a partnership's ruffing values.
#pragma once
#include <cstdint>

#include "hand/hand.h"

namespace tosk {

// What the evaluators read besides the cards. A run fills one of these once from
// its settings snapshot; suitMaskForm picks which representation of the cards the
// evaluators read (the suit masks, or the card list) and evalMethod the
// special-point table.
struct EvalSettings {
  int32_t evalMethod = 1;
  int32_t specialAdjPercent = 100;
  int32_t longSuitAdjPercent = 100;
  int32_t shortSuitAdjPercent = 100;
  bool suitMaskForm = false;
};

void EvaluateHand(Hand& hand, const EvalSettings& settings);
void EvaluatePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

// The partnership preparation every run does before EvaluatePair: the 26 cards
// (first's then second's, or the OR of the masks in mask form), EvaluateHand, then
// longSuitPoints, longSuitAdj and hcl as the partners' sums.
void PreparePair(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

// Bounds on the spls (tenths) of any hand under settings: no hand's spls lies
// outside lo..hi.
struct SplsBounds {
  int32_t lo, hi;
};
SplsBounds HandSplsBounds(const EvalSettings& settings);

// PreparePair followed by EvaluatePair.
void BuildPartnership(Hand& pair, const Hand& first, const Hand& second, const EvalSettings& settings);

}  // namespace tosk
