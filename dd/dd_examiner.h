// Turning, matching and scoring of the deals of one record: the inner loop of
// every double-dummy run. One examiner per worker thread.
#pragma once
#include <cstdint>

#include "dd/dd_input.h"
#include "dd/dd_scoring.h"
#include "dd/dd_statistics.h"
#include "dd/dd_variant.h"
#include "hand/counted.h"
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
  MatchPlan seat[kSeats];  // North, South, East, West
  MatchPlan northSouth;
  // Pages without a single condition box and with "select all remaining hands"
  // accept every hand: such seats skip the matcher. Pages that reject the rest
  // take only the HCP of their include rows: other hands skip the matcher too,
  // and so do all hands when those rows test HCP alone.
  SeatShortcut shortcut[kSeats];
  bool northSouthAcceptsAll = false;
  struct SpecificCardsTest {
    bool inUse = false;
    uint16_t required[kSuits] = {};
  } specific[kSeats];
  ContractScoreTable scores{};
  DdSettings dd;
  unsigned allowedLevelsNS = 0, allowedLevelsEW = 0;  // AllowedContractLevels
};

DdJudge MakeDdJudge(const SettingsSet& settings, const DdVariantInfo& variant);

// The contract-level filter on a pair's best vulnerable score v (never below 0):
// below 600 needs the partial box, 600..799 the game box, 800..1599 the small
// slam box, 1700 and more the grand slam box; 1600..1699 needs none. The boxes
// become a mask once per run, which the filter tests without a branch (whether a
// deal's best contract is a game is a coin toss).
// Levels: partial, game, small slam, 1600..1699, grand slam.
inline unsigned AllowedContractLevels(int32_t partial, int32_t game, int32_t smallSlam, int32_t grandSlam) {
  return unsigned(partial != 0) | unsigned(game != 0) << 1 | unsigned(smallSlam != 0) << 2 | 1u << 3 |
         unsigned(grandSlam != 0) << 4;
}
inline bool ContractLevelAllowed(int32_t v, unsigned allowedLevels) {
  const int level = (v >= 600) + (v >= 800) + (v >= 1600) + (v >= 1700);
  return allowedLevels >> level & 1;
}

// The counters and statistics one worker gathers; merged at the end.
struct DdTotals {
  int64_t examined;
  int64_t found;
  int64_t failed[kSeats];  // deals turned down at each test stage, as RunCounters::failedAt
  int64_t hcpFirst[kHcpBins];
  int64_t hcpSecond[kHcpBins];
  // The hands of the matched deals: seat[s] holds the merged totals only. A
  // worker counts each hand of a record once, under the set of seats it held in
  // the record's matched orientations (bit s: seat s); merging adds that count to
  // each of those seats.
  StatsAccumulator seat[kSeats];
  StatsAccumulator handsBySeatSet[1 << kSeats];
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
  // Record hands are numbered as the record lists them (DealMasks::ListedHand).
  // Listed hand h as a Hand record for the matcher, evaluated once per record and
  // reused in every orientation: a hand's metrics do not depend on its seat.
  const Hand& Evaluated(int listed);
  // Listed hand h with at least its counted fields evaluated (every field when the
  // matcher has asked for it): what the matched deals count.
  const Hand& Counted(int listed) { return counted_ >> listed & 1 ? hands_[listed] : CountHand(listed); }
  const Hand& CountHand(int listed);
  // Both listed partnerships (ListedPairOf) as counted values, into countedPairs_,
  // once every hand is counted.
  void CountPairs();
  bool SeatAccepts(Seat seat, int listed);
  bool SpecificCardsHeld(Seat seat, int listed) const;
  void PreparePairValues();

  const DdJudge& judge_;
  const DdDealRecord* record_ = nullptr;
  unsigned evaluated_ = 0;   // bit h: every field of hands_[h] is evaluated
  unsigned counted_ = 0;     // bit h: the counted fields of hands_[h] are evaluated
  bool pairValuesReady_ = false;
  int hcp_[kRecordHands] = {};  // by listed hand
  Hand hands_[kRecordHands];    // by listed hand
  // By listed partnership (ListedPairOf: hands 0 and 2, hands 1 and 3), whichever
  // seats they sit in: the counted values of a partnership do not depend on the
  // order of its partners. The double-dummy strain is set for each deal.
  CountedValues countedPairs_[kListedPairs];
  Hand northSouth_;
  DdPairValues pairValues_[kListedPairs];  // by listed partnership, from its two trick groups
};

}  // namespace tosk
