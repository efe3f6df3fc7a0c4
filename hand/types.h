// Every numbering of seats and strains tosk meets, one type each, and the only
// conversions between them. Files, the solver and the report each number seats
// and strains their own way; a value carries its order in its type, and the
// arithmetic that maps one order onto another lives here and nowhere else.
#pragma once
#include <cstdint>

namespace tosk {

// The engine's seat order: settings, conditions, the report and its deal grid.
// North-South first, so a partnership is a pair of neighbours in this order.
enum Seat : int { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };

// Compass seats clockwise: the order of a PBN [Deal] tag's hands, of the DDS
// library's hands and of the dealer language. Rotation is arithmetic in this
// order only.
enum Compass : int { kN = 0, kE = 1, kS = 2, kW = 3 };

// Suits and strains: spades, hearts, diamonds, clubs, then no trump, the order
// of card masks, of the engine's double-dummy strain and of the DDS library.
enum Suit : int { kSpades = 0, kHearts = 1, kDiamonds = 2, kClubs = 3, kNoTrump = 4 };
using Strain = Suit;

// Denominations by rank, no trump first: the order of solved-deal trick tables
// (.PDD, .ZRD, GIB), of [DoubleDummyTricks] and of the double-dummy report.
enum Denomination : int { kDenomNoTrump = 0, kDenomSpades, kDenomHearts, kDenomDiamonds, kDenomClubs };

constexpr int kSuits = 4;
constexpr int kStrains = 5;
constexpr int kDenominations = 5;
constexpr int kSeats = 4;
constexpr int kCompasses = 4;

constexpr char kCompassLetters[] = "NESW";  // by Compass
constexpr char kSeatLetters[] = "NSEW";     // by Seat

// ---- Seat <-> Compass
constexpr Compass CompassOf(Seat seat) {
  constexpr Compass kOf[kSeats] = {kN, kS, kE, kW};
  return kOf[seat];
}
constexpr Seat SeatOf(Compass compass) {
  constexpr Seat kOf[kCompasses] = {kNorth, kEast, kSouth, kWest};
  return kOf[compass];
}

// ---- Rotation, in compass order
constexpr Compass Clockwise(Compass from, int steps) { return Compass((int(from) + steps) & 3); }
constexpr Compass PartnerOf(Compass c) { return Clockwise(c, 2); }
// Steps clockwise from `from` to `to`, 0..3.
constexpr int StepsClockwise(Compass from, Compass to) { return (int(to) - int(from)) & 3; }

// ---- Hands of a deal record, listed clockwise from its first seat
// (hand 0 the first-listed, usually North).
constexpr Compass CompassOfListed(Compass first, int listed) { return Clockwise(first, listed); }
constexpr int ListedOf(Compass first, Compass c) { return StepsClockwise(first, c); }

// ---- Trick-table groups: solved-deal libraries keep their four declarer rows
// counter-clockwise from the second-listed hand (group 0 = hand 1, 1 = hand 0,
// 2 = hand 3, 3 = hand 2), so groups 1 and 3 are the first-listed partnership.
constexpr int ListedOfGroup(int group) { return group ^ 1; }
constexpr int GroupOfListed(int listed) { return listed ^ 1; }

// ---- Strain <-> Denomination
constexpr Strain StrainOf(Denomination d) {
  constexpr Strain kOf[kDenominations] = {kNoTrump, kSpades, kHearts, kDiamonds, kClubs};
  return kOf[d];
}
constexpr Denomination DenominationOf(Strain s) {
  constexpr Denomination kOf[kStrains] = {kDenomSpades, kDenomHearts, kDenomDiamonds, kDenomClubs, kDenomNoTrump};
  return kOf[s];
}

// The conversions are one another's inverses.
static_assert(SeatOf(CompassOf(kSouth)) == kSouth && SeatOf(CompassOf(kEast)) == kEast);
static_assert(StrainOf(DenominationOf(kNoTrump)) == kNoTrump && StrainOf(DenominationOf(kClubs)) == kClubs);
static_assert(ListedOfGroup(GroupOfListed(2)) == 2);

// ---- Partnerships of a deal record's hands, whatever its first seat: pair 0
// holds hands 0 and 2 (the first-listed hand and its partner), pair 1 hands 1
// and 3; pair p's first hand is hand p.
constexpr int kListedPairs = 2;
constexpr int ListedPartnerOf(int listed) { return (listed + 2) & 3; }
constexpr int ListedPairOf(int listed) { return listed & 1; }
constexpr int OtherListedPair(int pair) { return pair ^ 1; }
static_assert(ListedPartnerOf(3) == 1 && ListedPairOf(ListedPartnerOf(1)) == ListedPairOf(1));
static_assert(CompassOfListed(kE, ListedPartnerOf(1)) == PartnerOf(CompassOfListed(kE, 1)));
static_assert(OtherListedPair(ListedPairOf(0)) == ListedPairOf(1));

// ---- Board numbers: the dealer of board 1 is North, and each later board's
// dealer sits clockwise from the last one's.
constexpr Compass DealerOfBoard(int64_t board) { return Clockwise(kN, int((board - 1) & 3)); }
static_assert(DealerOfBoard(1) == kN && DealerOfBoard(2) == kE && DealerOfBoard(4) == kW && DealerOfBoard(17) == kN);

// ---- Denominations in bidding order: clubs lowest (0) up to no trump (4).
constexpr int BiddingRankOf(Denomination d) {
  constexpr int kOf[kDenominations] = {4, 3, 2, 1, 0};
  return kOf[d];
}
static_assert(BiddingRankOf(kDenomClubs) == 0 && BiddingRankOf(kDenomSpades) == 3 &&
              BiddingRankOf(kDenomNoTrump) == 4);

}  // namespace tosk
