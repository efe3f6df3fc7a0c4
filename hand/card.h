// Cards and their letters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hand/types.h"

namespace tosk {

constexpr int kRanks = 13;
constexpr int kDeckSize = 52;

// Rank code 0 is the ace, 12 the two: a lower code is a higher card.
constexpr char kRankLetters[] = "AKQJT98765432";
constexpr char kSuitLetters[] = "SHDC";

struct Card {
  int32_t suit;
  int32_t rank;
  friend bool operator==(const Card&, const Card&) = default;
};

// Index in the 52-card grid: spades ace first, clubs two last.
constexpr int CardIndex(int suit, int rank) { return suit * kRanks + rank; }

// 'A' -> 0 ... '2' -> 12; -1 for anything else (lower-case letters included).
int RankFromLetter(char c);
// 'S','H','D','C' -> 0..3; -1 otherwise.
int SuitFromLetter(char c);

// "SA", "HT", "C2".
std::string CardText(Card c);
std::optional<Card> ParseCard(std::string_view text);

}  // namespace tosk
