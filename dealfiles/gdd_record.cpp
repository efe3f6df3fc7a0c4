#include "dealfiles/gdd_record.h"

#include <cstring>

namespace tosk {
namespace {

// GIB lists the hands from West and keeps, per denomination, the tricks North-South
// take with each declarer, the declarers counter-clockwise from East (East,
// North, West, South). The hands are copied as listed, so a group's declarer is
// the listed hand's seat at GIB's table; an East-West declarer's tricks are
// 13 less North-South's.
constexpr Compass kGibFirstSeat = kW;
constexpr Compass DeclarerOfGroup(int group) { return CompassOfListed(kGibFirstSeat, ListedOfGroup(group)); }
constexpr int ColumnOfGroup(int group) { return StepsClockwise(DeclarerOfGroup(group), kE); }
constexpr bool Mirrored(int group) { return DeclarerOfGroup(group) == kE || DeclarerOfGroup(group) == kW; }
static_assert(ColumnOfGroup(0) == 1 && ColumnOfGroup(1) == 2 && ColumnOfGroup(2) == 3 && ColumnOfGroup(3) == 0);
static_assert(!Mirrored(0) && Mirrored(1) && !Mirrored(2) && Mirrored(3));

RecordStatus DecodeGddTricks(const char* digits, DdTrickTable* out) {
  DdTrickTable t;
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d) {
      // GIB writes upper case; other writers of the same lines use lower case.
      char c = digits[4 * d + ColumnOfGroup(g)];
      if (c >= 'a' && c <= 'd') c = char(c - 'a' + 'A');
      int v = TrickFromDigit(c);
      if (v < 0) return RecordStatus::kBadTrickDigit;
      t.tricks[g][d] = uint8_t(Mirrored(g) ? 13 - v : v);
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
