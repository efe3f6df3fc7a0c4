// Richard Pavlicek's ".ZRD" solved-deal record, 23 bytes, no file header. The
// record is one 184-bit little-endian number (bit n in byte n / 8 at bit n % 8):
//
//   bits 0..103   the deal, 2 bits per card: card k in bits 2k, 2k+1, cards
//                 SA, SK, ..., S2, HA, ..., CA, ..., C2 (k = 13 * suit + rank
//                 code); the value is the owner, 0 West, 1 North, 2 East, 3 South
//   bits 104..183 20 trick counts of 4 bits, tricks made by that seat as
//                 declarer: byte 13 + 2t + s / 2 for strain t (NT, S, H, D, C) and
//                 seat s (West, North, East, South), low nibble for even s
//
// Nothing else identifies a record: a file is a plain row of them. A record whose
// cards do not make four hands of 13 (a "separator" of 16 cards to West, say) or
// that holds a count above 13 is not a deal.
#pragma once
#include <cstdint>

#include "dealfiles/deal_masks.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

constexpr int kZrdRecordSize = 23;

struct ZrdRecord {
  uint8_t bytes[kZrdRecordSize];
};
static_assert(sizeof(ZrdRecord) == kZrdRecordSize);

// deal must be valid, hands North, East, South, West (a record listed from
// North), the tricks in the groups of every record (group 0 East, 1 North, 2
// West, 3 South); counts 0..13.
void EncodeZrd(const DealMasks& deal, const DdTrickTable& tricks, ZrdRecord* record);

// Checked conversions; on a status other than kOk, out is not written. A binary
// record's first hand is taken as North's.
RecordStatus ZrdToPbb(const ZrdRecord& in, PbbRecord* out);
// The same without the processor's bit-gathering instructions, which ZrdToPbb uses
// where the processor has them (exposed so tests hold the two to the same results).
RecordStatus ZrdToPbbPortable(const ZrdRecord& in, PbbRecord* out);
RecordStatus PbbToZrd(const PbbRecord& in, ZrdRecord* out);

}  // namespace tosk
