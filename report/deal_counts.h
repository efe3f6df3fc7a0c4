// Counting a dealt deal: the four hands and both partnerships evaluated straight
// from the suit masks and counted, as EvaluateHand, BuildPartnership, AddHand
// and AddPartnership would count them, without filling Hand records.
#pragma once

#include "hand/deal.h"
#include "hand/evaluate.h"
#include "report/accumulator_record.h"

namespace tosk {

struct DealAccumulators {
  StatsAccumulator* seat;  // kSeats of them, North, South, East, West
  StatsAccumulator* northSouth;
  StatsAccumulator* eastWest;
};

// Reads each seat's suitMask and shortSuitValues; the seats hold different cards.
void CountDeal(const DealAccumulators& into, const Deal& deal, const EvalSettings& settings);

}  // namespace tosk
