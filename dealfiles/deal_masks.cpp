#include "dealfiles/deal_masks.h"

namespace tosk {
namespace {

// Without a hardware popcount the builtin becomes a library call.
inline int CardCount(uint16_t m) {
  uint32_t x = m;
  x = x - ((x >> 1) & 0x5555);
  x = (x & 0x3333) + ((x >> 2) & 0x3333);
  x = (x + (x >> 4)) & 0x0F0F;
  return int((x + (x >> 8)) & 0x1F);
}

}  // namespace

RecordStatus CheckDealMasks(const DealMasks& deal) {
  uint16_t seen[4] = {0, 0, 0, 0};
  bool twice = false;
  for (int h = 0; h < kRecordHands; ++h) {
    int cards = 0;
    for (int s = 0; s < 4; ++s) {
      uint16_t m = deal.mask[h][s];
      if (m & ~kFullSuitMask) return RecordStatus::kMaskHighBits;
      cards += CardCount(m);
      twice |= (seen[s] & m) != 0;
      seen[s] |= m;
    }
    if (cards != 13) return RecordStatus::kWrongCardCount;
  }
  // Four hands of 13 cards with no card twice hold the 52 cards once each.
  return twice ? RecordStatus::kDuplicateCard : RecordStatus::kOk;
}

}  // namespace tosk
