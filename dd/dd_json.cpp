/*
 * Builds a double-dummy run's JSON from its merged DdTotals. DdRunJson writes the run header, the
 * settings, the found counts and the HCP histograms. It then merges in the block that
 * DdStatisticsJson assembles from the trick histograms, make and sacrifice outcomes, contract
 * classes and correlations. The correlations use moments taken from the North-South partnership
 * statistics, and the seat statistics come last. The key tables must stay in the index order of
 * the statistics arrays they label.
 */
#include "dd/dd_json.h"

#include "dd/dd_moments.h"
#include "report/accumulator_record.h"
#include "report/stats_json.h"
#include "settings/settings_json.h"

namespace tosk {
namespace {

using nlohmann::json;

// The correlation block reads only the first kSummarisedCategories of these keys.
const char* const kCategoryKeys[kDdCategories] = {"best", "best_suit", "notrump", "spades",
                                                  "hearts", "diamonds", "clubs"};
const char* const kPairKeys[2] = {"ns", "ew"};
const char* const kMetricKeys[kCorrelationMetrics] = {"spls", "spl", "spa", "sp", "hcls", "hcl",
                                                      "hcp", "ltc", "control", "sshort", "slong"};

// Value-indexed trick counts; the report's summary line prints the variance with
// divisor n - 1, kept here beside the divisor-n one of every other histogram.
json Tricks(const int64_t (&counts)[kTrickValues]) {
  json t = ValueHistogramJson(counts, kTrickValues);
  const TrickSummary s = SummariseTricks(counts);
  // With no deals, the variance is written as null rather than as a number.
  t["sample_variance"] = s.n > 0 ? json(s.variance) : json(nullptr);
  return t;
}

json Outcomes(const DdStatistics& s, int situation) {
  static const char* const kOutcomeKeys[4] = {"ns_make", "ew_make", "ns_sac", "ew_sac"};
  json o;
  for (int k = 0; k < 4; ++k)
    o[kOutcomeKeys[k]] = {{"count", s.outcomeCount[situation][k]}, {"score_sum", s.outcomeSum[situation][k]}};
  return o;
}

json Classes(const int64_t* counts, std::initializer_list<const char*> keys) {
  json c;
  int i = 0;
  // Keys are taken in order, so the length of the list sets how many counts are read.
  for (const char* key : keys) c[key] = counts[i++];
  return c;
}

// The trick, make-or-sacrifice, class and correlation blocks.
json DdStatisticsJson(const DdStatistics& s, const MetricMoments& moments) {
  json d;
  for (int p = 0; p < 2; ++p)
    for (int c = 0; c < kDdCategories; ++c) d["tricks"][kPairKeys[p]][kCategoryKeys[c]] = Tricks(s.tricks[p][c]);

  static const char* const kSituationKeys[kVulSituations] = {"none", "ns", "ew", "both"};
  for (int v = 0; v < kVulSituations; ++v) d["make_sacrifice"][kSituationKeys[v]] = Outcomes(s, v);

  for (int p = 0; p < 2; ++p) {
    d["contract_class"][kPairKeys[p]] =
        Classes(s.contractClass[p], {"none", "partial", "game", "small_slam", "grand_slam"});
    d["nt_class"][kPairKeys[p]] = Classes(s.ntClass[p], {"none", "partial", "game", "small_slam", "grand_slam"});
    d["nt_versus_suit"][kPairKeys[p]] = Classes(s.ntVersusSuit[p], {"more", "equal", "less"});
  }

  double correlation[kSummarisedCategories][kCorrelationMetrics];
  ComputeCorrelations(s, moments, correlation);
  for (int c = 0; c < kSummarisedCategories; ++c)
    for (int m = 0; m < kCorrelationMetrics; ++m) {
      d["correlation"][kCategoryKeys[c]][kMetricKeys[m]] = correlation[c][m];
      // The raw product sums are written next to each correlation, so totals from several runs can
      // be combined.
      d["correlation_product_sums"][kCategoryKeys[c]][kMetricKeys[m]] = s.productSum[c][m];
    }
  return d;
}

}  // namespace

json DdRunJson(const DdVariantInfo& variant, const SettingsSet& settings, const DdTotals& t, bool stopped) {
  json d;
  d["run"] = "dd";
  d["variant"] = variant.name;
  d["format_version"] = 1;
  d["stopped"] = stopped;
  d["settings"] = SettingsJson(settings);
  // Examined deals stand in for iterations and first-hand tries, as in the report.
  AddFoundCountsJson(d, {t.examined, t.examined, {t.failed[0], t.failed[1], t.failed[2], t.failed[3]}, t.found});
  d["examined"] = t.examined;
  d["first_hand_hcp"] = ValueHistogramJson(t.hcpFirst, kTriedHcpPrinted, kHcpBins);
  d["second_hand_hcp"] = ValueHistogramJson(t.hcpSecond, kTriedHcpPrinted, kHcpBins);
  // update adds the statistics block's top-level keys, such as tricks and correlation, to d.
  d.update(DdStatisticsJson(t.dd, PartnershipMetricMoments(t.northSouth)));
  d["seats"] = SeatsJson(t.seat, t.northSouth, t.eastWest);
  return d;
}

}  // namespace tosk
