// A solved-deal record of either kind, ".PBB" binary or ".PDD" text, decoded and
// checked by one function for every reader of deal files: the double-dummy runs
// and each file-utility operation.
#pragma once
#include <cstdint>

#include "dealfiles/deal_masks.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

// One solved deal as the runs use it: the four hands in the order the record
// lists them (North, East, South, West) and the trick table.
struct DdDealRecord {
  DealMasks hands;
  DdTrickTable tricks;
};

// textInput: raw is an 89-byte ".PDD" record, otherwise a 42-byte ".PBB" record.
// On a status other than kOk, out is not written.
RecordStatus DecodeDealRecord(const uint8_t* raw, bool textInput, DdDealRecord& out);

// The same check without the decoded deal, for passes that move records as they
// are: 13 cards a hand, no card twice, trick counts 0..13.
RecordStatus CheckDealRecord(const uint8_t* raw, bool textInput);

}  // namespace tosk
