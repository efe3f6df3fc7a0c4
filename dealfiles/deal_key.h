// The deal key of binary records: the first 32 bytes (16 card-mask words) read as
// unsigned 16-bit numbers in record order. Records sort by the first word in which
// they differ; equal keys are duplicates whatever their trick words.
#pragma once
#include <cstdint>
#include <cstring>

#include "dealfiles/pbb_record.h"

namespace tosk {

// Four words (8 bytes) of a key, as one number that orders like the words.
inline uint64_t DealKeyPart(const uint8_t* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  x = __builtin_bswap64(x);
#endif
  // Little-endian words w0..w3 -> w0 << 48 | w1 << 32 | w2 << 16 | w3.
  x = (x >> 32) | (x << 32);
  x = ((x & 0x0000FFFF0000FFFFull) << 16) | ((x >> 16) & 0x0000FFFF0000FFFFull);
  return x;
}

// <0, 0, >0 as the key of a is below, equal to or above the key of b. length:
// the bytes of key compared from a and b on (a multiple of 8).
inline int CompareDealKey(const uint8_t* a, const uint8_t* b, int length = kPbbKeySize) {
  for (int i = 0; i < length; i += 8) {
    uint64_t x = DealKeyPart(a + i), y = DealKeyPart(b + i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
inline int CompareDealKey(const PbbRecord& a, const PbbRecord& b) {
  return CompareDealKey(a.bytes, b.bytes);
}

}  // namespace tosk
