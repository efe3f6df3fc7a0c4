// The checked text decoder on arbitrary 89-byte records: a record it accepts holds
// four hands of 13 cards with each card once and tricks 0..13, and encodes back to
// the same deal.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kPddRecordSize) return 0;
  tosk::PddRecord record;
  std::memcpy(record.bytes, data, tosk::kPddRecordSize);
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  if (tosk::DecodePdd(record, &deal, &tricks) != tosk::RecordStatus::kOk) return 0;
  if (tosk::CheckDealMasks(deal) != tosk::RecordStatus::kOk) std::abort();
  for (auto& group : tricks.tricks)
    for (uint8_t t : group)
      if (t > 13) std::abort();
  tosk::PddRecord again;
  tosk::EncodePdd(deal, tricks, &again);
  tosk::DealMasks deal2;
  tosk::DdTrickTable tricks2;
  if (tosk::DecodePdd(again, &deal2, &tricks2) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(&deal, &deal2, sizeof deal) || std::memcmp(&tricks, &tricks2, sizeof tricks)) std::abort();
  if (std::memcmp(again.bytes + tosk::kTrickDigitsOffset, record.bytes + tosk::kTrickDigitsOffset,
                  tosk::kTrickDigitCount))
    std::abort();
  tosk::PbbRecord pbb;
  if (tosk::PddToPbb(record, &pbb) != tosk::RecordStatus::kOk) std::abort();
  return 0;
}
