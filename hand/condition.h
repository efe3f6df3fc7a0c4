// The numbered condition catalogue.
#pragma once
#include <cstdint>

#include "hand/hand.h"

namespace tosk {

using ConditionNumber = int32_t;

// True when the evaluated record satisfies condition n. Unknown numbers, 0,
// negatives and numbers above 9999 are never satisfied.
bool TestCondition(const Hand& hand, ConditionNumber n);

}  // namespace tosk
