// The texts `tosk solve` reads and writes around one deal: the [Deal] tag value
// as card masks, and the [DoubleDummyTricks] value. Seats here are compass
// seats in PBN's clockwise order (0 N, 1 E, 2 S, 3 W), the order in which a deal
// tag lists its hands and the order the DDS library numbers them.
#pragma once
#include <string_view>

#include "dealfiles/deal_masks.h"
#include "dealfiles/trick_table.h"

namespace tosk {

constexpr int kDealTagTextSize = 2 + 67;  // "N:" and the hand part of a text record
constexpr int kDdTricksTextSize = 20;     // [DoubleDummyTricks] digits

// [DoubleDummyTricks] and [OptimumResultTable] list the declarers N, S, E, W.
constexpr int kDdTricksSeats[4] = {0, 2, 1, 3};

// 'N', 'E', 'S', 'W' (either case) -> compass seat 0..3; -1 for anything else.
int SeatFromLetter(char c);

struct SolveDeal {
  DealMasks hands;    // in the order the tag lists them
  int firstSeat = 0;  // compass seat of the first-listed hand
};

enum class DealTagStatus {
  kOk,
  kHandsMissing,  // a hand given as "-", or fewer than four hands
  kBadDeal,       // not four hands of 13 cards holding the 52 cards once each
};

// Reads "N:AK.Q...  ..." : a seat letter (either case), a colon, and the hands
// separated by white space, each as four suits separated by dots, ranks
// "AKQJT98765432" in any order.
DealTagStatus ParseDealTag(std::string_view value, SolveDeal* deal);

// The value as this system writes it: seat letter, colon and the 67-character
// hand part of a text record (ranks ace first, one space between hands). Writes
// kDealTagTextSize characters.
void FormatDealTag(const SolveDeal& deal, char* out);

// Compass seat of the hand in trick group g: the groups run counter-clockwise,
// group 0 the second-listed hand, 1 the first, 2 the fourth, 3 the third.
inline int GroupSeat(const SolveDeal& deal, int group) {
  return (deal.firstSeat + (group ^ 1)) & 3;
}

// Tricks of the declarer at compass seat (0 N, 1 E, 2 S, 3 W) in denomination.
inline int DeclarerTricks(const SolveDeal& deal, const DdTrickTable& tricks, int seat,
                          int denomination) {
  return tricks.tricks[((seat - deal.firstSeat) & 3) ^ 1][denomination];
}

// [DoubleDummyTricks]: declarers N, S, E, W, each NT, S, H, D, C, lower-case hex.
// Writes kDdTricksTextSize characters.
void FormatDoubleDummyTricks(const SolveDeal& deal, const DdTrickTable& tricks, char* out);

// True when value (surrounding spaces aside, either case) holds the same 20
// digits as the table; a malformed value never agrees.
bool DoubleDummyTricksAgree(std::string_view value, const SolveDeal& deal,
                            const DdTrickTable& tricks);

}  // namespace tosk
