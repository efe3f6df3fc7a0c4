// A uniformly random deal for tests and benchmarks: the reference the dealer's
// own dealing is checked against, and a source of ordinary hands.
#pragma once
#include <cstdint>

#include "hand/deal.h"
#include "hand/hand.h"
#include "hand/random.h"

namespace tosk {

// Each seat's hand reset (3,2,1), 13 cards in the card list and in the masks.
// Partnerships are left reset.
inline void RandomDeal(Deal& deal, Rng& rng) {
  int8_t deck[kDeckSize];
  for (int i = 0; i < kDeckSize; ++i) deck[i] = int8_t(i);
  // Fisher-Yates: each deal equally likely.
  for (int i = kDeckSize - 1; i > 0; --i) {
    const int j = int(rng.Below(uint32_t(i + 1)));
    const int8_t t = deck[i];
    deck[i] = deck[j];
    deck[j] = t;
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    Hand& h = deal.seat[seat];
    ResetHand(h, false);
    for (int i = 0; i < kRanks; ++i) {
      const int card = deck[seat * kRanks + i];
      AddCard(h, card / kRanks, card % kRanks);
      AddCardMask(h, card / kRanks, card % kRanks);
    }
  }
  ResetHand(deal.northSouth, false);
  ResetHand(deal.eastWest, false);
}

}  // namespace tosk
