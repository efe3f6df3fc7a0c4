// The numbered condition catalogue.
#pragma once
#include <cstdint>

#include "hand/hand.h"

namespace tosk {

using ConditionNumber = int32_t;

// True when the evaluated record satisfies condition n. Unknown numbers, 0,
// negatives and numbers above 9999 are never satisfied.
bool TestCondition(const Hand& hand, ConditionNumber n);

// True when condition n reads nothing but the counted fields of a hand (the
// fields EvaluateCounted fills: suit lengths, HCP and points, points, losers,
// controls, special points): such a hand need not be evaluated in full for it.
bool ReadsOnlyCountedFields(ConditionNumber n);

// True when condition n holds whatever the hand (opening condition 2, "use HCP
// only"): a row holding it is decided by its ranges alone.
bool HoldsForEveryHand(ConditionNumber n);

}  // namespace tosk
