// The mean and variance of each correlated metric, taken from the North-South
// partnership statistics exactly as their blocks print them: over the printed
// buckets, rounded values for the fields in tenths, divisor n.
#pragma once
#include "dd/dd_statistics.h"
#include "report/accumulator.h"

namespace tosk {

MetricMoments PartnershipMetricMoments(const StatsAccumulator& northSouth);

}  // namespace tosk
