#include "hand/hand.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tosk {

void ResetHand(Hand& hand, bool shortValuesFiveThreeOne) {
  // The card list past cardCount is never read, so only the masks and the
  // metrics need clearing; that keeps a reset per dealt hand cheap.
  hand.cardCount = 0;
  std::memset(reinterpret_cast<char*>(&hand) + offsetof(Hand, suitMask), 0,
              sizeof(Hand) - offsetof(Hand, suitMask));
  hand.shortSuitValues[0] = shortValuesFiveThreeOne ? 5 : 3;
  hand.shortSuitValues[1] = shortValuesFiveThreeOne ? 3 : 2;
  hand.shortSuitValues[2] = 1;
  hand.fitStrain = kNoTrump;
  hand.ddStrain = kNoTrump;
}

void AppendCards(Hand& target, const Hand& source) {
  // A record has room for one deck; a bad file must not push a pile past it.
  int room = kDeckSize - std::clamp(target.cardCount, 0, kDeckSize);
  int n = std::min(std::clamp(source.cardCount, 0, kDeckSize), room);
  std::memcpy(target.cards + (kDeckSize - room), source.cards, sizeof(Card) * size_t(n));
  target.cardCount = kDeckSize - room + n;
}

void MasksFromCards(Hand& hand) {
  uint32_t m[kSuits] = {0, 0, 0, 0};
  int n = std::clamp(hand.cardCount, 0, kDeckSize);
  for (int i = 0; i < n; ++i) {
    const Card c = hand.cards[i];
    if (unsigned(c.suit) < unsigned(kSuits) && unsigned(c.rank) < unsigned(kRanks))
      m[c.suit] |= 1u << c.rank;
  }
  for (int s = 0; s < kSuits; ++s) hand.suitMask[s] = uint16_t(m[s]);
}

}  // namespace tosk
