// Hand text as PBN writes it: "AK5.QJ3.T98.7642" (spades first, ace first, "." between suits).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "hand/hand.h"

namespace tosk {

// The hand's cards as PBN text (sorted; the hand itself is not changed).
std::string HandToPbn(const Hand& hand);
// Writes the PBN text into out (at least 17 bytes + NUL); returns the length.
int HandToPbn(const Hand& hand, char* out);
// Parses exactly four suits separated by three dots; any rank letter count.
// Returns the hand reset with 3,2,1 and holding the cards (list and masks), or
// nothing for a character outside the alphabet, a wrong number of dots or a
// card given twice.
std::optional<Hand> HandFromPbn(std::string_view text);

}  // namespace tosk
