/*
 * Turns a solved deal's par result and trick table into the text of the OptimumScore, ParContract
 * and OptimumResultTable tags, and reads Dealer and Vulnerable tag values. Tag values are trimmed
 * of spaces and tabs and lowercased before they are compared. Par contracts are copied and ordered
 * by bid before they are joined.
 */
#include "solve/result_tags.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tosk {
namespace {

// Only spaces and tabs are trimmed; the cast to unsigned char keeps tolower defined for bytes
// above 127.
std::string Lower(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Values outside kParNorthSouth and 0..kCompasses-1 count as East-West.
bool NorthSouth(int seats) {
  if (seats == kParNorthSouth) return true;
  if (seats < 0 || seats >= kCompasses) return false;
  const Seat seat = SeatOf(Compass(seats));
  return seat == kNorth || seat == kSouth;
}

// Bidding order of a contract: level, then clubs, diamonds, hearts, spades, notrump.
int BidRank(const ParContract& c) { return c.level * kDenominations + BiddingRankOf(c.denomination); }

// By ParContract::seats.
constexpr const char* kSeatsText[kParSeatsValues] = {"N", "E", "S", "W", "NS", "EW"};
// Both tables are indexed by Denomination value, notrump at 0.
constexpr char kDenominationLetter[kDenominations] = {'N', 'S', 'H', 'D', 'C'};
constexpr const char* kDenominationText[kDenominations] = {"NT", "S", "H", "D", "C"};

}  // namespace

std::optional<Compass> ParseDealerTag(std::string_view value) {
  std::string v = Lower(value);
  // After trimming, exactly one letter must remain; CompassFromLetter decides the seat.
  if (v.size() != 1) return std::nullopt;
  return CompassFromLetter(v[0]);
}

int ParseVulnerableTag(std::string_view value) {
  std::string v = Lower(value);
  if (v == "none" || v == "love" || v == "-") return 0;
  if (v == "all" || v == "both") return 1;
  if (v == "ns") return 2;
  if (v == "ew") return 3;
  return -1;
}

std::string OptimumScoreText(const ParResult& par) {
  // The side is that of the first contract. An East-West side negates scoreNS: scoreNS -100 gives
  // "EW 100".
  bool ns = par.count == 0 || NorthSouth(par.contracts[0].seats);
  char text[32];
  std::snprintf(text, sizeof text, "%s %d", ns ? "NS" : "EW", ns ? par.scoreNS : -par.scoreNS);
  return text;
}

std::string ParContractText(const ParResult& par) {
  if (par.count == 0) return "NS Pass";
  // The copy leaves par untouched; stable_sort keeps contracts of equal bid rank in their given
  // order.
  ParContract sorted[kMaxParContracts];
  std::copy(par.contracts, par.contracts + par.count, sorted);
  std::stable_sort(sorted, sorted + par.count, [](const ParContract& a, const ParContract& b) {
    return BidRank(a) < BidRank(b);
  });
  std::string text;
  for (int i = 0; i < par.count; ++i) {
    const ParContract& c = sorted[i];
    char one[32];
    // An unknown seats value prints as "NS". The denomination is clamped so the table index stays
    // in range.
    const char* seats = c.seats >= 0 && c.seats < kParSeatsValues ? kSeatsText[c.seats] : "NS";
    char denomination = kDenominationLetter[std::clamp(int(c.denomination), 0, kDenominations - 1)];
    // Undertricks win over overtricks and mark the contract doubled: level 6, spades, 2 down gives
    // "NS 6SX-2".
    if (c.underTricks > 0)
      std::snprintf(one, sizeof one, "%s %d%cX-%d", seats, c.level, denomination, c.underTricks);
    else if (c.overTricks > 0)
      std::snprintf(one, sizeof one, "%s %d%c+%d", seats, c.level, denomination, c.overTricks);
    else
      std::snprintf(one, sizeof one, "%s %d%c=", seats, c.level, denomination);
    if (i) text += "; ";
    text += one;
  }
  return text;
}

void AppendOptimumResultRows(const SolveDeal& deal, const DdTrickTable& tricks,
                             std::string_view lineEnd, std::string* out) {
  for (int s = 0; s < kSeats; ++s) {
    const Compass seat = CompassOf(Seat(s));
    for (int d = 0; d < kDenominations; ++d) {
      char row[16];
      // The widest row, "N NT 13", is 7 characters, so row never truncates and n is its length.
      int n = std::snprintf(row, sizeof row, "%c %2s %2d", kCompassLetters[seat], kDenominationText[d],
                            DeclarerTricks(deal, tricks, seat, Denomination(d)));
      out->append(row, size_t(n));
      out->append(lineEnd);
    }
  }
}

}  // namespace tosk
