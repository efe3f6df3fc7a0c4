// What the dealing loop of a statistics run gathers, and the loop itself: the
// iterations run in blocks of 1000 (the stop checkpoint), each block with its own
// random stream, spread over threads that each keep their own tally.
#pragma once
#include <cstdint>
#include <vector>

#include "report/accumulator.h"
#include "report/deal_cards.h"
#include "report/found_counts.h"
#include "stats/dealer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"
#include "stats/stats_run.h"

namespace tosk {

constexpr int kBlockIterations = 1000;
constexpr int kTriedHcpBuckets = 38;

struct StatsTally {
  int64_t iterations = 0;
  int64_t firstHandTries = 0;
  int64_t failed[kSeats] = {0, 0, 0, 0};  // iterations turned down at each seat
  int64_t dealsFound = 0;
  int64_t northTriedHcp[kTriedHcpBuckets] = {};
  int64_t southTriedHcp[kTriedHcpBuckets] = {};
  StatsAccumulator seat[kSeats];
  StatsAccumulator northSouth;
  StatsAccumulator eastWest;

  StatsTally();
  void Merge(const StatsTally& other);
  // The counters of the "number of ... found" lines, as the report and the JSON
  // document give them.
  FoundCountsInput FoundCounts() const {
    return {iterations, firstHandTries, {failed[0], failed[1], failed[2], failed[3]}, dealsFound};
  }
};

// Deals settings.run.firstHandCount iterations (fewer after a stop: whole blocks,
// always a prefix of them) and returns the tally in tally and the first keepDeals
// deals found, in deal order, in firstDeals. The result depends on the settings
// and options.seed only, not on options.threads. Publishes the counters and
// progressDone in control at block boundaries.
void DealBlocks(const SettingsSet& settings, const DealerPresets& presets,
                const StatsRunOptions& options, RunControl& control, int keepDeals,
                StatsTally& tally, std::vector<DealCards>& firstDeals);

}  // namespace tosk
