// The statistics blocks as JSON: every histogram of a seat or partnership
// accumulator as integer counts indexed by value, and the found counts. Shared by
// the JSON documents of the statistics run and the double-dummy runs
// (docs/json.md describes the layout).
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "hand/hand.h"
#include "report/accumulator_record.h"
#include "report/found_counts.h"

namespace tosk {

// {"min", "max", "counts", "total", "outside", "mean", "variance"}: counts[i] holds
// value min + i for the printed range only; "outside" counts the values the report
// leaves out (beyond the printed range, or out of any range). mean and variance
// (divisor total) are taken over the printed counts, as the report does, and are
// null when total is 0.
nlohmann::json ValueHistogramJson(const int32_t* counts, int printed, int slots);
// The same for 64-bit counters, and with the whole range printed.
nlohmann::json ValueHistogramJson(const int64_t* counts, int printed, int slots);
nlohmann::json ValueHistogramJson(const int64_t* counts, int n);

// One seat's blocks, or a partnership's (their printed ranges differ).
nlohmann::json SeatStatisticsJson(const StatsAccumulator& seat);
nlohmann::json PartnershipStatisticsJson(const StatsAccumulator& pair);

// {"north", "south", "east", "west", "ns", "ew"}.
nlohmann::json SeatsJson(const StatsAccumulator (&seats)[kSeats], const StatsAccumulator& northSouth,
                         const StatsAccumulator& eastWest);

// Adds "iterations", "first_hand_tries", "failed" (1st .. 4th hand), "hands_found"
// (1st .. 4th hand) and "found" (complete deals) to document.
void AddFoundCountsJson(nlohmann::json& document, const FoundCountsInput& counts);

}  // namespace tosk
