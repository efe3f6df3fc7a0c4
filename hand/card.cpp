/*
 * Converts card letters to suit and rank codes by scanning the letter tables. CardText and
 * ParseCard are inverses on the two-character form, suit letter first.
 */
#include "hand/card.h"

namespace tosk {

int RankFromLetter(char c) {
  for (int r = 0; r < kRanks; ++r)
    if (kRankLetters[r] == c) return r;
  return -1;
}

int SuitFromLetter(char c) {
  for (int s = 0; s < kSuits; ++s)
    if (kSuitLetters[s] == c) return s;
  return -1;
}

std::string CardText(Card c) {
  return std::string{kSuitLetters[c.suit], kRankLetters[c.rank]};
}

std::optional<Card> ParseCard(std::string_view text) {
  // Only exactly two characters can parse, so "S10" or "" fails.
  if (text.size() != 2) return std::nullopt;
  int s = SuitFromLetter(text[0]);
  int r = RankFromLetter(text[1]);
  if (s < 0 || r < 0) return std::nullopt;
  return Card{s, r};
}

}  // namespace tosk
