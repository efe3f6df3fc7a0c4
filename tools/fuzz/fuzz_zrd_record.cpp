// The ZRD decoder on arbitrary 23-byte records: it accepts only four hands of 13
// cards with counts up to 13, and an accepted record goes to a binary record and
// back to the same bytes (every bit of a ZRD record is used).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/zrd_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kZrdRecordSize) return 0;
  tosk::ZrdRecord record;
  std::memcpy(record.bytes, data, tosk::kZrdRecordSize);
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  if (tosk::DecodeZrd(record, &deal, &tricks) != tosk::RecordStatus::kOk) {
    tosk::PbbRecord untouched;
    std::memset(untouched.bytes, 0xA5, sizeof untouched.bytes);
    if (tosk::ZrdToPbb(record, &untouched) == tosk::RecordStatus::kOk) std::abort();
    for (uint8_t b : untouched.bytes)
      if (b != 0xA5) std::abort();
    return 0;
  }
  if (tosk::CheckDealMasks(deal) != tosk::RecordStatus::kOk) std::abort();
  for (const auto& group : tricks.tricks)
    for (uint8_t t : group)
      if (t > 13) std::abort();
  tosk::ZrdRecord again;
  tosk::EncodeZrd(deal, tricks, &again);
  if (std::memcmp(again.bytes, record.bytes, tosk::kZrdRecordSize)) std::abort();
  tosk::PbbRecord pbb;
  tosk::ZrdRecord back;
  if (tosk::ZrdToPbb(record, &pbb) != tosk::RecordStatus::kOk) std::abort();
  if (tosk::PbbToZrd(pbb, &back) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(back.bytes, record.bytes, tosk::kZrdRecordSize)) std::abort();
  return 0;
}
