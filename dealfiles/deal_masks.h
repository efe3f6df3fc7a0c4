// The four hands of a solved-deal record as card masks, in the order the record
// lists them (PBN order from the first-listed hand: usually North, East, South,
// West). mask[h][s]: bit b set when hand h holds the card of rank code b in suit s
// (bit 0 ace ... bit 12 two), suits spades, hearts, diamonds, clubs.
#pragma once
#include <cstdint>

#include "dealfiles/record_status.h"

namespace tosk {

constexpr int kRecordHands = 4;
constexpr uint16_t kFullSuitMask = 0x1FFF;

struct DealMasks {
  uint16_t mask[kRecordHands][4];
};

// kOk when no mask has a bit above 12, every hand holds 13 cards and no card is
// held twice (so the 52 cards are each held once).
RecordStatus CheckDealMasks(const DealMasks& deal);

}  // namespace tosk
