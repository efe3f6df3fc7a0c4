/*
 * Converts between a Hand and PBN suit text. HandToPbn gets four 13-bit suit masks from
 * HoldingMasks and writes each suit's rank letters in rank-code order, with a dot before every
 * suit after the first. The string overload wraps the buffer form. HandFromPbn resets a hand and
 * adds each letter to both the masks and the card list, with each dot moving to the next suit.
 */
#include "hand/pbn_text.h"

namespace tosk {
namespace {

// The holding as masks: the masks when any is set, else the card list.
void HoldingMasks(const Hand& hand, uint32_t (&mask)[kSuits]) {
  bool any = false;
  for (int s = 0; s < kSuits; ++s) {
    // Only the thirteen rank bits are kept; any higher bit of a mask word is dropped.
    mask[s] = hand.suitMask[s] & 0x1FFFu;
    any |= mask[s] != 0;
  }
  if (any) return;
  const int n = hand.cardCount < 0 ? 0 : hand.cardCount > kDeckSize ? kDeckSize : hand.cardCount;
  for (int i = 0; i < n; ++i) {
    const Card c = hand.cards[i];
    if (unsigned(c.suit) < unsigned(kSuits) && unsigned(c.rank) < unsigned(kRanks))
      mask[c.suit] |= 1u << c.rank;
  }
}

}  // namespace

int HandToPbn(const Hand& hand, char* out) {
  uint32_t mask[kSuits];
  HoldingMasks(hand, mask);
  int n = 0;
  for (int s = 0; s < kSuits; ++s) {
    if (s > 0) out[n++] = '.';
    for (int r = 0; r < kRanks; ++r)
      if (mask[s] >> r & 1) out[n++] = kRankLetters[r];
  }
  out[n] = '\0';
  return n;
}

std::string HandToPbn(const Hand& hand) {
  char text[kMaxPbnHandText];
  const int n = HandToPbn(hand, text);
  return std::string(text, size_t(n));
}

std::optional<Hand> HandFromPbn(std::string_view text) {
  Hand hand{};
  ResetHand(hand, false);
  int suit = 0;
  for (char ch : text) {
    if (ch == '.') {
      if (++suit >= kSuits) return std::nullopt;
      continue;
    }
    const int rank = RankFromLetter(ch);
    if (rank < 0) return std::nullopt;
    // A rank already set in this suit's mask is a card given twice.
    if (hand.suitMask[suit] >> rank & 1) return std::nullopt;
    AddCardMask(hand, suit, rank);
    AddCard(hand, suit, rank);
  }
  // Fewer than three dots leaves suit below 3, so a text with too few suits is refused here.
  if (suit != kSuits - 1) return std::nullopt;
  return hand;
}

}  // namespace tosk
