#include "stats/dealer.h"

#include <cstring>

#include "hand/seat_conditions.h"

namespace tosk {
namespace {

struct CardTable {
  Card card[kDeckSize];
  CardTable() {
    for (int i = 0; i < kDeckSize; ++i) card[i] = Card{i / kRanks, i % kRanks};
  }
};
const CardTable kCardTable;

// Takes the card at position i out of an unordered pile.
inline void TakeOut(Hand& pile, int i) { pile.cards[i] = pile.cards[--pile.cardCount]; }

}  // namespace

void InitDeck(Hand& deck) {
  deck.cardCount = kDeckSize;
  for (int i = 0; i < kDeckSize; ++i) deck.cards[i] = kCardTable.card[i];
}

void DealRandom(Hand& hand, Hand& deck, int n, Rng& rng) {
  for (int k = 0; k < n && deck.cardCount > 0 && hand.cardCount < kDeckSize; ++k) {
    const int i = int(rng.Below(uint32_t(deck.cardCount)));
    hand.cards[hand.cardCount++] = deck.cards[i];
    TakeOut(deck, i);
  }
}

void AppendCards(Hand& target, const Hand& source, int n) {
  for (int i = 0; i < n && i < source.cardCount && target.cardCount < kDeckSize; ++i)
    target.cards[target.cardCount++] = source.cards[i];
}

int FindCard(const Hand& deck, int suit, int rank) {
  for (int i = 0; i < deck.cardCount; ++i)
    if (deck.cards[i].suit == suit && deck.cards[i].rank == rank) return i;
  return -1;
}

bool RemoveCards(const Hand& hand, Hand& deck) {
  for (int k = 0; k < hand.cardCount; ++k) {
    const int i = FindCard(deck, hand.cards[k].suit, hand.cards[k].rank);
    if (i < 0) return false;
    TakeOut(deck, i);
  }
  return true;
}

void PrepareRun(const SettingsSet& settings, DealerPresets& p) {
  for (int seat = 0; seat < kSeats; ++seat)
    ResetHand(p.presetHand[seat], settings.seats[seat].main.shortSuits531 == 1);
  ResetHand(p.presetDeck, false);
  InitDeck(p.presetDeck);
  for (int seat = 0; seat < kSeats; ++seat) {
    p.presetFailed[seat] = 0;
    const SpecificCards& specific = settings.seats[seat].specific;
    if (!specific.InUse()) continue;
    Hand& hand = p.presetHand[seat];
    for (int i = 0; i < kDeckSize; ++i)
      if (specific.flag[i]) AddCard(hand, i / kRanks, i % kRanks);
    if (hand.cardCount <= kRanks)
      p.presetFailed[seat] = RemoveCards(hand, p.presetDeck) ? 0 : 1;
    else
      p.presetFailed[seat] = 1;
  }
}

Dealer::Dealer(const SettingsSet& settings, const DealerPresets& presets) {
  for (int seat = 0; seat < kSeats; ++seat) {
    deal_.seat[seat] = presets.presetHand[seat];
    presetCount_[seat] = presets.presetHand[seat].cardCount;
    presetFailed_[seat] = presets.presetFailed[seat] != 0;
    seat_[seat] = &settings.seats[seat];
  }
  ResetHand(deal_.northSouth, false);
  ResetHand(deal_.eastWest, false);
  presetDeckCount_ = presets.presetDeck.cardCount;
  for (int i = 0; i < presetDeckCount_; ++i)
    presetDeck_[i] = uint8_t(CardIndex(presets.presetDeck.cards[i].suit, presets.presetDeck.cards[i].rank));
  deckCount_ = 0;
  northSouth_ = &settings.northSouth;
  inclusive16_ = settings.run.inclusive16Mode != 0;
  triesPerFirstHand_ = settings.run.triesPerFirstHand;
  eval_.evalMethod = settings.run.evalMethod;
  eval_.specialAdjPercent = settings.run.specialAdjPercent;
  eval_.longSuitAdjPercent = settings.run.longSuitAdjPercent;
  eval_.shortSuitAdjPercent = settings.run.shortSuitAdjPercent;
  eval_.altEvaluators = 0;  // card lists
}

bool Dealer::DealSeat(int seat, Rng& rng) {
  // The preset cards stay in front of the card list for the whole run and the
  // metrics are all recomputed, so restoring the hand is resetting its count.
  Hand& hand = deal_.seat[seat];
  int n = presetCount_[seat];
  while (n < kRanks) {
    const int i = int(rng.Below(uint32_t(deckCount_)));
    const uint8_t code = deck_[i];
    deck_[i] = deck_[--deckCount_];
    hand.cards[n++] = kCardTable.card[code];
  }
  hand.cardCount = n;
  EvaluateHand(hand, eval_);
  const SeatConditions& c = *seat_[seat];
  return MatchSeat(hand, c.main, c.second, inclusive16_) == kAccept;
}

IterationOutcome Dealer::DealIteration(Rng& rng, int64_t* northTriedHcp, int64_t* southTriedHcp) {
  IterationOutcome out{kNorth, 0};
  if (triesPerFirstHand_ <= 0) return out;
  if (presetFailed_[kNorth]) {
    out.northTries = triesPerFirstHand_;
    return out;
  }
  bool north = false;
  while (!north && out.northTries < triesPerFirstHand_) {
    std::memcpy(deck_, presetDeck_, sizeof deck_);
    deckCount_ = presetDeckCount_;
    ++out.northTries;
    north = DealSeat(kNorth, rng);
    ++northTriedHcp[deal_.seat[kNorth].hcp];
  }
  if (!north) return out;

  out.failedSeat = kSouth;
  if (presetFailed_[kSouth]) return out;
  const bool south = DealSeat(kSouth, rng);
  ++southTriedHcp[deal_.seat[kSouth].hcp];
  if (!south) return out;
  BuildPartnership(deal_.northSouth, deal_.seat[kNorth], deal_.seat[kSouth], eval_);
  if (MatchSeat(deal_.northSouth, northSouth_->main, northSouth_->second, inclusive16_) != kAccept)
    return out;

  out.failedSeat = kEast;
  if (presetFailed_[kEast] || !DealSeat(kEast, rng)) return out;
  out.failedSeat = kWest;
  if (presetFailed_[kWest] || !DealSeat(kWest, rng)) return out;
  out.failedSeat = kDealFound;
  return out;
}

void Dealer::BuildEastWest() {
  BuildPartnership(deal_.eastWest, deal_.seat[kEast], deal_.seat[kWest], eval_);
}

}  // namespace tosk
