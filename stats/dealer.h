// The random dealer: deals North (with retries), South, East and West in turn and
// stops at the first seat whose conditions reject its hand. Seats may hold fixed
// cards, placed once per run before anything is dealt at random.
#pragma once
#include <cstdint>

#include "hand/deal.h"
#include "hand/evaluate.h"
#include "hand/random.h"
#include "stats/settings_set.h"

namespace tosk {

// The deck: an unordered pile. Taking the card at position i moves the last card
// into position i.
void InitDeck(Hand& deck);  // 52 cards, spades ace first, clubs two last
// n times: the card at position (next random value) mod (cards left) moves from the
// deck to the end of hand.
void DealRandom(Hand& hand, Hand& deck, int n, Rng& rng);
// Appends the first n cards of source to target.
void AppendCards(Hand& target, const Hand& source, int n);
// Takes each card of hand out of the deck, in the hand's order; stops at the first
// card missing from the deck (those already taken stay taken) and returns false.
bool RemoveCards(const Hand& hand, Hand& deck);
// Position of the card in the deck, or -1.
int FindCard(const Hand& deck, int suit, int rank);

// What PrepareRun sets up once per run and every iteration starts from.
struct DealerPresets {
  Hand presetHand[kSeats];     // reset, holding the seat's specific cards
  int32_t presetFailed[kSeats];  // 1: the specific cards could not be placed
  Hand presetDeck;             // the deck without every seat's specific cards
};

void PrepareRun(const SettingsSet& settings, DealerPresets& presets);

// The first seat that failed in an iteration, or kDealFound.
constexpr int kDealFound = -1;

struct IterationOutcome {
  int failedSeat;  // kNorth .. kWest, or kDealFound
  int northTries;
};

// One thread's dealer. The hands of the last iteration stay in deal(): after a
// found deal the four seats and the North-South partnership are evaluated, and
// BuildEastWest() evaluates the East-West partnership.
class Dealer {
 public:
  Dealer(const SettingsSet& settings, const DealerPresets& presets);

  // triedHcp[0] and triedHcp[1] (38 counters each) count the hcp of every North
  // and South hand dealt.
  IterationOutcome DealIteration(Rng& rng, int64_t* northTriedHcp, int64_t* southTriedHcp);
  void BuildEastWest();
  const Deal& deal() const { return deal_; }
  const EvalSettings& evalSettings() const { return eval_; }

 private:
  // Deals the seat's missing cards from deck_, evaluates and matches the hand.
  bool DealSeat(int seat, Rng& rng);

  Deal deal_;
  uint8_t presetDeck_[kDeckSize];  // card codes suit * 13 + rank
  int presetDeckCount_ = 0;
  uint8_t deck_[kDeckSize];
  int deckCount_ = 0;
  int presetCount_[kSeats];
  bool presetFailed_[kSeats];
  const SeatConditions* seat_[kSeats];
  const SeatConditions* northSouth_;
  bool inclusive16_;
  int triesPerFirstHand_;
  EvalSettings eval_;
};

}  // namespace tosk
