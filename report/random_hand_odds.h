// Exact distributions of a hand dealt at random from a full deck: what a seat
// without conditions (13 cards) or a partnership of two such seats (26 cards)
// shows in the long run. Counted by combinatorics, not sampled, so a chart can
// draw them beside a run's histograms.
#pragma once
#include <cstdint>
#include <vector>

#include "report/accumulator_record.h"

namespace tosk {

// The number of ways, out of choose(52, cards), that a holding of `cards` cards
// has each value of a card-additive metric; index = value. Exact in 64 bits for
// every card count (choose(52, 26) < 2^49).
using WayCounts = std::vector<uint64_t>;

// Ways per total HCP (A 4, K 3, Q 2, J 1), 0..40.
WayCounts HcpWays(int cards);
// Ways per HCP in one suit, 0..10 (the same for every suit).
WayCounts SuitHcpWays(int cards);
// Ways per length of one suit, 0..13.
WayCounts SuitLengthWays(int cards);
// Ways per control count (A 2, K 1), 0..12.
WayCounts ControlWays(int cards);
// Ways per 13-card hand pattern, in the accumulator's pattern bucket order
// (4432, 5332, ...): the count of hands whose sorted suit lengths are that pattern.
std::vector<uint64_t> PatternWays();

// choose(52, cards): the sum of every distribution above for that card count.
uint64_t HoldingCount(int cards);

// Ways turned into probabilities (each / their sum).
std::vector<double> Probabilities(const std::vector<uint64_t>& ways);
// Sum of value x probability.
double Mean(const std::vector<double>& probabilities);

}  // namespace tosk
