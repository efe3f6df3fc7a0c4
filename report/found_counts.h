// The "number of ... found" lines of the four seats and of the whole deal, shared
// by the statistics run and the double-dummy runs.
#pragma once
#include <cstdint>

#include "run/report_buffer.h"

namespace tosk {

struct FoundCountsInput {
  int64_t iterations;      // first-hand iterations (double-dummy: deals examined)
  int64_t firstHandTries;  // North hands dealt (double-dummy: deals examined)
  int64_t failed[4];       // iterations that failed at North, South, East, West
  int64_t dealsFound;
};

// The hands found at each step (1st .. 4th hand): an iteration that failed at a
// later hand still found the earlier ones.
struct HandsFound {
  int64_t hand[4];
};

inline HandsFound HandsFoundOf(const FoundCountsInput& t) {
  return {{t.iterations - t.failed[0], t.dealsFound + t.failed[3] + t.failed[2],
           t.dealsFound + t.failed[3], t.dealsFound}};
}

void WriteFoundCounts(ReportBuffer& report, const FoundCountsInput& counts);

}  // namespace tosk
