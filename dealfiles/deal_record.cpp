#include "dealfiles/deal_record.h"

#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"

namespace tosk {

RecordStatus DecodeDealRecord(const uint8_t* raw, bool textInput, DdDealRecord& out) {
  if (textInput) return DecodePdd(*reinterpret_cast<const PddRecord*>(raw), &out.hands, &out.tricks);
  return DecodePbb(*reinterpret_cast<const PbbRecord*>(raw), &out.hands, &out.tricks);
}

RecordStatus CheckDealRecord(const uint8_t* raw, bool textInput) {
  if (!textInput) return CheckPbb(raw);
  // A text record is checked by reading it: its cards are known only once decoded.
  DdDealRecord unused;
  return DecodeDealRecord(raw, true, unused);
}

}  // namespace tosk
