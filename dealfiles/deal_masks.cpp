#include "dealfiles/deal_masks.h"

#include <cstring>

namespace tosk {
namespace {

// The cards of four suit masks packed in one word, by halving sums (without a
// hardware popcount the builtin becomes a library call).
inline int CardCount(uint64_t m) {
  m = m - ((m >> 1) & 0x5555555555555555u);
  m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return int((m * 0x0101010101010101u) >> 56);
}

}  // namespace

RecordStatus CheckDealMasks(const DealMasks& deal) {
  // Each hand's four masks as one word, suit s in bits 16 s ..
  uint64_t hand[kRecordHands];
  std::memcpy(hand, deal.mask, sizeof hand);
  constexpr uint64_t kHighBits = ~(uint64_t(kFullSuitMask) * 0x0001000100010001u);
  for (int h = 0; h < kRecordHands; ++h) {
    if (hand[h] & kHighBits) return RecordStatus::kMaskHighBits;
    if (CardCount(hand[h]) != 13) return RecordStatus::kWrongCardCount;
  }
  // Four hands of 13 cards with no card twice hold the 52 cards once each.
  const bool twice = (hand[0] & hand[1]) | (hand[0] & hand[2]) | (hand[0] & hand[3]) |
                     (hand[1] & hand[2]) | (hand[1] & hand[3]) | (hand[2] & hand[3]);
  return twice ? RecordStatus::kDuplicateCard : RecordStatus::kOk;
}

}  // namespace tosk
