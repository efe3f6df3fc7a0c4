// The deal loop of a double-dummy run, spread over threads: blocks of 1000
// examined deals handed out in input order, per-thread totals merged at the end,
// and the first matched deals kept in deal order.
#pragma once
#include <cstdint>
#include <vector>

#include "dd/dd_examiner.h"
#include "dd/dd_input.h"
#include "report/deal_cards.h"
#include "run/run_control.h"

namespace tosk {

constexpr int kDdBlockDeals = 1000;

struct DdLoopPlan {
  int rotationFactor = 1;  // deals examined per record: 1, 2 or 4
  int64_t dealLimit = 0;   // examined deals at most
  int threads = 1;
  size_t keepDeals = 0;    // matched deals kept for the diagram page and the PBN file
};

// Runs the loop to the end of the input, the deal limit or the first block
// boundary after a stop request. totals receives the merged totals, firstDeals
// the first plan.keepDeals matched deals in deal order. Publishes the counters
// and progressDone in control at block boundaries.
void RunDdLoop(const DdJudge& judge, DdInput& input, const DdLoopPlan& plan, RunControl& control,
               DdTotals& totals, std::vector<DealCards>& firstDeals);

}  // namespace tosk
