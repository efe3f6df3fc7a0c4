// The trick and contract statistics of the matched deals, the metric-trick
// products of the correlation, and the report blocks written from them.
#pragma once
#include <cstdint>

#include "dd/dd_scoring.h"
#include "hand/counted.h"
#include "hand/hand.h"
#include "run/report_buffer.h"

namespace tosk {

// Trick histogram categories, in report order.
enum DdCategory : int {
  kCatBest = 0,      // pairBestTricks
  kCatBestSuit = 1,  // pairBestSuitTricks
  kCatNoTrump = 2,   // the five denominations follow: notrump, spades, hearts, diamonds, clubs
  kDdCategories = 7
};
constexpr int kSummarisedCategories = 3;  // best, best suit, notrump
// The histogram of one denomination's tricks.
constexpr DdCategory CategoryOf(Denomination d) { return DdCategory(int(kCatNoTrump) + int(d)); }
static_assert(CategoryOf(kDenomClubs) == kDdCategories - 1);

enum DdPair : int { kPairNS = 0, kPairEW = 1 };

// Vulnerability situations: both not vulnerable, NS, EW, both.
constexpr int kVulSituations = 4;
// Outcomes of the make-or-sacrifice table.
enum DdOutcome : int { kNsMake = 0, kEwMake = 1, kNsSac = 2, kEwSac = 3 };

// Metrics of the North-South combined hand correlated with its tricks, in the
// order they are accumulated.
enum CorrelationMetric : int {
  kMetricSpls, kMetricSpl, kMetricSpa, kMetricSp, kMetricHcls, kMetricHcl, kMetricHcp,
  kMetricLtc, kMetricControl, kMetricSShort, kMetricSLong, kCorrelationMetrics
};

// Everything is an integer count or sum so that per-thread statistics merge
// exactly, in any order.
struct DdStatistics {
  int64_t tricks[2][kDdCategories][kTrickValues];
  int64_t outcomeCount[kVulSituations][4];
  int64_t outcomeSum[kVulSituations][4];
  int64_t contractClass[2][5];  // none, partial, game, small slam, grand slam
  int64_t ntClass[2][5];
  int64_t ntVersusSuit[2][3];   // more, equal, less
  int64_t productSum[kSummarisedCategories][kCorrelationMetrics];
};

void ResetDdStatistics(DdStatistics& stats);
void MergeDdStatistics(DdStatistics& into, const DdStatistics& from);

// One matched deal; pairNS is the North-South combined hand (evaluated), as a
// Hand record or as the counted values of a matched deal.
void AddMatchedDeal(DdStatistics& stats, const DdDealResult& result, const Hand& pairNS);
// times: how many matched deals of this result and partnership to count (a
// record's orientations r and r + 2 give the same).
void AddMatchedDeal(DdStatistics& stats, const DdDealResult& result, const CountedValues& pairNS,
                    int64_t times = 1);

// Count, mean, variance (divisor n - 1) and deviation of one trick histogram.
struct TrickSummary {
  int64_t n;
  double mean;
  double variance;
  double deviation;
};
TrickSummary SummariseTricks(const int64_t histogram[kTrickValues]);

// Mean and variance of each correlation metric as the North-South partnership
// statistics histogram it (divisor n).
struct MetricMoments {
  double mean[kCorrelationMetrics];
  double variance[kCorrelationMetrics];
};

// correlation[category][metric]; 0 wherever the formula has no value.
void ComputeCorrelations(const DdStatistics& stats, const MetricMoments& moments,
                         double correlation[kSummarisedCategories][kCorrelationMetrics]);

// The result blocks: both pairs' trick blocks (North-South with its correlation
// lines), the four vulnerability situations and the class percentages.
void WriteDdResults(ReportBuffer& report, const DdStatistics& stats, const MetricMoments& moments);

}  // namespace tosk
