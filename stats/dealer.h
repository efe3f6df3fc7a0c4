// The random dealer: deals North (with retries), South, East and West in turn and
// stops at the first seat whose conditions reject its hand. Seats may hold fixed
// cards, placed once per run before anything is dealt at random.
#pragma once
#include <cstdint>

#include "hand/deal.h"
#include "hand/evaluate.h"
#include "hand/random.h"
#include "settings/settings_set.h"

namespace tosk {

// The cards left to deal: an unordered pile. Taking the card at position i moves
// the last card into position i.
struct Deck {
  int32_t count;
  Card cards[kDeckSize];
};

void InitDeck(Deck& deck);  // 52 cards, spades ace first, clubs two last
// Takes each card of hand out of the deck, in the hand's order; stops at the first
// card missing from the deck (those already taken stay taken) and returns false.
bool RemoveCards(const Hand& hand, Deck& deck);
// Position of the card in the deck, or -1.
int FindCard(const Deck& deck, int suit, int rank);

// What PrepareRun sets up once per run and every iteration starts from.
struct DealerPresets {
  Hand presetHand[kSeats];     // reset, holding the seat's specific cards
  int32_t presetFailed[kSeats];  // 1: the specific cards could not be placed
  Deck presetDeck;             // the deck without every seat's specific cards
};

void PrepareRun(const SettingsSet& settings, DealerPresets& presets);

// The first seat that failed in an iteration, or kDealFound.
constexpr int kDealFound = -1;

struct IterationOutcome {
  int failedSeat;  // kNorth .. kWest, or kDealFound
  int northTries;
};

// One thread's dealer. The hands of the last iteration stay in deal(): the hands
// and the North-South partnership that a condition looks at are evaluated, the
// others hold only their cards; a found deal is counted from its masks
// (CountDeal). The dealt hands are in the suit-mask form (cardCount 13,
// suitMask; the card list holds only the preset cards): the evaluators give the
// same metrics from masks as from card lists, and dealing into masks saves
// rebuilding them for every hand and partnership.
class Dealer {
 public:
  Dealer(const SettingsSet& settings, const DealerPresets& presets);

  // Counts the hcp of every North and South hand dealt (38 counters each).
  IterationOutcome DealIteration(Rng& rng, int64_t* northTriedHcp, int64_t* southTriedHcp);
  const Deal& deal() const { return deal_; }
  const EvalSettings& evalSettings() const { return eval_; }

 private:
  // Deals the seat's missing cards from deck_; returns the hand's hcp.
  int DealCards(Seat seat, Rng& rng);
  // Evaluates and matches a dealt hand of the given hcp.
  bool Accepts(Seat seat, int hcp);

  Deal deal_;
  uint8_t presetDeck_[kDeckSize];  // card codes suit * 16 + rank
  int presetDeckCount_ = 0;
  uint64_t presetDeckMask_ = 0;   // the same cards as a mask, suit s in bits 16 s ..
  uint8_t deck_[kDeckSize];
  int deckCount_ = 0;
  uint64_t deckMask_ = 0;  // the cards of deck_
  int presetCount_[kSeats];
  uint64_t presetMask_[kSeats];  // suit s in bits 16 s .. 16 s + 12
  bool presetFailed_[kSeats];
  MatchPlan seat_[kSeats];
  SeatShortcut shortcut_[kSeats];
  bool countedOnly_[kSeats];
  MatchPlan northSouth_;
  bool northSouthAcceptsAll_;
  bool inclusive16_;
  int triesPerFirstHand_;
  EvalSettings eval_;
};

}  // namespace tosk
