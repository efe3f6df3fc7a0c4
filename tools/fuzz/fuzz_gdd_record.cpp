// The checked GDD conversion on arbitrary 89-byte records: what it accepts becomes
// a valid text record with the same hand characters.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/gdd_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kGddRecordSize) return 0;
  tosk::GddRecord record;
  std::memcpy(record.bytes, data, tosk::kGddRecordSize);
  tosk::PddRecord pdd;
  if (tosk::GddToPdd(record, &pdd) != tosk::RecordStatus::kOk) return 0;
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  if (tosk::DecodePdd(pdd, &deal, &tricks) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(pdd.bytes, record.bytes, tosk::kHandTextSize) || pdd.bytes[tosk::kHandTextSize] != '!')
    std::abort();
  return 0;
}
