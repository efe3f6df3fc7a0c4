#include "dealfiles/gdd_record.h"

#include <cstring>

namespace tosk {
namespace {

// Group g of a PddRecord comes from this column, mirrored (13 - x) or not.
constexpr int kColumnOfGroup[kTrickGroups] = {1, 2, 3, 0};
constexpr bool kMirrored[kTrickGroups] = {false, true, false, true};

RecordStatus DecodeGddTricks(const char* digits, DdTrickTable* out) {
  DdTrickTable t;
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d) {
      // GIB writes upper case; other writers of the same lines use lower case.
      char c = digits[4 * d + kColumnOfGroup[g]];
      if (c >= 'a' && c <= 'd') c = char(c - 'a' + 'A');
      int v = TrickFromDigit(c);
      if (v < 0) return RecordStatus::kBadTrickDigit;
      t.tricks[g][d] = uint8_t(kMirrored[g] ? 13 - v : v);
    }
  *out = t;
  return RecordStatus::kOk;
}

}  // namespace

RecordStatus DecodeGdd(const GddRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  DealMasks m;
  DdTrickTable t;
  RecordStatus status = DecodeHandText(record.bytes, &m);
  if (status != RecordStatus::kOk) return status;
  status = DecodeGddTricks(record.bytes + kTrickDigitsOffset, &t);
  if (status != RecordStatus::kOk) return status;
  *deal = m;
  *tricks = t;
  return RecordStatus::kOk;
}

RecordStatus GddToPdd(const GddRecord& in, PddRecord* out) {
  DealMasks m;
  DdTrickTable t;
  RecordStatus status = DecodeGdd(in, &m, &t);
  if (status != RecordStatus::kOk) return status;
  // The hand characters are copied as they stand, not re-encoded.
  std::memcpy(out->bytes, in.bytes, kHandTextSize);
  out->bytes[kHandTextSize] = '!';
  EncodeTrickDigits(t, out->bytes + kTrickDigitsOffset);
  out->bytes[kPddRecordSize - 1] = in.bytes[kGddRecordSize - 1];
  return RecordStatus::kOk;
}

RecordStatus GddCrLfToPdd(const GddCrLfRecord& in, PddRecord* out) {
  GddRecord line;
  std::memcpy(line.bytes, in.bytes, kGddRecordSize - 1);
  line.bytes[kGddRecordSize - 1] = '\n';
  return GddToPdd(line, out);
}

bool GddHasCrLf(const char* start, size_t size) {
  return size >= kGddRecordSize + 1 && start[kGddRecordSize - 1] == '\r' && start[kGddRecordSize] == '\n';
}

}  // namespace tosk
