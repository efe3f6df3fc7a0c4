/*
 * Checks the seat and tag helpers case by case. ParseDealerTag reads one compass letter,
 * ParContractText and OptimumScoreText turn a ParResult into tag text, and DealerOfBoard gives the
 * dealer of a board number. Two small builders, Contract and Par, assemble ParResult values so
 * that each case reads as one line of expected tags.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "hand/types.h"
#include "solve/result_tags.h"

namespace tosk {
namespace {

// Lowercase letters and surrounding blanks are accepted. An empty value, an unknown letter or more
// than one letter gives no seat.
TEST(SolveResultTags, DealerTagNamesItsCompassSeat) {
  const struct {
    const char* value;
    std::optional<Compass> seat;
  } cases[] = {
      {"N", kN}, {"e", kE}, {" S\t", kS}, {"w", kW},
      {"", std::nullopt}, {"X", std::nullopt}, {"NE", std::nullopt}, {"North", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDealerTag(c.value), c.seat) << '"' << c.value << '"';
}

// seats takes either a single compass seat such as kE or a side such as kParNorthSouth. The
// expected text writes a contract with underTricks as doubled and down, as 6SX-2 shows.
ParContract Contract(int seats, int level, Denomination denomination, int over = 0, int under = 0) {
  ParContract c;
  c.seats = seats;
  c.level = level;
  c.denomination = denomination;
  c.overTricks = over;
  c.underTricks = under;
  return c;
}

// Contracts are stored from index 0 in the order given, so a case can list them out of bid order.
// count advances once per contract.
ParResult Par(int scoreNS, const std::vector<ParContract>& contracts) {
  ParResult par;
  par.scoreNS = scoreNS;
  for (const ParContract& c : contracts) par.contracts[par.count++] = c;
  return par;
}

// The library lists par contracts in its own order; the tag lists them from the
// lowest bid up, clubs below diamonds below hearts below spades below no trump.
TEST(SolveResultTags, ParContractsFromTheLowestBidUpWithTheirSeats) {
  const struct {
    ParResult par;
    const char* contracts;
    const char* score;
  } cases[] = {
      {Par(0, {}), "NS Pass", "NS 0"},
      {Par(140, {Contract(kParNorthSouth, 1, kDenomSpades, 2), Contract(kParNorthSouth, 1, kDenomHearts, 2)}),
       "NS 1H+2; NS 1S+2", "NS 140"},
      {Par(-430, {Contract(kE, 3, kDenomNoTrump, 1)}), "E 3N+1", "EW 430"},
      {Par(-130, {Contract(kParEastWest, 2, kDenomNoTrump), Contract(kW, 2, kDenomSpades),
                  Contract(kParEastWest, 2, kDenomClubs), Contract(kS, 2, kDenomHearts),
                  Contract(kN, 2, kDenomDiamonds)}),
       "EW 2C=; N 2D=; S 2H=; W 2S=; EW 2N=", "EW 130"},
      {Par(-300, {Contract(kParNorthSouth, 6, kDenomSpades, 0, 2), Contract(kS, 5, kDenomNoTrump)}),
       "S 5N=; NS 6SX-2", "NS -300"},
      {Par(420, {Contract(kS, 4, kDenomHearts)}), "S 4H=", "NS 420"},
  };
  // A negative scoreNS reads as a plus for East-West (-430 gives EW 430), yet -300 with
  // North-South contracts stays NS -300, so the side named depends on more than the sign.
  for (const auto& c : cases) {
    EXPECT_EQ(ParContractText(c.par), c.contracts);
    EXPECT_EQ(OptimumScoreText(c.par), c.score) << c.contracts;
  }
}

// Boards take their dealer clockwise from North, sixteen boards a round.
TEST(SeatConversions, DealerOfABoardTurnsClockwiseFromNorth) {
  // Eighteen entries run past sixteen, so boards 17 and 18 show the cycle starting again at North
  // and East.
  const Compass expected[] = {kN, kE, kS, kW, kN, kE, kS, kW, kN, kE, kS, kW, kN, kE, kS, kW, kN, kE};
  for (int board = 1; board <= int(std::size(expected)); ++board)
    EXPECT_EQ(DealerOfBoard(board), expected[board - 1]) << "board " << board;
  // 2^40 minus one is 3 modulo 4, the same as board 4, so West deals. This checks a board number
  // beyond 32 bits.
  EXPECT_EQ(DealerOfBoard(int64_t(1) << 40), kW);
}

}  // namespace
}  // namespace tosk
