// Pavlicek's records to binary records, written once for two instruction sets:
// zrd_record.cpp builds it with portable bit tricks, zrd_record_bmi2.cpp with pext
// and popcnt for the processors that have them. Internal to dealfiles/.
#pragma once
#include <cstdint>
#include <cstring>

#include "dealfiles/pbb_record.h"
#include "dealfiles/zrd_record.h"

namespace tosk::zrd_detail {

constexpr int kTricksOffset = 13;

// A record's owner codes and its trick counts number the seats clockwise from
// West (0 West, 1 North, 2 East, 3 South); its hands convert to and from a binary
// record's, listed from North.
constexpr Compass kZrdFirstSeat = kW;
constexpr Compass kBinaryFirstSeat = kN;
// Owner code of binary record hand `listed`.
constexpr int OwnerOfHand(int listed) { return ListedOf(kZrdFirstSeat, CompassOfListed(kBinaryFirstSeat, listed)); }
// Trick-table group of the declarer whose counts the record keeps as seat `code`.
constexpr int GroupOfZrdSeat(int code) {
  return GroupOfListed(ListedOf(kBinaryFirstSeat, CompassOfListed(kZrdFirstSeat, code)));
}
static_assert(OwnerOfHand(0) == 1 && OwnerOfHand(3) == 0);  // North 1, West 0
static_assert(GroupOfZrdSeat(0) == 2 && GroupOfZrdSeat(2) == 0);  // West group 2, East group 0

// A record keeps a denomination's four counts in 16 bits, seat code c's at bit
// 4c; the trick word (TrickWord) keeps group g's at bit 12 - 4g. For every seat
// the move is the same rotation of the 16 bits, which is how it is done.
constexpr int kCountsToWordRotation = 4;
constexpr bool RotationSeatsEachCount(int rotation) {
  for (int code = 0; code < kCompasses; ++code)
    if ((4 * code + rotation) % 16 != 12 - 4 * GroupOfZrdSeat(code)) return false;
  return true;
}
static_assert(RotationSeatsEachCount(kCountsToWordRotation));

// Without a hardware popcount the builtin becomes a library call.
inline int CardCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((x * 0x0101010101010101ull) >> 56);
}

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

struct PortableBits {
  static uint64_t Even(uint64_t x) { return EvenBits(x); }
  static int Count(uint64_t x) { return CardCount(x); }
};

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
  // Each denomination's counts, from seat codes to trick-word groups.
  for (int d = 0; d < kDenominations; ++d) {
    const uint8_t* counts = in.bytes + kTricksOffset + 2 * d;
    const uint16_t bySeat = uint16_t(counts[0] | counts[1] << 8);
    const uint16_t word = uint16_t(bySeat << kCountsToWordRotation | bySeat >> (16 - kCountsToWordRotation));
    out->bytes[32 + 2 * d] = uint8_t(word);
    out->bytes[33 + 2 * d] = uint8_t(word >> 8);
  }
  return RecordStatus::kOk;
}

}  // namespace tosk::zrd_detail
