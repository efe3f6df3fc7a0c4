// A deal: four hands in seat order North, South, East, West, and the two
// partnership records.
#pragma once
#include "hand/hand.h"

namespace tosk {

struct Deal {
  Hand seat[kSeats];  // indexed by Seat: North, South, East, West
  Hand northSouth;
  Hand eastWest;
};

}  // namespace tosk
