/*
 * Derives each correlated metric's mean and variance from the North-South histograms, in the same
 * metric order that the JSON correlation keys use.
 */
#include "dd/dd_moments.h"

namespace tosk {

namespace {

// A bucket's value is its index. For example, counts {0, 2, 2} over three buckets give n 4, mean
// 1.5 and variance 0.25.
void Moments(const int32_t* counts, int printed, double& mean, double& variance) {
  int64_t n = 0, sum = 0;
  for (int v = 0; v < printed; ++v) {
    n += counts[v];
    sum += int64_t(v) * counts[v];
  }
  mean = variance = 0.0;
  // An empty histogram yields a mean and variance of 0.
  if (n == 0) return;
  mean = double(sum) / double(n);
  double squares = 0.0;
  for (int v = 0; v < printed; ++v) squares += (v - mean) * (v - mean) * double(counts[v]);
  variance = squares / double(n);
}

}  // namespace

MetricMoments PartnershipMetricMoments(const StatsAccumulator& a) {
  struct Source {
    const int32_t* counts;
    int printed;
  };
  // The rows follow the order of kMetricKeys in dd_json.cpp: spls, spl, spa, sp, hcls, hcl, hcp,
  // ltc, control, sshort, slong.
  const Source sources[kCorrelationMetrics] = {
      {a.special[kSpls], kPairSpecialPrinted},
      {a.special[kSpl], kPairSpecialPrinted},
      {a.special[kSpecialWithAdj], kPairSpecialPrinted},
      {a.special[kSpecialPoints], kPairSpecialPrinted},
      {a.totalPoints, kPairTotalPrinted},
      {a.hcl, kPairHclPrinted},
      {a.hcp, kPairHcpPrinted},
      {a.losingTricks, kPairLosersPrinted},
      {a.controls, kControlsPrinted},
      {a.shortSuitAdj, kPairAdjPrinted},
      {a.longSuitAdj, kPairAdjPrinted},
  };
  MetricMoments m{};
  for (int i = 0; i < kCorrelationMetrics; ++i) Moments(sources[i].counts, sources[i].printed, m.mean[i], m.variance[i]);
  return m;
}

}  // namespace tosk
