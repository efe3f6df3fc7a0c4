// The checked binary decoder on arbitrary 42-byte records: a record it accepts
// encodes back to the same bytes, and its report text carries no control byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/deal_key.h"
#include "dealfiles/pbb_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kPbbRecordSize) return 0;
  tosk::PbbRecord record;
  std::memcpy(record.bytes, data, tosk::kPbbRecordSize);
  // The text form is built for every record, accepted or not, and any byte below 0x20 in it stops
  // the fuzzer.
  for (char c : tosk::PbbToText(record))
    if (uint8_t(c) < 0x20) std::abort();
  // With two records' worth of bytes, CompareDealKey must agree in sign with a word-by-word
  // comparison of the first 16 words, word 0 first. Only the sign counts: c = -7 maps to -1.
  if (size >= 2 * tosk::kPbbRecordSize) {
    tosk::PbbRecord other;
    std::memcpy(other.bytes, data + tosk::kPbbRecordSize, tosk::kPbbRecordSize);
    int c = tosk::CompareDealKey(record, other);
    int expected = 0;
    for (int w = 0; w < 16 && expected == 0; ++w)
      if (record.Word(w) != other.Word(w)) expected = record.Word(w) < other.Word(w) ? -1 : 1;
    if ((c > 0) - (c < 0) != expected) std::abort();
  }
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  // Only records that DecodePbb accepts go further. Re-encoding must give the same 42 bytes, and
  // so must the route through the PDD text record and PddToPbb.
  if (tosk::DecodePbb(record, &deal, &tricks) != tosk::RecordStatus::kOk) return 0;
  tosk::PbbRecord again;
  tosk::EncodePbb(deal, tricks, &again);
  if (std::memcmp(again.bytes, record.bytes, tosk::kPbbRecordSize)) std::abort();
  tosk::PddRecord text;
  tosk::EncodePdd(deal, tricks, &text);
  tosk::PbbRecord viaText;
  if (tosk::PddToPbb(text, &viaText) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(viaText.bytes, record.bytes, tosk::kPbbRecordSize)) std::abort();
  return 0;
}
