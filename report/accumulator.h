// Per-seat and per-partnership histograms of the hand metrics, and the report
// blocks written from them. Shared by the statistics run and the double-dummy runs.
#pragma once
#include <cstdint>

#include "hand/hand.h"
#include "report/accumulator_record.h"
#include "run/report_buffer.h"

namespace tosk {

// StatsAccumulator (report/accumulator_record.h) is a fixed-size record of counters;
// each histogram has room beyond its printed buckets so that no metric value can
// index outside it: values past the printed buckets are counted but never printed
// or used in totals, percentages, averages or variances.

void ResetAccumulator(StatsAccumulator& acc);
void AddHand(StatsAccumulator& acc, const Hand& hand);
void AddPartnership(StatsAccumulator& acc, const Hand& pair);
// Adds every counter of from into into (per-thread accumulators merged at the end).
void MergeAccumulator(StatsAccumulator& into, const StatsAccumulator& from);

void WriteHandStatistics(ReportBuffer& report, const StatsAccumulator& acc);
void WritePartnershipStatistics(ReportBuffer& report, const StatsAccumulator& acc);
// The four seats' blocks under their headings (North, South, East, West), with an
// empty line after each block when blankAfterEach is set.
void WriteSeatStatistics(ReportBuffer& report, const StatsAccumulator (&seats)[kSeats], bool blankAfterEach);

}  // namespace tosk
