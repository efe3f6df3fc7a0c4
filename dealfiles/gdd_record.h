// ".GDD" text record, 89 bytes: hands as in a PddRecord (0..66), byte 67 not
// interpreted, 20 trick digits denomination-major (byte 68 + 4d + j = column j of
// denomination d), byte 88 the line end. Columns against the PddRecord groups:
// group 0 = column 1, group 1 = 13 - column 2, group 2 = column 3,
// group 3 = 13 - column 0.
#pragma once
#include <cstddef>

#include "dealfiles/deal_masks.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

constexpr int kGddRecordSize = 89;

struct GddRecord {
  static constexpr int kLineEnd = 1;  // a line feed
  char bytes[kGddRecordSize];
};
static_assert(sizeof(GddRecord) == kGddRecordSize);

// The same record from a file with CR LF line ends: 90 bytes.
struct GddCrLfRecord {
  static constexpr int kLineEnd = 2;
  char bytes[kGddRecordSize + 1];
};

RecordStatus DecodeGdd(const GddRecord& record, DealMasks* deal, DdTrickTable* tricks);

// The "Convert gdd to pdd" mapping, checked: hands copied, "!" at 67, the digits
// rearranged, byte 88 copied. On a status other than kOk, out is not written.
RecordStatus GddToPdd(const GddRecord& in, PddRecord* out);
// The same from a CR LF line; the text record gets a line feed.
RecordStatus GddCrLfToPdd(const GddCrLfRecord& in, PddRecord* out);

// True when a file starting with these bytes has CR LF line ends: its first line
// is a record of 88 characters followed by CR LF.
bool GddHasCrLf(const char* start, size_t size);

}  // namespace tosk
