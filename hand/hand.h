// The Hand record: the cards of a hand or partnership with every metric
// computed from it. Fixed size, copied by value; nothing in it allocates.
#pragma once
#include <cstdint>

#include "hand/card.h"

namespace tosk {

struct Hand {
  int32_t cardCount;
  Card cards[kDeckSize];
  // Suit-mask form: bit b set when the card of rank code b is held (bit 0 ace).
  // The same 16-bit words as a binary deal record.
  uint16_t suitMask[kSuits];

  int32_t topTwoCount[kSuits];
  int32_t topThreeCount[kSuits];
  int32_t topFourCount[kSuits];
  int32_t topFiveCount[kSuits];
  int32_t stopA[kSuits];
  int32_t stopB[kSuits];
  int32_t stopC[kSuits];
  int32_t firstRoundControl[kSuits];
  int32_t secondRoundControl[kSuits];
  int32_t suitLength[kSuits];
  int32_t suitHcp[kSuits];
  int32_t twoLongestSum;
  int32_t suitTopPoints[kSuits];
  int32_t hcp;
  int32_t longSuitPoints;
  int32_t hcl;
  int32_t shortSuitPoints;
  int32_t totalPoints;
  int32_t controls;
  int32_t losingTricks;
  int32_t shortSuitValues[3];  // void, singleton, doubleton
  int32_t suitSpecialPoints[kSuits];  // tenths
  int32_t specialPoints;              // tenths
  int32_t specialWithAdj;             // tenths
  int32_t spl;                        // tenths
  int32_t spls;                       // tenths
  int32_t longSuitAdj;                // tenths
  int32_t shortSuitAdj;               // tenths; for a partnership the ruffing value
  int32_t suitsOfLength[14];
  int32_t fitStrain;
  int32_t ddStrain;
};

// Empties the pile and every metric; short-suit values 5,3,1 or 3,2,1; strains 4.
void ResetHand(Hand& hand, bool shortValuesFiveThreeOne);

// Appends to the card list only (the card-list form).
inline void AddCard(Hand& hand, int suit, int rank) {
  hand.cards[hand.cardCount++] = Card{suit, rank};
}
// Appends every card of source to the card list of target.
void AppendCards(Hand& target, const Hand& source);

// Mask form helpers.
inline void AddCardMask(Hand& hand, int suit, int rank) {
  hand.suitMask[suit] |= uint16_t(1u << rank);
}
// The four suit masks in one word, suit s in bits 16 s .. 16 s + 15: the
// evaluators' form.
inline uint64_t PackedSuitMasks(const Hand& hand) {
  return uint64_t(hand.suitMask[0]) | uint64_t(hand.suitMask[1]) << 16 |
         uint64_t(hand.suitMask[2]) << 32 | uint64_t(hand.suitMask[3]) << 48;
}
// Builds suitMask from the card list (masks cleared first).
void MasksFromCards(Hand& hand);

}  // namespace tosk
