// The seat and strain orders and the conversions between them, against the
// layouts as documented: every conversion round-trips, and the listed hands and
// trick-table groups sit where the deal files put them.
#include <gtest/gtest.h>

#include "hand/types.h"

namespace tosk {
namespace {

TEST(SeatTypes, EngineSeatsAndCompassSeatsNameTheSameSeat) {
  // Letter of each order, as the report and a PBN deal tag write them.
  for (int s = 0; s < kSeats; ++s) {
    const Seat seat = Seat(s);
    EXPECT_EQ(kSeatLetters[seat], kCompassLetters[CompassOf(seat)]) << s;
    EXPECT_EQ(SeatOf(CompassOf(seat)), seat);
  }
  for (int c = 0; c < kCompasses; ++c) EXPECT_EQ(CompassOf(SeatOf(Compass(c))), Compass(c));
}

TEST(SeatTypes, RotationGoesClockwise) {
  struct Case {
    Compass from;
    int steps;
    Compass to;
  };
  const Case cases[] = {{kN, 1, kE}, {kE, 1, kS}, {kS, 1, kW}, {kW, 1, kN}, {kN, 3, kW},
                        {kW, 2, kE}, {kS, 4, kS}, {kE, 0, kE}, {kN, -1, kW}};
  for (const Case& c : cases) {
    EXPECT_EQ(Clockwise(c.from, c.steps), c.to) << c.from << "+" << c.steps;
    EXPECT_EQ(StepsClockwise(c.from, c.to), (c.steps % 4 + 4) % 4) << c.from << "->" << c.to;
  }
  const Compass partners[][2] = {{kN, kS}, {kS, kN}, {kE, kW}, {kW, kE}};
  for (const auto& p : partners) EXPECT_EQ(PartnerOf(p[0]), p[1]);
}

TEST(SeatTypes, ListedHandsRunClockwiseFromTheFirstSeat) {
  // A record listed from West (GIB's text form): West, North, East, South.
  const Compass fromWest[kSeats] = {kW, kN, kE, kS};
  for (int listed = 0; listed < kSeats; ++listed) EXPECT_EQ(CompassOfListed(kW, listed), fromWest[listed]);
  for (int f = 0; f < kCompasses; ++f)
    for (int listed = 0; listed < kSeats; ++listed)
      EXPECT_EQ(ListedOf(Compass(f), CompassOfListed(Compass(f), listed)), listed) << f << " " << listed;
}

TEST(SeatTypes, TrickGroupsAsTheDealFilesKeepThem) {
  // A record listed from North keeps its declarer rows East, North, West, South:
  // groups 1 and 3 North-South, 0 and 2 East-West.
  const Compass declarerOfGroup[4] = {kE, kN, kW, kS};
  for (int group = 0; group < 4; ++group) {
    EXPECT_EQ(CompassOfListed(kN, ListedOfGroup(group)), declarerOfGroup[group]) << group;
    EXPECT_EQ(GroupOfListed(ListedOfGroup(group)), group);
    EXPECT_EQ(ListedOfGroup(GroupOfListed(group)), group);
  }
}

TEST(SeatTypes, ListedPartnershipsHoldHandsZeroAndTwoOrOneAndThree) {
  const int pairOfListed[kSeats] = {0, 1, 0, 1};
  const int partnerOfListed[kSeats] = {2, 3, 0, 1};
  for (int listed = 0; listed < kSeats; ++listed) {
    EXPECT_EQ(ListedPairOf(listed), pairOfListed[listed]);
    EXPECT_EQ(ListedPartnerOf(listed), partnerOfListed[listed]);
    // The partner of a listed hand is its compass partner, whatever the first seat.
    for (int f = 0; f < kCompasses; ++f)
      EXPECT_EQ(CompassOfListed(Compass(f), ListedPartnerOf(listed)), PartnerOf(CompassOfListed(Compass(f), listed)));
  }
  EXPECT_EQ(OtherListedPair(0), 1);
  EXPECT_EQ(OtherListedPair(1), 0);
}

TEST(StrainTypes, DenominationsRankNoTrumpFirstStrainsEndWithIt) {
  const Strain strainOf[kDenominations] = {kNoTrump, kSpades, kHearts, kDiamonds, kClubs};
  // The codes a combined hand's ddStrain gives the conditions: spades 0 .. no trump 4.
  const int ddStrainCode[kDenominations] = {4, 0, 1, 2, 3};
  for (int d = 0; d < kDenominations; ++d) {
    EXPECT_EQ(StrainOf(Denomination(d)), strainOf[d]) << d;
    EXPECT_EQ(int(StrainOf(Denomination(d))), ddStrainCode[d]) << d;
    EXPECT_EQ(DenominationOf(StrainOf(Denomination(d))), Denomination(d));
  }
  for (int s = 0; s < kStrains; ++s) EXPECT_EQ(StrainOf(DenominationOf(Strain(s))), Strain(s));
}

}  // namespace
}  // namespace tosk
