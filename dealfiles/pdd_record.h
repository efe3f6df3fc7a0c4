// ".PDD" text record, 89 bytes: four hands of 16 characters separated by spaces
// (bytes 0..66, as in a PBN deal tag after "N:"), "!" at 67, the 20 trick digits
// at 68..87 (byte 68 + 5g + d = group g, denomination d), a line feed at 88.
#pragma once
#include <cstdint>

#include "dealfiles/deal_masks.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

constexpr int kPddRecordSize = 89;
constexpr int kHandTextSize = 67;  // the hand part of a text record
constexpr int kTrickDigitsOffset = 68;
constexpr int kTrickDigitCount = 20;

struct PddRecord {
  char bytes[kPddRecordSize];
};
static_assert(sizeof(PddRecord) == kPddRecordSize);

// The 67 hand characters: four hands of 16 characters (13 ranks and 3 dots) with
// a space after the first three, and the 52 cards each held once.
RecordStatus DecodeHandText(const char* text, DealMasks* out);
// Writes 67 characters (ranks ace first within a suit). The masks must be valid.
void EncodeHandText(const DealMasks& deal, char* text);

// 20 digits in group-major order (digit 5g + d).
RecordStatus DecodeTrickDigits(const char* digits, DdTrickTable* out);
void EncodeTrickDigits(const DdTrickTable& tricks, char* digits);

// Hands and tricks of a text record; bytes 67 and 88 are not looked at.
RecordStatus DecodePdd(const PddRecord& record, DealMasks* deal, DdTrickTable* tricks);
void EncodePdd(const DealMasks& deal, const DdTrickTable& tricks, PddRecord* record);

}  // namespace tosk
