// The ZRD decoder on arbitrary 23-byte records, held against a second decoder
// written here straight from the layout (a byte table rather than the library's
// bit tricks): both accept only four hands of 13 cards with counts up to 13, an
// accepted record goes to a binary record and back to the same bytes (every bit
// of a ZRD record is used), and a refused one leaves the output untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/zrd_record.h"

namespace {

constexpr int kDealBytes = 13;
constexpr int kTricksOffset = 13;

// Owner codes are West, North, East, South; the hands come out North, East,
// South, West. Trick groups: 0 East, 1 North, 2 West, 3 South.
constexpr int HandOfOwner(int owner) { return (owner + 3) & 3; }
constexpr int kGroupOfSeat[4] = {2, 1, 0, 3};

// Per deal byte: nibble o (bits 4o..4o+3) = which of the byte's four cards owner
// o holds.
struct OwnerNibbles {
  uint16_t of[256] = {};
  constexpr OwnerNibbles() {
    for (int b = 0; b < 256; ++b)
      for (int j = 0; j < 4; ++j) of[b] = uint16_t(of[b] | 1u << (4 * ((b >> (2 * j)) & 3) + j));
  }
};
constexpr OwnerNibbles kOwnerNibbles;

tosk::RecordStatus DecodeZrd(const tosk::ZrdRecord& record, tosk::DealMasks* deal, tosk::DdTrickTable* tricks) {
  // owned[o]: bit k set when owner o holds card k.
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int i = 0; i < kDealBytes; ++i) {
    const uint64_t n = kOwnerNibbles.of[record.bytes[i]];
    for (int o = 0; o < 4; ++o) owned[o] |= ((n >> (4 * o)) & 15) << (4 * i);
  }
  for (int o = 0; o < 4; ++o)
    if (__builtin_popcountll(owned[o]) != 13) return tosk::RecordStatus::kWrongCardCount;
  tosk::DdTrickTable t;
  for (int strain = 0; strain < tosk::kDenominations; ++strain)
    for (int seat = 0; seat < 4; ++seat) {
      const uint8_t b = record.bytes[kTricksOffset + 2 * strain + seat / 2];
      const int v = seat % 2 == 0 ? b & 15 : b >> 4;
      if (v > 13) return tosk::RecordStatus::kTrickOutOfRange;
      t.tricks[kGroupOfSeat[seat]][strain] = uint8_t(v);
    }
  for (int o = 0; o < 4; ++o)
    for (int s = 0; s < 4; ++s)
      deal->mask[HandOfOwner(o)][s] = uint16_t((owned[o] >> (13 * s)) & tosk::kFullSuitMask);
  *tricks = t;
  return tosk::RecordStatus::kOk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kZrdRecordSize) return 0;
  tosk::ZrdRecord record;
  std::memcpy(record.bytes, data, tosk::kZrdRecordSize);
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  if (DecodeZrd(record, &deal, &tricks) != tosk::RecordStatus::kOk) {
    tosk::PbbRecord untouched;
    std::memset(untouched.bytes, 0xA5, sizeof untouched.bytes);
    if (tosk::ZrdToPbb(record, &untouched) == tosk::RecordStatus::kOk) std::abort();
    for (uint8_t b : untouched.bytes)
      if (b != 0xA5) std::abort();
    return 0;
  }
  if (tosk::CheckDealMasks(deal) != tosk::RecordStatus::kOk) std::abort();
  for (const auto& group : tricks.tricks)
    for (uint8_t t : group)
      if (t > 13) std::abort();
  tosk::ZrdRecord again;
  tosk::EncodeZrd(deal, tricks, &again);
  if (std::memcmp(again.bytes, record.bytes, tosk::kZrdRecordSize)) std::abort();
  tosk::PbbRecord pbb;
  tosk::ZrdRecord back;
  if (tosk::ZrdToPbb(record, &pbb) != tosk::RecordStatus::kOk) std::abort();
  if (tosk::PbbToZrd(pbb, &back) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(back.bytes, record.bytes, tosk::kZrdRecordSize)) std::abort();
  return 0;
}
