/*
 * Converts between [Deal] tag text and card masks, and writes or checks [DoubleDummyTricks]
 * digits. ParseDealTag reads a seat letter and colon, then up to four blank-separated hands
 * through HandFromPbn. It leaves card counts and duplicates to CheckDealMasks on the whole deal.
 * FormatDealTag writes the reverse form. Both trick functions find each declarer's row through
 * DeclarerTricks, so written and checked digits share the N, S, E, W by NT, S, H, D, C order.
 */
#include "solve/deal_text.h"

#include <optional>

#include "dealfiles/pdd_record.h"
#include "hand/pbn_text.h"

namespace tosk {
std::optional<Compass> CompassFromLetter(char c) {
  // Only ASCII lower-case letters are folded; any other character is compared as it is.
  const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  for (int k = 0; k < kCompasses; ++k)
    if (kCompassLetters[k] == upper) return Compass(k);
  return std::nullopt;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// One hand: four suits separated by three dots. Counts and duplicates across the
// deal are checked on the whole deal.
bool ParseHand(std::string_view text, uint16_t mask[4]) {
  std::optional<Hand> hand = HandFromPbn(text);
  if (!hand) return false;
  for (int s = 0; s < 4; ++s) mask[s] = hand->suitMask[s];
  return true;
}

// Trick counts reach 13, so only digits up to 'd' are accepted; 'e', 'f' and others give -1, which
// never equals a count.
int TrickFromHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'd') return c - 'a' + 10;
  if (c >= 'A' && c <= 'D') return c - 'A' + 10;
  return -1;
}

}  // namespace

DealTagStatus ParseDealTag(std::string_view value, SolveDeal* deal) {
  size_t i = 0;
  while (i < value.size() && IsSpace(value[i])) ++i;
  // An empty or all-blank value counts as missing hands, not as a bad deal.
  if (i == value.size()) return DealTagStatus::kHandsMissing;
  // The colon must follow the letter directly: "N:" is accepted, "N :" is a bad deal.
  if (value.size() - i < 2 || value[i + 1] != ':') return DealTagStatus::kBadDeal;
  const std::optional<Compass> first = CompassFromLetter(value[i]);
  if (!first) return DealTagStatus::kBadDeal;
  i += 2;

  SolveDeal d{};
  d.firstSeat = *first;
  int hands = 0;
  bool missing = false, bad = false;
  while (true) {
    while (i < value.size() && IsSpace(value[i])) ++i;
    if (i == value.size()) break;
    size_t end = i;
    while (end < value.size() && !IsSpace(value[end])) ++end;
    std::string_view hand = value.substr(i, end - i);
    i = end;
    // A fifth hand makes the deal bad.
    if (hands == 4) {
      bad = true;
      break;
    }
    if (hand == "-")
      missing = true;
    else if (!ParseHand(hand, d.hands.mask[hands]))
      bad = true;
    ++hands;
  }
  // Missing wins over bad: a "-" next to a malformed hand still gives kHandsMissing, and three
  // well-formed hands also give kHandsMissing.
  if (missing || (!bad && hands < 4)) return DealTagStatus::kHandsMissing;
  // Each hand was checked only on its own; CheckDealMasks judges the counts and duplicates across
  // all four.
  if (bad || CheckDealMasks(d.hands) != RecordStatus::kOk) return DealTagStatus::kBadDeal;
  *deal = d;
  return DealTagStatus::kOk;
}

void FormatDealTag(const SolveDeal& deal, char* out) {
  out[0] = kCompassLetters[deal.firstSeat];
  out[1] = ':';
  EncodeHandText(deal.hands, out + 2);
}

void FormatDoubleDummyTricks(const SolveDeal& deal, const DdTrickTable& tricks, char* out) {
  for (int i = 0; i < kSeats; ++i)
    for (int d = 0; d < kDenominations; ++d)
      out[kDenominations * i + d] =
          "0123456789abcdef"[DeclarerTricks(deal, tricks, CompassOf(Seat(i)), Denomination(d)) & 15];
}

bool DoubleDummyTricksAgree(std::string_view value, const SolveDeal& deal,
                            const DdTrickTable& tricks) {
  while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
  // After trimming, exactly 20 characters must remain.
  if (value.size() != kDdTricksTextSize) return false;
  for (int i = 0; i < kSeats; ++i)
    for (int d = 0; d < kDenominations; ++d)
      if (TrickFromHexDigit(value[kDenominations * i + d]) !=
          DeclarerTricks(deal, tricks, CompassOf(Seat(i)), Denomination(d)))
        return false;
  return true;
}

}  // namespace tosk
