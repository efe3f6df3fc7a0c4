/*
 * Converts between Pavlicek's 23-byte records and binary records. EncodeZrd packs a valid deal and
 * its trick table into the record's layout. ZrdToPbb forwards to one of two builds of the same
 * template, picked once from the processor's features. PbbToZrd decodes a binary record and then
 * re-encodes it through EncodeZrd.
 */
#include "dealfiles/zrd_record.h"
#include "dealfiles/zrd_to_pbb.h"

#include <cstring>

namespace tosk {
namespace {

constexpr int kDealBytes = 13;
using zrd_detail::kTricksOffset;

using zrd_detail::GroupOfZrdSeat;
using zrd_detail::OwnerOfHand;

// Bit j of a nibble to bit 2j: the card slots of one byte.
constexpr uint8_t kSpread[16] = {0x00, 0x01, 0x04, 0x05, 0x10, 0x11, 0x14, 0x15,
                                 0x40, 0x41, 0x44, 0x45, 0x50, 0x51, 0x54, 0x55};

}  // namespace

void EncodeZrd(const DealMasks& deal, const DdTrickTable& tricks, ZrdRecord* record) {
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) owned[OwnerOfHand(h)] |= uint64_t(deal.ListedHand(h)[s]) << (13 * s);
  // West's code is 0: its cards need no bits.
  for (int i = 0; i < kDealBytes; ++i) {
    uint8_t b = 0;
    // Byte i holds cards 4i..4i+3. kSpread puts each held card's bit into its 2-bit slot, and
    // multiplying by the owner code o fills that slot with o; for example, South (3) turns 0x01
    // into 0x03. The owners' cards never overlap, so OR-ing them mixes no slots.
    for (int o = 1; o < 4; ++o) b = uint8_t(b | kSpread[(owned[o] >> (4 * i)) & 15] * o);
    record->bytes[i] = b;
  }
  for (int strain = 0; strain < kDenominations; ++strain)
    for (int pair = 0; pair < 2; ++pair) {
      // Pair 0 is West (low nibble) and North (high nibble); pair 1 is East and South. Each pair
      // goes in byte 13 + 2 * strain + pair.
      const int low = tricks.tricks[GroupOfZrdSeat(2 * pair)][strain];
      const int high = tricks.tricks[GroupOfZrdSeat(2 * pair + 1)][strain];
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

// Chosen during static initialization, so the feature check runs only once and every call takes
// the same path.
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
  // On a failed decode, out is left unwritten.
  if (status == RecordStatus::kOk) EncodeZrd(deal, tricks, out);
  return status;
}

}  // namespace tosk
