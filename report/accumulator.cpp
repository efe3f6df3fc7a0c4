/*
 * Plain functions around the counting templates of accumulator_add.h. ResetAccumulator and
 * MergeAccumulator treat a StatsAccumulator as a flat array of int32 counters; the static_assert
 * checks that its size divides evenly into them.
 */
#include <cstring>

#include "report/accumulator.h"
#include "report/accumulator_add.h"

namespace tosk {

void ResetAccumulator(StatsAccumulator& acc) { std::memset(&acc, 0, sizeof acc); }

void AddHand(StatsAccumulator& acc, const Hand& hand) { counting::AddHandValues(acc, hand); }

void AddPartnership(StatsAccumulator& acc, const Hand& pair) {
  counting::AddPartnershipValues(acc, pair);
}

void MergeAccumulator(StatsAccumulator& into, const StatsAccumulator& from) {
  static_assert(sizeof(StatsAccumulator) % sizeof(int32_t) == 0);
  constexpr size_t n = sizeof(StatsAccumulator) / sizeof(int32_t);
  int32_t* a = reinterpret_cast<int32_t*>(&into);
  const int32_t* b = reinterpret_cast<const int32_t*>(&from);
  for (size_t i = 0; i < n; ++i) a[i] += b[i];
}

}  // namespace tosk
