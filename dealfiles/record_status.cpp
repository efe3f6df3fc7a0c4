/*
 * Maps each RecordStatus to a short English phrase for messages about malformed records.
 */
#include "dealfiles/record_status.h"

namespace tosk {

const char* RecordStatusText(RecordStatus status) {
  switch (status) {
    case RecordStatus::kOk: return "valid";
    case RecordStatus::kBadCharacter: return "a character outside the rank alphabet";
    case RecordStatus::kBadSeparator: return "hands not separated as four suits and four hands";
    case RecordStatus::kWrongCardCount: return "a hand not of 13 cards";
    case RecordStatus::kDuplicateCard: return "a card held twice";
    case RecordStatus::kMaskHighBits: return "a card mask with bits above the two";
    case RecordStatus::kBadTrickDigit: return "a trick digit outside 0-9, A-D";
    case RecordStatus::kTrickOutOfRange: return "a trick count above 13";
    case RecordStatus::kTruncated: return "the record ends early";
  }
  // The switch has no default, so each enumerator needs its own case. A value that matches none
  // ends here.
  return "unknown";
}

}  // namespace tosk
