// A found deal in 32 bytes: per seat and suit a mask of the ranks held (bit r =
// rank code r, bit 0 the ace). Sorted by construction, which is what the grid and
// the PBN file need.
#pragma once
#include <cstdint>

#include "hand/hand.h"

namespace tosk {

// Indexed by the engine's Seat (North, South, East, West), not by the listed
// order of a deal record's DealMasks: a record's hand comes here through its seat
// (SeatOf(CompassOfListed(first, listed))).
struct DealCards {
  uint16_t mask[kSeats][kSuits];  // [Seat][suit]

  const uint16_t* SeatHand(Seat seat) const { return mask[seat]; }
  uint16_t* SeatHand(Seat seat) { return mask[seat]; }
};

// The suit masks of a hand's card list.
inline void SuitMasksOf(const Hand& hand, uint16_t mask[kSuits]) {
  for (int s = 0; s < kSuits; ++s) mask[s] = 0;
  for (int i = 0; i < hand.cardCount && i < kDeckSize; ++i) {
    const Card c = hand.cards[i];
    if (uint32_t(c.suit) < uint32_t(kSuits) && uint32_t(c.rank) < uint32_t(kRanks))
      mask[c.suit] |= uint16_t(1u << c.rank);
  }
}

// hands in seat order North, South, East, West.
inline DealCards DealCardsOf(const Hand* const hands[kSeats]) {
  DealCards d;
  for (int seat = 0; seat < kSeats; ++seat) SuitMasksOf(*hands[seat], d.SeatHand(Seat(seat)));
  return d;
}

// Writes the rank letters of a suit mask, ace first; returns the number written
// (at most 13; out needs no terminator room).
inline int SuitLetters(uint16_t mask, char* out) {
  int n = 0;
  for (int r = 0; r < kRanks; ++r)
    if (mask & (1u << r)) out[n++] = kRankLetters[r];
  return n;
}

}  // namespace tosk
