// The four hands of a solved-deal record as card masks, in the order the record
// lists them: clockwise from its first-listed hand (PBN order; usually North, East,
// South, West), not the engine's seat order of DealCards. mask[listed][s]: bit b
// set when hand `listed` holds the card of rank code b in suit s (bit 0 ace ... bit
// 12 two), suits spades, hearts, diamonds, clubs. CompassOfListed and ListedOf
// (hand/types.h) seat a listed hand at the table and back.
#pragma once
#include <cstdint>

#include "dealfiles/record_status.h"
#include "hand/types.h"

namespace tosk {

constexpr int kRecordHands = 4;
constexpr uint16_t kFullSuitMask = 0x1FFF;

struct DealMasks {
  uint16_t mask[kRecordHands][kSuits];  // [listed hand][suit]

  // The suit masks of hand `listed` (0..3, clockwise from the first-listed hand).
  const uint16_t* ListedHand(int listed) const { return mask[listed]; }
  uint16_t* ListedHand(int listed) { return mask[listed]; }
};

// kOk when no mask has a bit above 12, every hand holds 13 cards and no card is
// held twice (so the 52 cards are each held once).
RecordStatus CheckDealMasks(const DealMasks& deal);

}  // namespace tosk
