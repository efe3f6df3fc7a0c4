#include "dd/dd_examiner.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <iterator>

#include "hand/suit_tables.h"
#include "report/accumulator_add.h"

namespace tosk {


DdJudge MakeDdJudge(const SettingsSet& settings, const DdVariantInfo& variant) {
  DdJudge j;
  j.eval = EvalSettingsOf(settings.run, variant.suitMaskForm);
  j.cardLists = !variant.suitMaskForm;
  j.inclusive16 = settings.run.inclusive16Mode != 0;
  for (int s = 0; s < kSeats; ++s) {
    j.seat[s] = MakeMatchPlan(settings.seats[s].main, settings.seats[s].second, j.inclusive16);
    j.shortcut[s] = SeatShortcutOf(settings.seats[s], j.inclusive16, j.eval);
    const SpecificCards& sc = settings.seats[s].specific;
    j.specific[s].inUse = sc.InUse();
    for (int suit = 0; suit < kSuits; ++suit)
      for (int rank = 0; rank < kRanks; ++rank)
        if (sc.flag[CardIndex(suit, rank)]) j.specific[s].required[suit] |= uint16_t(1u << rank);
  }
  j.northSouth = MakeMatchPlan(settings.northSouth.main, settings.northSouth.second, j.inclusive16);
  j.northSouthAcceptsAll = AcceptsEveryHand(settings.northSouth);
  j.scores = BuildContractScoreTable(settings.dd);
  j.dd = settings.dd;
  const DdSettings& f = settings.dd;
  j.allowedLevelsNS = AllowedContractLevels(f.allowPartialNS, f.allowGameNS, f.allowSmallSlamNS, f.allowGrandSlamNS);
  j.allowedLevelsEW = AllowedContractLevels(f.allowPartialEW, f.allowGameEW, f.allowSmallSlamEW, f.allowGrandSlamEW);
  return j;
}

void ResetDdTotals(DdTotals& t) {
  t.examined = t.found = 0;
  std::memset(t.failed, 0, sizeof t.failed);
  std::memset(t.hcpFirst, 0, sizeof t.hcpFirst);
  std::memset(t.hcpSecond, 0, sizeof t.hcpSecond);
  for (StatsAccumulator& a : t.seat) ResetAccumulator(a);
  for (StatsAccumulator& a : t.handsBySeatSet) ResetAccumulator(a);
  ResetAccumulator(t.northSouth);
  ResetAccumulator(t.eastWest);
  ResetDdStatistics(t.dd);
}

void MergeDdTotals(DdTotals& into, const DdTotals& from) {
  into.examined += from.examined;
  into.found += from.found;
  for (int s = 0; s < kSeats; ++s) into.failed[s] += from.failed[s];
  for (int h = 0; h < kHcpBins; ++h) {
    into.hcpFirst[h] += from.hcpFirst[h];
    into.hcpSecond[h] += from.hcpSecond[h];
  }
  for (int s = 0; s < kSeats; ++s) {
    MergeAccumulator(into.seat[s], from.seat[s]);
    for (unsigned set = 1; set < std::size(from.handsBySeatSet); ++set)
      if (set >> s & 1) MergeAccumulator(into.seat[s], from.handsBySeatSet[set]);
  }
  MergeAccumulator(into.northSouth, from.northSouth);
  MergeAccumulator(into.eastWest, from.eastWest);
  MergeDdStatistics(into.dd, from.dd);
}

DdExaminer::DdExaminer(const DdJudge& judge) : judge_(judge) {
  for (Hand& h : hands_) ResetHand(h, false);
  ResetHand(northSouth_, false);
}

namespace {

// The card list of a hand held as masks, suit by suit, ace first.
void FillCardList(Hand& hand) {
  int n = 0;
  for (int s = 0; s < kSuits; ++s)
    for (unsigned m = hand.suitMask[s]; m; m &= m - 1) hand.cards[n++] = Card{s, __builtin_ctz(m)};
  hand.cardCount = n;
}

uint64_t PackedMasks(const uint16_t mask[kSuits]) {
  return uint64_t(mask[0]) | uint64_t(mask[1]) << 16 | uint64_t(mask[2]) << 32 | uint64_t(mask[3]) << 48;
}

// Turned r seats clockwise, a seat holds the hand that sat r seats
// counter-clockwise of it in the record as listed (from North).
constexpr int HeldAt(Seat seat, int r) { return ListedOf(kN, Clockwise(CompassOf(seat), -r)); }

// By the set of matched orientations (bit r: turned r seats): the seats each
// listed hand held in them, and in how many of them each listed pair sat
// North-South. Looked up, not looped over: which orientations match is a coin
// toss.
struct MatchedSeating {
  uint8_t seatsHeld[kRecordHands];
  uint8_t northSouthTimes[kListedPairs];
};
constexpr std::array<MatchedSeating, 1 << kSeats> kMatchedSeating = [] {
  std::array<MatchedSeating, 1 << kSeats> table{};
  for (unsigned matched = 0; matched < table.size(); ++matched)
    for (int r = 0; r < kSeats; ++r) {
      if (!(matched >> r & 1)) continue;
      for (int seat = 0; seat < kSeats; ++seat) table[matched].seatsHeld[HeldAt(Seat(seat), r)] |= uint8_t(1u << seat);
      ++table[matched].northSouthTimes[ListedPairOf(HeldAt(kNorth, r))];
    }
  return table;
}();

// The void, singleton and doubleton values of a record's hands (3, 2, 1: a
// solved deal carries no settings of its own).
constexpr int32_t kRecordShortValues[3] = {3, 2, 1};

}  // namespace

const Hand& DdExaminer::Evaluated(int h) {
  Hand& hand = hands_[h];
  if (!(evaluated_ >> h & 1)) {
    // EvaluateHand recomputes every metric and the short-suit values stay 3,2,1
    // from the reset at construction.
    std::memcpy(hand.suitMask, record_->hands.ListedHand(h), sizeof hand.suitMask);
    if (judge_.cardLists)
      FillCardList(hand);
    else
      hand.cardCount = 13;
    EvaluateHand(hand, judge_.eval);
    evaluated_ |= 1u << h;
    counted_ |= 1u << h;
  }
  return hand;
}

[[gnu::always_inline]] inline const Hand& DdExaminer::CountHand(int h) {
  Hand& hand = hands_[h];
  EvaluateCounted(hand, PackedMasks(record_->hands.ListedHand(h)), kRecordShortValues, judge_.eval);
  counted_ |= 1u << h;
  return hand;
}

void DdExaminer::CountPairs() {
  for (int p = 0; p < kListedPairs; ++p) {
    // Pair p's first hand is listed hand p.
    // Filled in a local record: the compiler cannot tell that the pair's
    // fields are not the partners'.
    CountedValues values;
    CountPartnership(values, hands_[p], hands_[ListedPartnerOf(p)], judge_.eval);
    countedPairs_[p] = values;
  }
}

bool DdExaminer::SpecificCardsHeld(Seat seat, int h) const {
  const DdJudge::SpecificCardsTest& test = judge_.specific[seat];
  if (!test.inUse) return true;
  const uint16_t* held = record_->hands.ListedHand(h);
  for (int s = 0; s < kSuits; ++s)
    if ((held[s] & test.required[s]) != test.required[s]) return false;
  return true;
}

[[gnu::always_inline]] inline bool DdExaminer::SeatAccepts(Seat seat, int h) {
  const SeatShortcut& shortcut = judge_.shortcut[seat];
  if (shortcut.hcpFilter && !(shortcut.hcpAllowed >> hcp_[h] & 1)) return false;
  if (shortcut.Matches()) {
    const MatchPlan& plan = judge_.seat[seat];
    if (MatchSeat(plan.readsOnlyCounted ? Counted(h) : Evaluated(h), plan) != kAccept) return false;
  }
  return SpecificCardsHeld(seat, h);
}

void DdExaminer::PreparePairValues() {
  const DdTrickTable& t = record_->tricks;
  for (int pair = 0; pair < kListedPairs; ++pair)
    ComputePairValues(pairValues_[pair], t.tricks[GroupOfListed(pair)], t.tricks[GroupOfListed(ListedPartnerOf(pair))],
                      judge_.scores);
  pairValuesReady_ = true;
}

void DdExaminer::Examine(const DdDealRecord& record, int firstStep, int endStep, DdTotals& totals,
                         DealCards* capture, int& captured, int captureLimit) {
  record_ = &record;
  evaluated_ = counted_ = 0;
  pairValuesReady_ = false;
  for (int h = 0; h < kRecordHands; ++h) {
    const uint16_t* mask = record.hands.ListedHand(h);
    hcp_[h] = SuitMaskHcp(mask[0]) + SuitMaskHcp(mask[1]) + SuitMaskHcp(mask[2]) + SuitMaskHcp(mask[3]);
    assert(hcp_[h] < kHcpBins);  // the reader checked the record: 13 cards, each held once
  }
  const DdSettings& f = judge_.dd;
  unsigned matched = 0;  // bit r: orientation r matched
  for (int r = firstStep; r < endStep; ++r) {
    ++totals.examined;
    const int northAt = HeldAt(kNorth, r), eastAt = HeldAt(kEast, r), southAt = HeldAt(kSouth, r),
              westAt = HeldAt(kWest, r);

    totals.hcpFirst[hcp_[northAt]] += 1;
    if (!SeatAccepts(kNorth, northAt)) {
      ++totals.failed[0];
      continue;
    }
    totals.hcpSecond[hcp_[southAt]] += 1;
    if (!SeatAccepts(kSouth, southAt)) {
      ++totals.failed[1];
      continue;
    }

    if (!pairValuesReady_) PreparePairValues();
    DdDealResult result;
    result.ns = &pairValues_[ListedPairOf(northAt)];
    result.ew = &pairValues_[ListedPairOf(eastAt)];

    if (result.ns->bestTricks < f.minTricksNS || result.ns->bestTricks > f.maxTricksNS ||
        result.ew->bestTricks < f.minTricksEW || result.ew->bestTricks > f.maxTricksEW) {
      ++totals.failed[1];
      continue;
    }
    if (!ContractLevelAllowed(result.ns->bestVul, judge_.allowedLevelsNS) ||
        !ContractLevelAllowed(result.ew->bestVul, judge_.allowedLevelsEW)) {
      ++totals.failed[3];
      continue;
    }
    if (!judge_.northSouthAcceptsAll) {
      BuildPartnership(northSouth_, Evaluated(northAt), Evaluated(southAt), judge_.eval);
      // The combined conditions may read the double-dummy strain.
      northSouth_.ddStrain = StrainOf(result.ns->bestDenom);
      if (MatchSeat(northSouth_, judge_.northSouth) != kAccept) {
        ++totals.failed[1];
        continue;
      }
    }
    if (!SeatAccepts(kEast, eastAt)) {
      ++totals.failed[2];
      continue;
    }
    if (!SeatAccepts(kWest, westAt)) {
      ++totals.failed[3];
      continue;
    }

    ++totals.found;
    matched |= 1u << r;
    if (captured < captureLimit) {
      DealCards& d = capture[captured++];
      constexpr size_t kHandBytes = sizeof d.mask[0];
      std::memcpy(d.SeatHand(kNorth), record.hands.ListedHand(northAt), kHandBytes);
      std::memcpy(d.SeatHand(kSouth), record.hands.ListedHand(southAt), kHandBytes);
      std::memcpy(d.SeatHand(kEast), record.hands.ListedHand(eastAt), kHandBytes);
      std::memcpy(d.SeatHand(kWest), record.hands.ListedHand(westAt), kHandBytes);
    }
  }
  if (!matched) return;
  // The matched deals, counted from the suit masks as the statistics run counts
  // its found deals (CountDeal), once the matcher is done with every hand: each
  // hand once, under the seats it held.
  // Orientations r and r + 2 seat the same partnerships, North-South and
  // East-West, under the same double-dummy result: their partnership and
  // double-dummy counts are the same, counted once with a weight.
  // Every matched deal counts all four hands and both partnerships, whichever
  // orientations matched; the hands the matcher has not evaluated are counted
  // here, one after another.
  for (unsigned left = ~counted_ & ((1u << kRecordHands) - 1); left; left &= left - 1)
    CountHand(std::countr_zero(left));
  CountPairs();
  const MatchedSeating& seating = kMatchedSeating[matched];
  for (int h = 0; h < kRecordHands; ++h)
    if (const unsigned seats = seating.seatsHeld[h])
      counting::AddHandValues</*kMaskBounded=*/true>(totals.handsBySeatSet[seats], hands_[h]);
  for (int nsPair = 0; nsPair < kListedPairs; ++nsPair) {
    const int64_t times = seating.northSouthTimes[nsPair];  // by the listed pair seated North-South
    if (!times) continue;
    const int ewPair = OtherListedPair(nsPair);
    DdDealResult result;
    result.ns = &pairValues_[nsPair];
    result.ew = &pairValues_[ewPair];
    ComputeSacrificeDepths(result);
    CountedValues& northSouth = countedPairs_[nsPair];
    CountedValues& eastWest = countedPairs_[ewPair];
    northSouth.ddStrain = StrainOf(result.ns->bestDenom);
    eastWest.ddStrain = StrainOf(result.ew->bestDenom);
    counting::AddPartnershipValues</*kMaskBounded=*/true>(totals.eastWest, eastWest, int32_t(times));
    counting::AddPartnershipValues</*kMaskBounded=*/true>(totals.northSouth, northSouth, int32_t(times));
    AddMatchedDeal(totals.dd, result, northSouth, times);
  }
}

}  // namespace tosk
