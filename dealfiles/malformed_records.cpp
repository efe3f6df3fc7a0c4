#include "dealfiles/malformed_records.h"

#include <cstring>

#include "dealfiles/pbb_record.h"

namespace tosk {

void MalformedRecords::Append(const MalformedRecords& later) {
  for (size_t i = 0; i < later.named(); ++i) Add(later.first[i].number, later.first[i].status);
  count += later.count - later.named();
}

size_t DropMalformedPbb(uint8_t* records, size_t count, uint64_t firstNumber, MalformedRecords& malformed) {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = records + i * kPbbRecordSize;
    const RecordStatus status = CheckPbb(record);
    if (status != RecordStatus::kOk) {
      malformed.Add(firstNumber + i, status);
      continue;
    }
    if (kept != i) std::memcpy(records + kept * kPbbRecordSize, record, kPbbRecordSize);
    ++kept;
  }
  return kept;
}

}  // namespace tosk
