#include "dealfiles/zrd_record.h"
#include "dealfiles/zrd_to_pbb.h"

#include <cstring>

namespace tosk {
namespace {

constexpr int kDealBytes = 13;
using zrd_detail::kTricksOffset;

// Owner codes are West, North, East, South; record hands run North, East, South,
// West. Trick group of a seat and seat of a group: the same swap of East and West.
constexpr int HandOfOwner(int owner) { return (owner + 3) & 3; }
using zrd_detail::OwnerOfHand;
constexpr int kGroupOfSeat[4] = {2, 1, 0, 3};

// Per deal byte: nibble o (bits 4o..4o+3) = which of the byte's four cards owner
// o holds, so a whole byte is spread to the four owners with one look-up.
struct OwnerNibbles {
  uint16_t of[256] = {};
  constexpr OwnerNibbles() {
    for (int b = 0; b < 256; ++b)
      for (int j = 0; j < 4; ++j) of[b] = uint16_t(of[b] | 1u << (4 * ((b >> (2 * j)) & 3) + j));
  }
};
constexpr OwnerNibbles kOwnerNibbles;

// Bit j of a nibble to bit 2j: the card slots of one byte.
constexpr uint8_t kSpread[16] = {0x00, 0x01, 0x04, 0x05, 0x10, 0x11, 0x14, 0x15,
                                 0x40, 0x41, 0x44, 0x45, 0x50, 0x51, 0x54, 0x55};

}  // namespace

RecordStatus DecodeZrd(const ZrdRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  // owned[o]: bit k set when owner o holds card k.
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int i = 0; i < kDealBytes; ++i) {
    const uint64_t n = kOwnerNibbles.of[record.bytes[i]];
    for (int o = 0; o < 4; ++o) owned[o] |= ((n >> (4 * o)) & 15) << (4 * i);
  }
  for (int o = 0; o < 4; ++o)
    if (zrd_detail::CardCount(owned[o]) != 13) return RecordStatus::kWrongCardCount;
  DdTrickTable t;
  for (int strain = 0; strain < kDenominations; ++strain)
    for (int seat = 0; seat < 4; ++seat) {
      const uint8_t b = record.bytes[kTricksOffset + 2 * strain + seat / 2];
      const int v = seat % 2 == 0 ? b & 15 : b >> 4;
      if (v > 13) return RecordStatus::kTrickOutOfRange;
      t.tricks[kGroupOfSeat[seat]][strain] = uint8_t(v);
    }
  for (int o = 0; o < 4; ++o)
    for (int s = 0; s < 4; ++s) deal->mask[HandOfOwner(o)][s] = uint16_t((owned[o] >> (13 * s)) & kFullSuitMask);
  *tricks = t;
  return RecordStatus::kOk;
}

void EncodeZrd(const DealMasks& deal, const DdTrickTable& tricks, ZrdRecord* record) {
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) owned[OwnerOfHand(h)] |= uint64_t(deal.mask[h][s]) << (13 * s);
  // West's code is 0: its cards need no bits.
  for (int i = 0; i < kDealBytes; ++i) {
    uint8_t b = 0;
    for (int o = 1; o < 4; ++o) b = uint8_t(b | kSpread[(owned[o] >> (4 * i)) & 15] * o);
    record->bytes[i] = b;
  }
  for (int strain = 0; strain < kDenominations; ++strain)
    for (int pair = 0; pair < 2; ++pair) {
      const int low = tricks.tricks[kGroupOfSeat[2 * pair]][strain];
      const int high = tricks.tricks[kGroupOfSeat[2 * pair + 1]][strain];
      record->bytes[kTricksOffset + 2 * strain + pair] = uint8_t(low | high << 4);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
RecordStatus ZrdToPbbBmi2(const ZrdRecord& in, PbbRecord* out);  // zrd_record_bmi2.cpp
#endif

namespace {

using ZrdToPbbFunction = RecordStatus (*)(const ZrdRecord&, PbbRecord*);

ZrdToPbbFunction ChooseZrdToPbb() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) return ZrdToPbbBmi2;
#endif
  return ZrdToPbbPortable;
}

const ZrdToPbbFunction kZrdToPbb = ChooseZrdToPbb();

}  // namespace

RecordStatus ZrdToPbb(const ZrdRecord& in, PbbRecord* out) { return kZrdToPbb(in, out); }

RecordStatus ZrdToPbbPortable(const ZrdRecord& in, PbbRecord* out) {
  return zrd_detail::ZrdToPbbWith<zrd_detail::PortableBits>(in, out);
}

RecordStatus PbbToZrd(const PbbRecord& in, ZrdRecord* out) {
  DealMasks deal;
  DdTrickTable tricks;
  RecordStatus status = DecodePbb(in, &deal, &tricks);
  if (status == RecordStatus::kOk) EncodeZrd(deal, tricks, out);
  return status;
}

}  // namespace tosk
