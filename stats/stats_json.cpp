/*
 * Builds the statistics run's JSON object from its tally alone: the run kind, format version,
 * seed, stop flag and settings, then the found counts, the first- and second-hand tried-HCP
 * histograms and the seat and partnership statistics.
 */
#include "stats/stats_json.h"

#include "report/accumulator_record.h"
#include "report/stats_json.h"
#include "settings/settings_json.h"

namespace tosk {

nlohmann::json StatsRunJson(const SettingsSet& settings, uint64_t seed, const StatsTally& tally, bool stopped) {
  nlohmann::json d;
  d["run"] = "stats";
  d["format_version"] = 1;
  d["seed"] = seed;
  d["stopped"] = stopped;
  d["settings"] = SettingsJson(settings);
  AddFoundCountsJson(d, tally.FoundCounts());
  d["first_hand_hcp"] = ValueHistogramJson(tally.northTriedHcp, kTriedHcpPrinted, kTriedHcpBuckets);
  d["second_hand_hcp"] = ValueHistogramJson(tally.southTriedHcp, kTriedHcpPrinted, kTriedHcpBuckets);
  d["seats"] = SeatsJson(tally.seat, tally.northSouth, tally.eastWest);
  return d;
}

}  // namespace tosk
