#include "dealfiles/deal_masks.h"

namespace tosk {

RecordStatus CheckDealMasks(const DealMasks& deal) {
  uint16_t seen[4] = {0, 0, 0, 0};
  bool twice = false;
  for (int h = 0; h < kRecordHands; ++h) {
    int cards = 0;
    for (int s = 0; s < 4; ++s) {
      uint16_t m = deal.mask[h][s];
      if (m & ~kFullSuitMask) return RecordStatus::kMaskHighBits;
      cards += __builtin_popcount(m);
      twice |= (seen[s] & m) != 0;
      seen[s] |= m;
    }
    if (cards != 13) return RecordStatus::kWrongCardCount;
  }
  // Four hands of 13 cards with no card twice hold the 52 cards once each.
  return twice ? RecordStatus::kDuplicateCard : RecordStatus::kOk;
}

}  // namespace tosk
