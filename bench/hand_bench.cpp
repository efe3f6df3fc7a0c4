// Hand engine speed: evaluation in both forms, partnerships, the condition
// catalogue over a mix of every range, and a typical seat match.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "hand/condition.h"
#include "hand/deal.h"
#include "hand/evaluate.h"
#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "hand/seat_conditions.h"

namespace tosk {
namespace {

// Pools small enough to stay in the second-level cache, as the few records a
// run reuses do, and large enough that branch history cannot learn them.
constexpr int kHandPool = 256;  // powers of two
constexpr int kDealPool = 64;
constexpr int kNumberPool = 4096;

EvalSettings Settings(int form) {
  EvalSettings st;
  st.evalMethod = 3;
  st.specialAdjPercent = 150;
  st.suitMaskForm = form;
  return st;
}

std::vector<Deal> RandomDeals(int count, int form) {
  std::vector<Deal> deals(static_cast<size_t>(count));
  Rng rng(12345);
  for (Deal& d : deals) {
    RandomDeal(d, rng);
    for (Hand& h : d.seat) EvaluateHand(h, Settings(form));
    BuildPartnership(d.northSouth, d.seat[0], d.seat[1], Settings(form));
  }
  return deals;
}

std::vector<Hand> RandomHands(int form) {
  std::vector<Hand> hands;
  for (const Deal& d : RandomDeals(kHandPool / 4, form))
    for (const Hand& h : d.seat) hands.push_back(h);
  return hands;
}

// A run deals new cards into the same few records and evaluates them, so the
// record stays in the first-level cache while the holdings vary: each
// iteration copies the next pooled holding into one record and evaluates it
// (the copy is counted in the time).
void EvaluateHandBench(benchmark::State& state, int form) {
  const std::vector<Hand> hands = RandomHands(form);
  const EvalSettings st = Settings(form);
  Hand h = hands[0];
  size_t i = 0;
  for (auto _ : state) {
    const Hand& next = hands[i++ & (kHandPool - 1)];
    if (form == 1) {
      std::memcpy(h.suitMask, next.suitMask, sizeof h.suitMask);
    } else {
      std::memcpy(h.cards, next.cards, sizeof(Card) * kRanks);
      h.cardCount = kRanks;
    }
    EvaluateHand(h, st);
    benchmark::DoNotOptimize(h.spls);
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_EvaluateHandMasks(benchmark::State& state) { EvaluateHandBench(state, 1); }
void BM_EvaluateHandCards(benchmark::State& state) { EvaluateHandBench(state, 0); }
BENCHMARK(BM_EvaluateHandMasks);
BENCHMARK(BM_EvaluateHandCards);

void BM_EvaluatePair(benchmark::State& state) {
  std::vector<Deal> deals = RandomDeals(kDealPool, 1);
  const EvalSettings st = Settings(1);
  size_t i = 0;
  for (auto _ : state) {
    Deal& d = deals[i++ & (kDealPool - 1)];
    EvaluatePair(d.northSouth, d.seat[0], d.seat[1], st);
    benchmark::DoNotOptimize(d.northSouth.spls);
  }
}
BENCHMARK(BM_EvaluatePair);

void BuildPartnershipBench(benchmark::State& state, int form) {
  std::vector<Deal> deals = RandomDeals(kDealPool, form);
  const EvalSettings st = Settings(form);
  size_t i = 0;
  for (auto _ : state) {
    Deal& d = deals[i++ & (kDealPool - 1)];
    BuildPartnership(d.northSouth, d.seat[0], d.seat[1], st);
    benchmark::DoNotOptimize(d.northSouth.spls);
  }
}
void BM_BuildPartnershipMasks(benchmark::State& state) { BuildPartnershipBench(state, 1); }
void BM_BuildPartnershipCards(benchmark::State& state) { BuildPartnershipBench(state, 0); }
BENCHMARK(BM_BuildPartnershipMasks);
BENCHMARK(BM_BuildPartnershipCards);

// Numbers drawn evenly from every range of the catalogue, gaps and out-of-range
// numbers included, in random order.
std::vector<int> ConditionMix() {
  const int ranges[][2] = {
      {1, 26},      {100, 138},   {140, 144},   {145, 149},   {150, 154},   {155, 159},
      {160, 162},   {190, 199},   {200, 224},   {230, 254},   {260, 284},   {300, 312},
      {330, 342},   {360, 372},   {400, 499},   {1000, 1099}, {1100, 1199}, {1200, 1299},
      {1300, 1399}, {1400, 1499}, {1500, 1599}, {1600, 1619}, {1620, 1639}, {1640, 1659},
      {1700, 1719}, {1720, 1739}, {1740, 1759}, {2000, 2099}, {2100, 2199}, {2200, 2299},
      {2300, 2399}, {2400, 2499}, {2500, 2599}, {2600, 2699}, {2700, 2799}, {2800, 2899},
      {3000, 3099}, {3100, 3199}, {3200, 3299}, {4000, 4499}, {5000, 5499}, {6000, 6499},
      {7000, 7499}, {8000, 8499}, {27, 99},     {500, 999},   {3300, 3999}, {8500, 9999},
      {-100, 0},    {10000, 20000}};
  const int count = int(sizeof ranges / sizeof ranges[0]);
  std::vector<int> mix(kNumberPool);
  Rng rng(99);
  for (int& n : mix) {
    const int* r = ranges[rng.Below(uint32_t(count))];
    n = r[0] + int(rng.Below(uint32_t(r[1] - r[0] + 1)));
  }
  return mix;
}

void BM_TestConditionMix(benchmark::State& state) {
  std::vector<Hand> hands = RandomHands(1);
  const std::vector<int> mix = ConditionMix();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // Hands and numbers step through pools of different sizes so that pairs vary.
    hits += TestCondition(hands[(i * 7) & (kHandPool - 1)], mix[i & (kNumberPool - 1)]);
    ++i;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_TestConditionMix);

void BM_MatchSeatTypical(benchmark::State& state) {
  std::vector<Hand> hands = RandomHands(1);
  MainPage main = DefaultMainPage();
  main.hcpMin[0] = 12;
  main.hcpMax[0] = 21;
  main.includeBoxes[0][0] = 1;     // no void or singleton, no five-card major
  main.includeBoxes[0][1] = 8045;  // some suit of five or more
  main.includeBoxes[0][2] = 235;   // at most five losers
  main.excludeBoxes[0][0] = 109;   // 4-4-4-1
  SecondPage second = DefaultSecondPage();
  second.mode = kUseRanges;
  second.hcpMin = 10;
  second.suitsOfLengthMax[0] = 0;
  size_t i = 0;
  int accepted = 0;
  for (auto _ : state) {
    accepted += MatchSeat(hands[i++ & (kHandPool - 1)], main, second, false) == kAccept;
  }
  benchmark::DoNotOptimize(accepted);
}
BENCHMARK(BM_MatchSeatTypical);

}  // namespace
}  // namespace tosk
