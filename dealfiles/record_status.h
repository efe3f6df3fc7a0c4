// What a checked decoder found wrong with a deal record. A record that is not
// kOk is never decoded into tables: its hands or tricks may index out of range.
#pragma once
#include <cstdint>

namespace tosk {

enum class RecordStatus : uint8_t {
  kOk = 0,
  kBadCharacter,    // a hand character outside "AKQJT98765432" and "."
  kBadSeparator,    // not exactly three dots in a hand, or no space between hands
  kWrongCardCount,  // a hand not of 13 cards
  kDuplicateCard,   // a card held twice (so another is held by nobody)
  kMaskHighBits,    // a card mask with bits above bit 12
  kBadTrickDigit,   // a trick digit outside "0".."9", "A".."D"
  kTrickOutOfRange, // a binary trick count above 13
  kTruncated,       // the source ended inside the record
};

// A short English description, for messages.
const char* RecordStatusText(RecordStatus status);

}  // namespace tosk
