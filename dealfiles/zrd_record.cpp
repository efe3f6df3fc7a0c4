#include "dealfiles/zrd_record.h"

#include <cstring>

namespace tosk {
namespace {

constexpr int kDealBytes = 13;
constexpr int kTricksOffset = 13;

// Owner codes are West, North, East, South; record hands run North, East, South,
// West. Trick group of a seat and seat of a group: the same swap of East and West.
constexpr int HandOfOwner(int owner) { return (owner + 3) & 3; }
constexpr int OwnerOfHand(int hand) { return (hand + 1) & 3; }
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

// Without a hardware popcount the builtin becomes a library call.
inline int CardCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

RecordStatus DecodeZrd(const ZrdRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  // owned[o]: bit k set when owner o holds card k.
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int i = 0; i < kDealBytes; ++i) {
    const uint64_t n = kOwnerNibbles.of[record.bytes[i]];
    for (int o = 0; o < 4; ++o) owned[o] |= ((n >> (4 * o)) & 15) << (4 * i);
  }
  for (int o = 0; o < 4; ++o)
    if (CardCount(owned[o]) != 13) return RecordStatus::kWrongCardCount;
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

namespace {

// The even bits of x (bit 2i to bit i): the cards of one owner, one bit each.
inline uint64_t EvenBits(uint64_t x) {
  x &= 0x5555555555555555ull;
  x = (x | x >> 1) & 0x3333333333333333ull;
  x = (x | x >> 2) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | x >> 4) & 0x00FF00FF00FF00FFull;
  x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
  return (x | x >> 16) & 0xFFFFFFFFull;
}

// Eight bytes as a little-endian number, in one load.
inline uint64_t Load64(const uint8_t* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  return x;
}

}  // namespace

// The library is ten million records: this is DecodeZrd and EncodePbb in one
// pass over whole words, without the tables in between.
namespace {

struct PortableBits {
  static uint64_t Even(uint64_t x) { return EvenBits(x); }
  static int Count(uint64_t x) { return CardCount(x); }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Most machines have BMI2 and POPCNT: pext gathers a card's owner bits in one step.
struct Bmi2Bits {
  __attribute__((target("bmi2"))) static uint64_t Even(uint64_t x) {
    return __builtin_ia32_pext_di(x, 0x5555555555555555ull);
  }
  __attribute__((target("popcnt"))) static int Count(uint64_t x) { return __builtin_popcountll(x); }
};
#endif

template <class Bits>
inline RecordStatus ZrdToPbbWith(const ZrdRecord& in, PbbRecord* out) {
  // Cards 0..31 in the first 8 bytes, cards 32..51 in the next 5. Per card, the
  // owner's low bit (a) and high bit (b).
  const uint64_t half[2] = {Load64(in.bytes), Load64(in.bytes + 8) & 0xFFFFFFFFFFull};
  uint64_t owned[4] = {0, 0, 0, 0};
  for (int h = 0; h < 2; ++h) {
    const uint64_t valid = h == 0 ? ~0ull : 0xFFFFFFFFFFull;
    const uint64_t a = half[h] & 0x5555555555555555ull & valid;
    const uint64_t b = (half[h] >> 1) & 0x5555555555555555ull & valid;
    const uint64_t none = ~half[h] & ~(half[h] >> 1) & 0x5555555555555555ull & valid;
    const int shift = 32 * h;
    owned[0] |= Bits::Even(none) << shift;   // West
    owned[1] |= Bits::Even(a & ~b) << shift;  // North
    owned[2] |= Bits::Even(b & ~a) << shift;  // East
    owned[3] |= Bits::Even(a & b) << shift;   // South
  }
  for (int o = 0; o < 4; ++o)
    if (Bits::Count(owned[o]) != 13) return RecordStatus::kWrongCardCount;
  // A count of 14 or 15 has its three high bits set.
  const uint64_t counts[2] = {Load64(in.bytes + kTricksOffset), Load64(in.bytes + kZrdRecordSize - 8) >> 48};
  for (uint64_t c : counts)
    if (c & c >> 1 & c >> 2 & 0x2222222222222222ull) return RecordStatus::kTrickOutOfRange;
  // A hand's four suit masks are one little-endian 8-byte group.
  for (int h = 0; h < kRecordHands; ++h) {
    const uint64_t cards = owned[OwnerOfHand(h)];
    uint64_t words = 0;
    for (int s = 3; s >= 0; --s) words = words << 16 | ((cards >> (13 * s)) & kFullSuitMask);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    words = __builtin_bswap64(words);
#endif
    std::memcpy(out->bytes + 8 * h, &words, 8);
  }
  // Trick word: group 0 (East) in bits 12..15, North 8..11, West 4..7, South 0..3.
  for (int strain = 0; strain < kDenominations; ++strain) {
    const uint8_t westNorth = in.bytes[kTricksOffset + 2 * strain];
    const uint8_t eastSouth = in.bytes[kTricksOffset + 2 * strain + 1];
    out->bytes[32 + 2 * strain] = uint8_t((westNorth & 15) << 4 | eastSouth >> 4);
    out->bytes[33 + 2 * strain] = uint8_t((eastSouth & 15) << 4 | westNorth >> 4);
  }
  return RecordStatus::kOk;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("bmi2,popcnt"))) RecordStatus ZrdToPbbBmi2(const ZrdRecord& in, PbbRecord* out) {
  return ZrdToPbbWith<Bmi2Bits>(in, out);
}
#endif

using ZrdToPbbFunction = RecordStatus (*)(const ZrdRecord&, PbbRecord*);

ZrdToPbbFunction ChooseZrdToPbb() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) return ZrdToPbbBmi2;
#endif
  return ZrdToPbbWith<PortableBits>;
}

const ZrdToPbbFunction kZrdToPbb = ChooseZrdToPbb();

}  // namespace

RecordStatus ZrdToPbb(const ZrdRecord& in, PbbRecord* out) { return kZrdToPbb(in, out); }

RecordStatus ZrdToPbbPortable(const ZrdRecord& in, PbbRecord* out) { return ZrdToPbbWith<PortableBits>(in, out); }

RecordStatus PbbToZrd(const PbbRecord& in, ZrdRecord* out) {
  DealMasks deal;
  DdTrickTable tricks;
  RecordStatus status = DecodePbb(in, &deal, &tricks);
  if (status == RecordStatus::kOk) EncodeZrd(deal, tricks, out);
  return status;
}

}  // namespace tosk
