// Double-dummy trick counts of one deal: 4 declarer groups x 5 denominations, by
// Denomination (no trump, spades, hearts, diamonds, clubs). The groups run
// counter-clockwise from the record's listed hands: group 0 = hand 2, group 1 =
// hand 1, group 2 = hand 4, group 3 = hand 3 (East, North, West, South for a deal
// listed from North): groups 1 and 3 are North-South, 0 and 2 East-West.
// ListedOfGroup and GroupOfListed (hand/types.h) turn a group into its hand and back.
#pragma once
#include <cstdint>

#include "hand/types.h"

namespace tosk {

constexpr int kTrickGroups = 4;

struct DdTrickTable {
  uint8_t tricks[kTrickGroups][kDenominations];  // [group][Denomination], each 0..13
};

// "0".."9", "A".."D" -> 0..13; -1 for anything else (lower case included).
inline int TrickFromDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'D') return c - 'A' + 10;
  return -1;
}

// 0..15 -> "0".."9", "A".."F" (a valid count is 0..13).
inline char TrickDigit(int tricks) { return "0123456789ABCDEF"[tricks & 15]; }

// Binary trick word of one denomination: bits 12..15 group 0, 8..11 group 1,
// 4..7 group 2, 0..3 group 3.
inline uint16_t TrickWord(const DdTrickTable& t, Denomination denomination) {
  return uint16_t(t.tricks[0][denomination] << 12 | t.tricks[1][denomination] << 8 |
                  t.tricks[2][denomination] << 4 | t.tricks[3][denomination]);
}
inline int TrickFromWord(uint16_t word, int group) { return (word >> (12 - 4 * group)) & 15; }

}  // namespace tosk
