// The texts `tosk solve` reads and writes around one deal: the [Deal] tag value
// as card masks, and the [DoubleDummyTricks] value. Seats here are compass
// seats (Compass, PBN's clockwise order), the order in which a deal tag lists
// its hands and the order the DDS library numbers them.
#pragma once
#include <optional>
#include <string_view>

#include "dealfiles/deal_masks.h"
#include "dealfiles/trick_table.h"
#include "hand/types.h"

namespace tosk {

constexpr int kDealTagTextSize = 2 + 67;  // "N:" and the hand part of a text record
constexpr int kDdTricksTextSize = 20;     // [DoubleDummyTricks] digits

// 'N', 'E', 'S', 'W' (either case) -> its compass seat; nothing for anything else.
std::optional<Compass> CompassFromLetter(char c);

struct SolveDeal {
  DealMasks hands;         // in the order the tag lists them
  Compass firstSeat = kN;  // seat of the first-listed hand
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

// Seat of the hand in trick group g (see ListedOfGroup).
constexpr Compass GroupSeat(const SolveDeal& deal, int group) {
  return CompassOfListed(deal.firstSeat, ListedOfGroup(group));
}

// Tricks of the declarer at seat in denomination.
constexpr int DeclarerTricks(const SolveDeal& deal, const DdTrickTable& tricks, Compass seat,
                             Denomination denomination) {
  return tricks.tricks[GroupOfListed(ListedOf(deal.firstSeat, seat))][denomination];
}

// [DoubleDummyTricks]: declarers in Seat order (N, S, E, W), each in Denomination
// order (NT, S, H, D, C), lower-case hex.
// Writes kDdTricksTextSize characters.
void FormatDoubleDummyTricks(const SolveDeal& deal, const DdTrickTable& tricks, char* out);

// True when value (surrounding spaces aside, either case) holds the same 20
// digits as the table; a malformed value never agrees.
bool DoubleDummyTricksAgree(std::string_view value, const SolveDeal& deal,
                            const DdTrickTable& tricks);

}  // namespace tosk
