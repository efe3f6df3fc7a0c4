/*
 * Builds nlohmann::json blocks from StatsAccumulator histograms. Histogram and Labelled are the
 * two shapes: value-indexed blocks with moments, and label-indexed blocks with totals only. Common
 * fills the blocks that seats and partnerships share, taking their printed ranges from a Ranges.
 * The seat and partnership builders then add their own extra blocks. SeatsJson gathers four seats
 * and two partnerships into one object.
 */
#include "report/stats_json.h"

#include "report/histogram_moments.h"

namespace tosk {
namespace {

using nlohmann::json;

template <class Count>
json Histogram(const Count* counts, int printed, int slots) {
  int64_t outside = 0;
  json values = json::array();
  for (int v = 0; v < printed; ++v) values.push_back(int64_t(counts[v]));
  // Slots from printed up to slots feed outside only. For example, printed 41 and slots 45 give a
  // counts array of 41 entries and max 40, with outside summing slots 41 to 44.
  for (int v = printed; v < slots; ++v) outside += counts[v];
  // Moments use only the printed counts, so values counted in outside shift neither the mean nor
  // the variance.
  const HistogramMoments m = ComputeMoments(counts, printed);
  json h = {{"min", 0}, {"max", printed - 1}, {"counts", std::move(values)},
            {"total", m.total}, {"outside", outside}, {"mean", nullptr}, {"variance", nullptr}};
  // With no printed counts, mean and variance stay null instead of dividing by zero.
  if (m.total > 0) {
    h["mean"] = m.mean;
    h["variance"] = m.variance;
  }
  return h;
}

template <size_t N>
json Value(const int32_t (&counts)[N], int printed) {
  // slots is the array's full extent, so every counter past the printed range lands in outside.
  return Histogram(counts, printed, int(N));
}

// Buckets named by labels rather than indexed by value (patterns, strains, tricks).
template <size_t N, class Label>
json Labelled(const int32_t (&counts)[N], const Label* labels, int n) {
  // Total covers only the first n labelled buckets, and the rest up to N go to outside. No mean or
  // variance is given, because these buckets are not values.
  json h = {{"labels", json::array()}, {"counts", json::array()}};
  int64_t total = 0, outside = 0;
  for (int i = 0; i < n; ++i) {
    h["labels"].push_back(labels[i]);
    h["counts"].push_back(int64_t(counts[i]));
    total += counts[i];
  }
  for (size_t i = size_t(n); i < N; ++i) outside += counts[i];
  h["total"] = total;
  h["outside"] = outside;
  return h;
}

const char* const kSuitNames[4] = {"spades", "hearts", "diamonds", "clubs"};
const char* const kStrainNames[kStrainBuckets] = {"spades", "hearts", "diamonds", "clubs", "notrump"};

// The blocks every accumulator has; seat and partnership differ only in ranges.
struct Ranges {
  // One printed count per block. The four special blocks share special.
  int hcp, longSuit, shortSuit, hcl, total, special, losers;
};

json Common(const StatsAccumulator& a, const Ranges& r) {
  json j;
  // Suit HCP, suit length and controls use the same printed ranges for seats and partnerships.
  for (int s = 0; s < 4; ++s) {
    j["suit_hcp"][kSuitNames[s]] = Value(a.suitHcp[s], kSuitHcpPrinted);
    j["suit_length"][kSuitNames[s]] = Value(a.suitLength[s], kSuitLengthPrinted);
  }
  j["hcp"] = Value(a.hcp, r.hcp);
  j["long_suit_points"] = Value(a.longSuitPoints, r.longSuit);
  j["short_suit_points"] = Value(a.shortSuitPoints, r.shortSuit);
  j["hcl"] = Value(a.hcl, r.hcl);
  j["total_points"] = Value(a.totalPoints, r.total);
  j["special_points"] = Value(a.special[kSpecialPoints], r.special);
  j["special_with_adj"] = Value(a.special[kSpecialWithAdj], r.special);
  j["spl"] = Value(a.special[kSpl], r.special);
  j["spls"] = Value(a.special[kSpls], r.special);
  j["losing_tricks"] = Value(a.losingTricks, r.losers);
  j["controls"] = Value(a.controls, kControlsPrinted);
  return j;
}

}  // namespace

json ValueHistogramJson(const int32_t* counts, int printed, int slots) {
  return Histogram(counts, printed, slots);
}

json ValueHistogramJson(const int64_t* counts, int printed, int slots) {
  return Histogram(counts, printed, slots);
}

// printed equals slots, so outside is always 0.
json ValueHistogramJson(const int64_t* counts, int n) { return Histogram(counts, n, n); }

json SeatStatisticsJson(const StatsAccumulator& a) {
  json j = Common(a, {kSeatHcpPrinted, kSeatLongPrinted, kSeatShortPrinted, kSeatHclPrinted,
                      kSeatTotalPrinted, kSeatSpecialPrinted, kSeatLosersPrinted});
  j["patterns"] = Labelled(a.pattern, kPatternLabels, kPatternBuckets);
  return j;
}

json PartnershipStatisticsJson(const StatsAccumulator& a) {
  json j = Common(a, {kPairHcpPrinted, kPairLongPrinted, kPairShortPrinted, kPairHclPrinted,
                      kPairTotalPrinted, kPairSpecialPrinted, kPairLosersPrinted});
  j["fit_strain"] = Labelled(a.fitStrain, kStrainNames, kStrainBuckets);
  j["dd_strain"] = Labelled(a.ddStrain, kStrainNames, kStrainBuckets);
  j["special_long_suit_points"] = Value(a.longSuitAdj, kPairAdjPrinted);
  j["special_short_suit_points"] = Value(a.shortSuitAdj, kPairAdjPrinted);
  j["losing_tricks_fit"] = Value(a.losingTricksFit, kPairLosersPrinted);
  j["total_tricks"] = Labelled(a.totalTricks, kTotalTrickLabels.data(), kTotalTrickBuckets);
  return j;
}

json SeatsJson(const StatsAccumulator (&seats)[kSeats], const StatsAccumulator& northSouth,
               const StatsAccumulator& eastWest) {
  // These keys are indexed like seats, by Seat.
  static const char* const kSeatKeys[kSeats] = {"north", "south", "east", "west"};  // by Seat
  json j;
  for (int s = 0; s < kSeats; ++s) j[kSeatKeys[s]] = SeatStatisticsJson(seats[s]);
  j["ns"] = PartnershipStatisticsJson(northSouth);
  j["ew"] = PartnershipStatisticsJson(eastWest);
  return j;
}

// Keys are assigned with operator[], so any of them already in d are overwritten.
void AddFoundCountsJson(json& d, const FoundCountsInput& t) {
  d["iterations"] = t.iterations;
  d["first_hand_tries"] = t.firstHandTries;
  d["failed"] = {t.failed[0], t.failed[1], t.failed[2], t.failed[3]};
  // The hands found at each step, as the report's "number of ... hand found" lines.
  const HandsFound found = HandsFoundOf(t);
  d["hands_found"] = {found.hand[0], found.hand[1], found.hand[2], found.hand[3]};
  d["found"] = t.dealsFound;
}

}  // namespace tosk
