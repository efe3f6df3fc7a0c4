// The dealing loop of a statistics run on one thread, without files or report:
// time per iteration with no conditions (every deal found and accumulated) and with
// North 15-17 HCP balanced (one North found per iteration).
#include <benchmark/benchmark.h>

#include "stats/stats_tally.h"

namespace tosk {
namespace {

void RunBlocks(benchmark::State& state, const SettingsSet& settings) {
  DealerPresets presets;
  PrepareRun(settings, presets);
  StatsRunOptions options;
  options.threads = 1;
  for (auto _ : state) {
    RunControl control;
    StatsTally tally;
    std::vector<DealCards> deals;
    DealBlocks(settings, presets, options, control, 48, tally, deals);
    benchmark::DoNotOptimize(tally.dealsFound);
    ++options.seed;
  }
  state.SetItemsProcessed(state.iterations() * settings.run.firstHandCount);
}

void BM_Unconditioned(benchmark::State& state) {
  SettingsSet s;
  s.run.firstHandCount = 100000;
  RunBlocks(state, s);
}
BENCHMARK(BM_Unconditioned)->Unit(benchmark::kMillisecond);

void BM_NorthNotrumpOpening(benchmark::State& state) {
  SettingsSet s;
  s.run.firstHandCount = 20000;
  s.run.triesPerFirstHand = 1000;
  s.seats[kNorth].main.includeBoxes[0][0] = 160;
  s.seats[kNorth].main.hcpMin[0] = 15;
  s.seats[kNorth].main.hcpMax[0] = 17;
  s.seats[kNorth].second.mode = kRejectRest;
  RunBlocks(state, s);
}
BENCHMARK(BM_NorthNotrumpOpening)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tosk
