/*
 * Gathers the double-dummy statistics of matched deals and writes their report blocks.
 * AddMatchedDeal adds one deal's pair values and sacrifice depths to a DdStatistics of int64
 * counters: trick histograms, make-or-sacrifice outcomes per vulnerability situation, contract
 * classes and metric-trick product sums. Per-thread records are combined by MergeDdStatistics.
 * WriteDdResults then turns the merged counters into the report, deriving correlations from the
 * North-South histograms, the product sums and the MetricMoments passed in.
 */
#include "dd/dd_statistics.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

namespace tosk {

// All-zero bytes are zero for every int64 counter, so this empties every histogram and sum.
void ResetDdStatistics(DdStatistics& stats) { std::memset(&stats, 0, sizeof stats); }

void MergeDdStatistics(DdStatistics& into, const DdStatistics& from) {
  // The record is nothing but int64 counters.
  static_assert(sizeof(DdStatistics) % sizeof(int64_t) == 0);
  // Walks both records as one flat int64 array and adds counter to counter; the static_assert
  // checks only the size, so every field added to DdStatistics must stay int64.
  auto* a = reinterpret_cast<int64_t*>(&into);
  const auto* b = reinterpret_cast<const int64_t*>(&from);
  for (size_t i = 0; i < sizeof(DdStatistics) / sizeof(int64_t); ++i) a[i] += b[i];
}

namespace {

// The classes and outcomes of a deal are counted without branches: from one
// deal to the next they are a coin toss.

// None, partial, game, small slam, grand slam.
int ContractClass(int32_t bestVul) {
  // Thresholds on the vulnerable score: 1 partial, 400 game, 800 small slam, 1600 grand slam. A
  // vulnerable 4 spades scores 120 + 500 = 620, class 2; a vulnerable 6 spades scores 180 + 500 +
  // 750 = 1430, class 3; a bestVul of 0 is class 0.
  return (bestVul >= 1) + (bestVul >= 400) + (bestVul >= 800) + (bestVul >= 1600);
}

// Below 7 tricks, 7-8, 9-11, 12, 13: looked up.
constexpr std::array<uint8_t, kTrickValues> kNoTrumpClass = [] {
  std::array<uint8_t, kTrickValues> c{};
  // Each threshold passed adds one: 10 tricks passes 7 and 9, class 2; 12 tricks passes three,
  // class 3.
  for (int t = 0; t < kTrickValues; ++t) c[t] = uint8_t((t >= 7) + (t >= 9) + (t >= 12) + (t >= 13));
  return c;
}();
int NoTrumpClass(int ntTricks) {
  assert(ntTricks >= 0 && ntTricks < kTrickValues);
  return kNoTrumpClass[ntTricks];
}

// The holder of the higher contract makes it unless the other side's doubled
// sacrifice costs no more. sign is +1 for North-South holding it, -1 for
// East-West (scores are summed from North-South's side).
void AddSacrificeSituation(DdStatistics& s, int depth, bool sacrificerVul, bool holderVul,
                           const DdPairValues& holder, int sacOutcome, int makeOutcome, int sign,
                           int situation, int64_t times) {
  // The sacrifice is taken when its penalty is no more than the holder's score, ties included. Two
  // down not vulnerable costs 300 against a vulnerable 620, so the sacrifice outcome is counted
  // and 300 is summed.
  const int32_t penalty = SacrificePenalty(depth, sacrificerVul);
  const int32_t score = holderVul ? holder.bestVul : holder.bestNonVul;
  const int sacrificed = penalty <= score;
  const int outcome = makeOutcome + sacrificed * (sacOutcome - makeOutcome);
  s.outcomeCount[situation][outcome] += times;
  // The sum holds the penalty when sacrificed, else the made score, signed from North-South's
  // side: East-West making 620 adds -620.
  s.outcomeSum[situation][outcome] += times * sign * int64_t(score + sacrificed * (penalty - score));
}

}  // namespace

namespace {

template <class Record>
void AddMatchedDealOf(DdStatistics& s, const DdDealResult& r, const Record& ns, int64_t times) {
  // v indexes the situations in heading order: 0 neither, 1 North-South, 2 East-West, 3 both
  // vulnerable.
  auto nsVul = [](int v) { return v == 1 || v == 3; };
  auto ewVul = [](int v) { return v == 2 || v == 3; };
  // ComputeSacrificeDepths leaves at most one depth positive, so a deal adds to one outcome in
  // each of the four situations, or to none when both pairs' best is the same trick count in the
  // same denomination.
  if (r.sacDepthNS > 0)  // East-West holds the higher contract
    for (int v = 0; v < kVulSituations; ++v)
      AddSacrificeSituation(s, r.sacDepthNS, nsVul(v), ewVul(v), *r.ew, kNsSac, kEwMake, -1, v, times);
  if (r.sacDepthEW > 0)
    for (int v = 0; v < kVulSituations; ++v)
      AddSacrificeSituation(s, r.sacDepthEW, ewVul(v), nsVul(v), *r.ns, kEwSac, kNsMake, +1, v, times);

  const DdPairValues* pairs[2] = {r.ns, r.ew};
  for (int p = 0; p < 2; ++p) {
    const DdPairValues& pv = *pairs[p];
    s.tricks[p][kCatBest][pv.bestTricks] += times;
    s.tricks[p][kCatBestSuit][pv.bestSuitTricks] += times;
    for (int d = 0; d < kDenominations; ++d) s.tricks[p][CategoryOf(Denomination(d))][pv.tricks[d]] += times;
    // The contract class and the notrump-versus-suit comparison below use the vulnerable scores
    // only; the comparison gives index 0 when notrump scores more, 1 equal, 2 less.
    s.contractClass[p][ContractClass(pv.bestVul)] += times;
    s.ntClass[p][NoTrumpClass(pv.ntTricks)] += times;
    // More, equal, less.
    s.ntVersusSuit[p][1 + (pv.ntVul < pv.suitVul) - (pv.ntVul > pv.suitVul)] += times;
  }

  // Fields in tenths are brought back to points after the product, truncating.
  const int32_t metric[kCorrelationMetrics] = {ns.spls, ns.spl, ns.specialWithAdj, ns.specialPoints,
                                               ns.totalPoints, ns.hcl, ns.hcp, ns.losingTricks,
                                               ns.controls, ns.shortSuitAdj, ns.longSuitAdj};
  constexpr bool kTenths[kCorrelationMetrics] = {true, true, true, true, false, false,
                                                 false, false, false, true, true};
  // North-South tricks only, in summarised-category order, so productSum[t] pairs with histogram
  // category t.
  const int32_t trickKind[kSummarisedCategories] = {r.ns->bestTricks, r.ns->bestSuitTricks, r.ns->ntTricks};
  for (int t = 0; t < kSummarisedCategories; ++t)
    for (int m = 0; m < kCorrelationMetrics; ++m) {
      int64_t p = int64_t(metric[m]) * trickKind[t];
      // Division truncates toward zero: a tenths value of 123 with 9 tricks gives 1107 / 10 = 110.
      if (kTenths[m]) p /= 10;
      s.productSum[t][m] += times * p;
    }
}

}  // namespace

void AddMatchedDeal(DdStatistics& s, const DdDealResult& r, const Hand& ns) { AddMatchedDealOf(s, r, ns, 1); }
void AddMatchedDeal(DdStatistics& s, const DdDealResult& r, const CountedValues& ns, int64_t times) {
  AddMatchedDealOf(s, r, ns, times);
}

// Two passes: the total for the mean, then squared deviations about that mean. With h[9] = 1 and
// h[11] = 1: n 2, mean 10, variance 2, deviation about 1.414. One deal leaves variance 0; an empty
// histogram returns all zeros.
TrickSummary SummariseTricks(const int64_t h[kTrickValues]) {
  TrickSummary sum{0, 0.0, 0.0, 0.0};
  int64_t total = 0;
  for (int t = 0; t < kTrickValues; ++t) {
    sum.n += h[t];
    total += t * h[t];
  }
  if (sum.n == 0) return sum;
  sum.mean = double(total) / double(sum.n);
  if (sum.n > 1) {
    double squares = 0.0;
    for (int t = 0; t < kTrickValues; ++t) squares += (t - sum.mean) * (t - sum.mean) * double(h[t]);
    sum.variance = squares / double(sum.n - 1);
  }
  sum.deviation = std::sqrt(sum.variance);
  return sum;
}

// Pearson correlation per category and metric: mean product productSum / n minus the product of
// means, over the root of both variances. Trick moments come from the North-South histograms, the
// only pair whose products are summed.
void ComputeCorrelations(const DdStatistics& stats, const MetricMoments& moments,
                         double correlation[kSummarisedCategories][kCorrelationMetrics]) {
  for (int t = 0; t < kSummarisedCategories; ++t) {
    const TrickSummary trick = SummariseTricks(stats.tricks[kPairNS][t]);
    for (int m = 0; m < kCorrelationMetrics; ++m) {
      double c = 0.0;
      const double denominator = std::sqrt(trick.variance * moments.variance[m]);
      // No deals, or a zero variance (every deal alike), gives 0 instead of a division by zero.
      if (trick.n > 0 && denominator > 0.0) {
        c = (double(stats.productSum[t][m]) / double(trick.n) - trick.mean * moments.mean[m]) / denominator;
        if (!std::isfinite(c)) c = 0.0;
      }
      correlation[t][m] = c;
    }
  }
}

namespace {

constexpr const char* kCategoryLabel[kDdCategories] = {
    "** best contract(NT or suit) ", "** best suit contract ", "** no trump ", "** spade  ",
    "** heart  ", "** diamond  ", "** club  "};

double Percent(int64_t count, int64_t total) { return total == 0 ? 0.0 : double(count) * 100.0 / double(total); }
double Average(int64_t sum, int64_t count) { return count == 0 ? 0.0 : double(sum) / double(count); }

// Prints the average, then each trick count's percentage and the running total, five to a row:
// breaks before 0, 5 and 10 give rows of 5, 5 and 4 after the label line.
void WriteTrickCategory(ReportBuffer& report, const int64_t h[kTrickValues], const char* label) {
  int64_t n = 0, total = 0;
  for (int t = 0; t < kTrickValues; ++t) {
    n += h[t];
    total += t * h[t];
  }
  report.AppendText(label);
  if (n == 0) {
    report.AppendText(" *** no average , no hands found");
    report.AppendText(" *** no percentage , no hands found");
    report.AddLine();
    return;
  }
  report.Append("   average trick is %6.3f ", double(total) / double(n));
  double running = 0.0;
  for (int t = 0; t < kTrickValues; ++t) {
    if (t % 5 == 0) report.AddLine();
    const double pct = double(h[t]) * 100.0 / double(n);
    running += pct;
    report.Append(" %2d = %6.2f%% %6.2f%%  ", t, pct, running);
  }
  report.AddLine();
}

void WriteTrickSummary(ReportBuffer& report, const int64_t h[kTrickValues]) {
  const TrickSummary s = SummariseTricks(h);
  report.Line(" total count is %10.0d  average is %6.2f  variance is %12.2f  standard deviation is %8.2f ",
              int(s.n), s.mean, s.variance, s.deviation);
}

void WriteCorrelationLines(ReportBuffer& report, const double c[kCorrelationMetrics]) {
  report.Line(" Correlation coef SPLS is %7.4f  SPL is %7.4f  SPA is %7.4f  SP is %7.4f SShort is %7.4f  SLong is %7.4f",
              c[kMetricSpls], c[kMetricSpl], c[kMetricSpa], c[kMetricSp], c[kMetricSShort], c[kMetricSLong]);
  report.Line(" Correlation coef HCLS is %7.4f  HCL is %7.4f  HCP is %7.4f  LTC is %7.4f control is %7.4f",
              c[kMetricHcls], c[kMetricHcl], c[kMetricHcp], c[kMetricLtc], c[kMetricControl]);
}

// All seven histograms; only the first three also get a summary and, when correlation is given,
// correlation lines, which WriteDdResults passes for North-South only.
void WritePairResults(ReportBuffer& report, const DdStatistics& stats, int pair,
                      const double (*correlation)[kCorrelationMetrics]) {
  report.Line("%s", pair == kPairNS ? " North South results " : " East West results ");
  for (int c = 0; c < kDdCategories; ++c) {
    WriteTrickCategory(report, stats.tricks[pair][c], kCategoryLabel[c]);
    if (c < kSummarisedCategories) {
      WriteTrickSummary(report, stats.tricks[pair][c]);
      if (correlation) WriteCorrelationLines(report, correlation[c]);
    }
  }
  report.AddLine();
}

void WriteOutcome(ReportBuffer& report, const char* format, const DdStatistics& s, int v, int outcome,
                  int64_t total) {
  const int64_t count = s.outcomeCount[v][outcome];
  // The average is the signed North-South-side score per deal of that outcome; Percent and Average
  // give 0 on an empty divisor.
  report.Append(format, int(count), Percent(count, total), Average(s.outcomeSum[v][outcome], count));
}

void WriteVulnerabilitySituations(ReportBuffer& report, const DdStatistics& s) {
  constexpr const char* kHeading[kVulSituations] = {"This is for both not vul", "This is for NS vul",
                                                     "This is for EW vul", "This is for both vul"};
  for (int v = 0; v < kVulSituations; ++v) {
    report.Line("%s", kHeading[v]);
    int64_t total = 0;
    for (int o = 0; o < 4; ++o) total += s.outcomeCount[v][o];
    if (total == 0) continue;
    WriteOutcome(report, "North south make   %8d  %6.2f%% %6.2f           ", s, v, kNsMake, total);
    WriteOutcome(report, "East west make   %8d  %6.2f%% %6.2f ", s, v, kEwMake, total);
    report.AddLine();
    WriteOutcome(report, "North south sac   %8d  %6.2f%% %6.2f           ", s, v, kNsSac, total);
    WriteOutcome(report, "East west sac    %8d  %6.2f%% %6.2f ", s, v, kEwSac, total);
    report.AddLine();
  }
}

// counts is a [2][stride] table read flat: North-South at index, East-West at stride + index; both
// percentages share one total.
void WriteClassLine(ReportBuffer& report, const char* nsFormat, const char* ewFormat, const int64_t* counts,
                    int stride, int index, int64_t total) {
  report.Append(nsFormat, Percent(counts[index], total));
  report.Append(ewFormat, Percent(counts[stride + index], total));
  report.AddLine();
}

void WriteClassPercentages(ReportBuffer& report, const DdStatistics& s) {
  // Every class percentage is taken over the deals of the last situation.
  int64_t total = 0;
  for (int o = 0; o < 4; ++o) total += s.outcomeCount[kVulSituations - 1][o];

  static constexpr const char* kContract[5][2] = {
      {"North south cannot make any contract  = %6.2f%%       ", "East West cannot make any contract  = %6.2f%%  "},
      {"North south  make partial contract  = %6.2f%%         ", "East West  make partial contract  = %6.2f%%  "},
      {"North south make any game  = %6.2f%%                  ", "East West make any game  = %6.2f%%  "},
      {"North south  make any small slam  = %6.2f%%           ", "East West  make any small slam  = %6.2f%%  "},
      {"North south  make any grand slam  = %6.2f%%           ", "East West  make any grand slam  = %6.2f%%  "}};
  static constexpr const char* kNoTrump[5][2] = {
      {"North south cannot make any NT contract  = %6.2f%%    ", "East West cannot make any NT contract  = %6.2f%%  "},
      {"North south  make partial NT contract  = %6.2f%%      ", "East West  make partial NT contract  = %6.2f%%  "},
      {"North south make NT game  = %6.2f%%                   ", "East West make NT game  = %6.2f%%  "},
      {"North south  make NT small slam  = %6.2f%%            ", "East West  make NT small slam  = %6.2f%%  "},
      {"North south  make NT grand slam  = %6.2f%%            ", "East West  make NT grand slam  = %6.2f%%  "}};
  static constexpr const char* kVersus[3][2] = {
      {"North south NT makes more then suit  = %6.2f%%        ", "East West NT makes more then suit  = %6.2f%%  "},
      {"North south NT makes equal to suit  = %6.2f%%         ", "East West NT makes equal to suit  = %6.2f%%  "},
      {"North south NT makes less then suit  = %6.2f%%        ", "East West NT makes less then suit  = %6.2f%%  "}};
  for (int c = 0; c < 5; ++c) WriteClassLine(report, kContract[c][0], kContract[c][1], &s.contractClass[0][0], 5, c, total);
  for (int c = 0; c < 5; ++c) WriteClassLine(report, kNoTrump[c][0], kNoTrump[c][1], &s.ntClass[0][0], 5, c, total);
  for (int c = 0; c < 3; ++c) WriteClassLine(report, kVersus[c][0], kVersus[c][1], &s.ntVersusSuit[0][0], 3, c, total);
}

}  // namespace

void WriteDdResults(ReportBuffer& report, const DdStatistics& stats, const MetricMoments& moments) {
  double correlation[kSummarisedCategories][kCorrelationMetrics];
  // Correlations first, since only the North-South block prints them; then East-West, the
  // situations and the class percentages, in report order.
  ComputeCorrelations(stats, moments, correlation);
  WritePairResults(report, stats, kPairNS, correlation);
  WritePairResults(report, stats, kPairEW, nullptr);
  WriteVulnerabilitySituations(report, stats);
  WriteClassPercentages(report, stats);
}

}  // namespace tosk
