/*
 * Counts one dealt deal into four seat records and two partnership records. Each seat is evaluated
 * from its packed suit masks and short-suit values and added to its own record. The results are
 * kept by seat so that North–South and East–West can be combined afterwards.
 */
#include "report/deal_counts.h"

#include "hand/counted.h"
#include "report/accumulator_add.h"

namespace tosk {

void CountDeal(const DealAccumulators& into, const Deal& deal, const EvalSettings& settings) {
  CountedValues hand[kSeats];
  for (int seat = 0; seat < kSeats; ++seat) {
    EvaluateCounted(hand[seat], PackedSuitMasks(deal.seat[seat]), deal.seat[seat].shortSuitValues,
                    settings);
    counting::AddHandValues</*kMaskBounded=*/true>(into.seat[seat], hand[seat]);
  }
  counting::AddPartnershipValues</*kMaskBounded=*/true>(
      *into.northSouth, CountedPartnershipOf(hand[kNorth], hand[kSouth], settings));
  counting::AddPartnershipValues</*kMaskBounded=*/true>(
      *into.eastWest, CountedPartnershipOf(hand[kEast], hand[kWest], settings));
}

}  // namespace tosk
