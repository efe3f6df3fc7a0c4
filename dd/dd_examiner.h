// Turning, matching and scoring of the deals of one record: the inner loop of
// every double-dummy run. One examiner per worker thread.
#pragma once
#include <cstdint>

#include "dd/dd_input.h"
#include "dd/dd_scoring.h"
#include "dd/dd_statistics.h"
#include "dd/dd_variant.h"
#include "hand/evaluate.h"
#include "hand/hand.h"
#include "hand/seat_conditions.h"
#include "report/accumulator.h"
#include "report/deal_cards.h"
#include "settings/settings_set.h"

namespace tosk {

constexpr int kHcpBins = 38;  // 0..37 high card points

// What a deal is judged by, fixed for the whole run.
struct DdJudge {
  EvalSettings eval;
  bool cardLists = false;  // hands held as card lists (bridge2, bridge3)
  bool inclusive16 = false;
  const SeatConditions* seat[kSeats] = {};  // North, South, East, West
  const SeatConditions* northSouth = nullptr;
  // Pages without a single condition box and with "select all remaining hands"
  // accept every hand: such seats skip the matcher.
  bool acceptsAll[kSeats] = {};
  bool northSouthAcceptsAll = false;
  struct SpecificCardsTest {
    bool inUse = false;
    uint16_t required[kSuits] = {};
  } specific[kSeats];
  ContractScoreTable scores{};
  DdSettings dd;
};

DdJudge MakeDdJudge(const SettingsSet& settings, const DdVariantInfo& variant);

// The contract-level filter on a pair's best vulnerable score v (never below 0):
// below 600 needs the partial box, 600..799 the game box, 800..1599 the small
// slam box, 1700 and more the grand slam box; 1600..1699 needs none.
bool ContractLevelAllowed(int32_t v, int32_t partial, int32_t game, int32_t smallSlam, int32_t grandSlam);

// The counters and statistics one worker gathers; merged at the end.
struct DdTotals {
  int64_t examined;
  int64_t found;
  int64_t failed[kSeats];  // failed1..failed4
  int64_t hcpFirst[kHcpBins];
  int64_t hcpSecond[kHcpBins];
  StatsAccumulator seat[kSeats];
  StatsAccumulator northSouth;
  StatsAccumulator eastWest;
  DdStatistics dd;
};

void ResetDdTotals(DdTotals& totals);
void MergeDdTotals(DdTotals& into, const DdTotals& from);

class DdExaminer {
 public:
  explicit DdExaminer(const DdJudge& judge);

  // Examines the orientations firstStep .. endStep-1 of record (step r: the record
  // turned r seats clockwise). Matched deals go into totals; while captured <
  // captureLimit their hands are also copied to capture[captured++].
  void Examine(const DdDealRecord& record, int firstStep, int endStep, DdTotals& totals,
               DealCards* capture, int& captured, int captureLimit);

 private:
  const Hand& Evaluated(int recordHand);
  bool SeatAccepts(int seat, const Hand& hand) const;
  bool SpecificCardsHeld(int seat, const Hand& hand) const;
  void PreparePairValues();

  const DdJudge& judge_;
  const DdDealRecord* record_ = nullptr;
  unsigned evaluated_ = 0;   // bit h: record hand h is evaluated
  bool pairValuesReady_ = false;
  Hand hands_[4];            // in record order
  Hand northSouth_;
  Hand eastWest_;
  DdPairValues pairValues_[2];  // [0]: groups 1 and 3, [1]: groups 0 and 2
};

}  // namespace tosk
