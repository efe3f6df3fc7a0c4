// ".PBB" binary record, 42 bytes of little-endian 16-bit words: words 0..15 are
// the card masks of hands 1..4 (four suits each), words 16..20 the trick words of
// denominations 0..4.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "dealfiles/deal_masks.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

constexpr int kPbbRecordSize = 42;
constexpr int kPbbKeySize = 32;     // the 16 card-mask words: the deal key
constexpr int kPbbTmpItemSize = 4;  // a ".TMP" item: the first 4 bytes of a record

struct PbbRecord {
  uint8_t bytes[kPbbRecordSize];

  uint16_t Word(int i) const { return uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8); }
  void SetWord(int i, uint16_t w) {
    bytes[2 * i] = uint8_t(w);
    bytes[2 * i + 1] = uint8_t(w >> 8);
  }
};
static_assert(sizeof(PbbRecord) == kPbbRecordSize);

// The check of a 42-byte record: mask bits above 12, a hand not of 13 cards, a
// card held twice or a trick count above 13 give a status other than kOk.
RecordStatus CheckPbb(const uint8_t* record);

// Checked as CheckPbb; on a status other than kOk the outputs are left unset.
RecordStatus DecodePbb(const PbbRecord& record, DealMasks* deal, DdTrickTable* tricks);
void EncodePbb(const DealMasks& deal, const DdTrickTable& tricks, PbbRecord* record);

// The "Convert pdd to pbb" mapping, checked. On a status other than kOk, out is
// not written.
RecordStatus PddToPbb(const PddRecord& in, PbbRecord* out);

// The record as text without control bytes: hands, "!", trick digits (for a
// valid record the first 88 bytes of the equivalent PddRecord). Mask bits above
// 12 are not shown; a trick nibble above 13 shows as "E" or "F".
std::string PbbToText(const PbbRecord& record);

}  // namespace tosk
