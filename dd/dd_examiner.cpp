#include "dd/dd_examiner.h"

#include <cstring>

namespace tosk {


DdJudge MakeDdJudge(const SettingsSet& settings, const DdVariantInfo& variant) {
  DdJudge j;
  j.eval.evalMethod = settings.run.evalMethod;
  j.eval.specialAdjPercent = settings.run.specialAdjPercent;
  j.eval.longSuitAdjPercent = settings.run.longSuitAdjPercent;
  j.eval.shortSuitAdjPercent = settings.run.shortSuitAdjPercent;
  j.eval.altEvaluators = variant.altEvaluators;
  j.cardLists = variant.altEvaluators == 0;
  j.inclusive16 = settings.run.inclusive16Mode != 0;
  for (int s = 0; s < kSeats; ++s) {
    j.seat[s] = &settings.seats[s];
    j.acceptsAll[s] = AcceptsEveryHand(settings.seats[s]);
    const SpecificCards& sc = settings.seats[s].specific;
    j.specific[s].inUse = sc.InUse();
    for (int suit = 0; suit < kSuits; ++suit)
      for (int rank = 0; rank < kRanks; ++rank)
        if (sc.flag[CardIndex(suit, rank)]) j.specific[s].required[suit] |= uint16_t(1u << rank);
  }
  j.northSouth = &settings.northSouth;
  j.northSouthAcceptsAll = AcceptsEveryHand(settings.northSouth);
  j.scores = BuildContractScoreTable(settings.dd);
  j.dd = settings.dd;
  return j;
}

void ResetDdTotals(DdTotals& t) {
  t.examined = t.found = 0;
  std::memset(t.failed, 0, sizeof t.failed);
  std::memset(t.hcpFirst, 0, sizeof t.hcpFirst);
  std::memset(t.hcpSecond, 0, sizeof t.hcpSecond);
  for (StatsAccumulator& a : t.seat) ResetAccumulator(a);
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
  for (int s = 0; s < kSeats; ++s) MergeAccumulator(into.seat[s], from.seat[s]);
  MergeAccumulator(into.northSouth, from.northSouth);
  MergeAccumulator(into.eastWest, from.eastWest);
  MergeDdStatistics(into.dd, from.dd);
}

DdExaminer::DdExaminer(const DdJudge& judge) : judge_(judge) {
  for (Hand& h : hands_) ResetHand(h, false);
  ResetHand(northSouth_, false);
  ResetHand(eastWest_, false);
}

namespace {

// The card list of a hand held as masks, suit by suit, ace first.
void FillCardList(Hand& hand) {
  int n = 0;
  for (int s = 0; s < kSuits; ++s)
    for (unsigned m = hand.suitMask[s]; m; m &= m - 1) hand.cards[n++] = Card{s, __builtin_ctz(m)};
  hand.cardCount = n;
}

}  // namespace

const Hand& DdExaminer::Evaluated(int h) {
  Hand& hand = hands_[h];
  if (!(evaluated_ >> h & 1)) {
    // A hand's metrics do not depend on its seat: evaluated once per record, reused
    // in every orientation. EvaluateHand recomputes every metric and the record's
    // short-suit values stay 3,2,1 from the reset at construction.
    std::memcpy(hand.suitMask, record_->hands.mask[h], sizeof hand.suitMask);
    if (judge_.cardLists)
      FillCardList(hand);
    else
      hand.cardCount = 13;
    EvaluateHand(hand, judge_.eval);
    evaluated_ |= 1u << h;
  }
  return hand;
}

bool DdExaminer::SpecificCardsHeld(int seat, const Hand& hand) const {
  const DdJudge::SpecificCardsTest& test = judge_.specific[seat];
  if (!test.inUse) return true;
  if (judge_.cardLists) {
    uint16_t held[kSuits] = {};
    for (int i = 0; i < hand.cardCount; ++i) held[hand.cards[i].suit] |= uint16_t(1u << hand.cards[i].rank);
    for (int s = 0; s < kSuits; ++s)
      if ((held[s] & test.required[s]) != test.required[s]) return false;
    return true;
  }
  for (int s = 0; s < kSuits; ++s)
    if ((hand.suitMask[s] & test.required[s]) != test.required[s]) return false;
  return true;
}

bool DdExaminer::SeatAccepts(int seat, const Hand& hand) const {
  const SeatConditions& c = *judge_.seat[seat];
  return (judge_.acceptsAll[seat] || MatchSeat(hand, c.main, c.second, judge_.inclusive16) == kAccept) &&
         SpecificCardsHeld(seat, hand);
}

void DdExaminer::PreparePairValues() {
  const DdTrickTable& t = record_->tricks;
  ComputePairValues(pairValues_[0], t.tricks[1], t.tricks[3], judge_.scores);
  ComputePairValues(pairValues_[1], t.tricks[0], t.tricks[2], judge_.scores);
  pairValuesReady_ = true;
}

bool ContractLevelAllowed(int32_t v, int32_t partial, int32_t game, int32_t smallSlam, int32_t grandSlam) {
  if (v < 600) return partial != 0;
  if (v < 800) return game != 0;
  if (v < 1600) return smallSlam != 0;
  if (v >= 1700) return grandSlam != 0;
  return true;
}

void DdExaminer::Examine(const DdDealRecord& record, int firstStep, int endStep, DdTotals& totals,
                         DealCards* capture, int& captured, int captureLimit) {
  record_ = &record;
  evaluated_ = 0;
  pairValuesReady_ = false;
  const DdSettings& f = judge_.dd;
  for (int r = firstStep; r < endStep; ++r) {
    ++totals.examined;
    // Turned r seats clockwise, clockwise seat p holds record hand (p - r) mod 4;
    // declarer group k holds the record's group (k + r) mod 4.
    const int northAt = (4 - r) & 3, eastAt = (5 - r) & 3, southAt = (6 - r) & 3, westAt = (7 - r) & 3;

    const Hand& north = Evaluated(northAt);
    totals.hcpFirst[north.hcp] += 1;
    if (!SeatAccepts(kNorth, north)) {
      ++totals.failed[0];
      continue;
    }
    const Hand& south = Evaluated(southAt);
    totals.hcpSecond[south.hcp] += 1;
    if (!SeatAccepts(kSouth, south)) {
      ++totals.failed[1];
      continue;
    }
    BuildPartnership(northSouth_, north, south, judge_.eval);

    if (!pairValuesReady_) PreparePairValues();
    DdDealResult result;
    result.ns = &pairValues_[r & 1];
    result.ew = &pairValues_[(r & 1) ^ 1];
    ComputeSacrificeDepths(result);
    // The combined hand's double-dummy strain is known before the filters and
    // the combined conditions read it.
    northSouth_.ddStrain = StrainFromDenom(result.ns->bestDenom);

    if (result.ns->bestTricks < f.minTricksNS || result.ns->bestTricks > f.maxTricksNS ||
        result.ew->bestTricks < f.minTricksEW || result.ew->bestTricks > f.maxTricksEW) {
      ++totals.failed[1];
      continue;
    }
    if (!ContractLevelAllowed(result.ns->bestVul, f.allowPartialNS, f.allowGameNS, f.allowSmallSlamNS, f.allowGrandSlamNS) ||
        !ContractLevelAllowed(result.ew->bestVul, f.allowPartialEW, f.allowGameEW, f.allowSmallSlamEW, f.allowGrandSlamEW)) {
      ++totals.failed[3];
      continue;
    }
    if (!judge_.northSouthAcceptsAll &&
        MatchSeat(northSouth_, judge_.northSouth->main, judge_.northSouth->second, judge_.inclusive16) != kAccept) {
      ++totals.failed[1];
      continue;
    }
    const Hand& east = Evaluated(eastAt);
    if (!SeatAccepts(kEast, east)) {
      ++totals.failed[2];
      continue;
    }
    const Hand& west = Evaluated(westAt);
    if (!SeatAccepts(kWest, west)) {
      ++totals.failed[3];
      continue;
    }

    // A matched deal.
    AddHand(totals.seat[kNorth], north);
    AddHand(totals.seat[kSouth], south);
    AddHand(totals.seat[kEast], east);
    AddHand(totals.seat[kWest], west);
    ++totals.found;
    if (captured < captureLimit) {
      DealCards& d = capture[captured++];
      std::memcpy(d.mask[kNorth], north.suitMask, sizeof d.mask[0]);
      std::memcpy(d.mask[kSouth], south.suitMask, sizeof d.mask[0]);
      std::memcpy(d.mask[kEast], east.suitMask, sizeof d.mask[0]);
      std::memcpy(d.mask[kWest], west.suitMask, sizeof d.mask[0]);
    }
    BuildPartnership(eastWest_, east, west, judge_.eval);
    eastWest_.ddStrain = StrainFromDenom(result.ew->bestDenom);
    AddPartnership(totals.eastWest, eastWest_);
    AddPartnership(totals.northSouth, northSouth_);
    AddMatchedDeal(totals.dd, result, northSouth_);
  }
}

}  // namespace tosk
