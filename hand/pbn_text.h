// Hand text as PBN writes it: "AK5.QJ3.T98.7642" (spades first, ace first, "." between suits).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "hand/hand.h"

namespace tosk {

// Room for the text of any record (52 cards, three dots, NUL); 17 bytes suffice
// for a 13-card hand.
constexpr int kMaxPbnHandText = kDeckSize + 3 + 1;

// The hand's cards as PBN text (sorted; the hand itself is not changed). The
// holding is read from the suit masks when any is set, else from the card list
// (EvaluateHand in card-list form brings the masks in step with the list).
std::string HandToPbn(const Hand& hand);
// Writes the PBN text and a NUL into out (kMaxPbnHandText bytes, or 17 for a
// 13-card hand); returns the length.
int HandToPbn(const Hand& hand, char* out);
// Parses exactly four suits separated by three dots; any rank letter count.
// Returns the hand reset with 3,2,1 and holding the cards (list and masks), or
// nothing for a character outside the alphabet, a wrong number of dots or a
// card given twice.
std::optional<Hand> HandFromPbn(std::string_view text);

}  // namespace tosk
