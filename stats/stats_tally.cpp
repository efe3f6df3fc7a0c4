/*
 * Runs the statistics deal loop on several threads and sums the results. First hands are split
 * into blocks of kBlockIterations; threads take block numbers from a shared queue and deal each
 * into their own tally, so no result counter is shared while dealing. The queue also gathers the
 * first found deals in block order and stops handing out blocks once a stop is requested. After
 * the join, the per-thread tallies are merged into the caller's.
 */
#include "stats/stats_tally.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "report/deal_counts.h"
#include "run/threads.h"

namespace tosk {

// The progress counters keep one failure slot per seat, indexed like tally.failed.
static_assert(RunCounters::kConditionSeats == kSeats, "one failure counter per seat");

StatsTally::StatsTally() {
  for (StatsAccumulator& a : seat) ResetAccumulator(a);
  ResetAccumulator(northSouth);
  ResetAccumulator(eastWest);
}

void StatsTally::Merge(const StatsTally& o) {
  iterations += o.iterations;
  firstHandTries += o.firstHandTries;
  for (int s = 0; s < kSeats; ++s) failed[s] += o.failed[s];
  dealsFound += o.dealsFound;
  for (int h = 0; h < kTriedHcpBuckets; ++h) {
    northTriedHcp[h] += o.northTriedHcp[h];
    southTriedHcp[h] += o.southTriedHcp[h];
  }
  for (int s = 0; s < kSeats; ++s) MergeAccumulator(seat[s], o.seat[s]);
  MergeAccumulator(northSouth, o.northSouth);
  MergeAccumulator(eastWest, o.eastWest);
}

namespace {

// The state the threads share; touched only between blocks, under the mutex.
class BlockQueue {
 public:
  BlockQueue(int64_t blockCount, RunControl& control, int keepDeals,
             std::vector<DealCards>& firstDeals)
      : blockCount_(blockCount), control_(control), keep_(size_t(keepDeals)), firstDeals_(firstDeals) {}

  // The next block to deal, or -1. The stop request is honoured before every block
  // but the first, under the same lock that hands out blocks, so the blocks dealt
  // are always 0 .. n-1 for some n.
  int64_t Next() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_ || next_ >= blockCount_) return -1;
    if (next_ > 0 && control_.StopRequested()) {
      stopped_ = true;
      return -1;
    }
    return next_++;
  }

  // How many deals a block starting now must record: none once the first keep
  // deals are known.
  size_t RecordLimit() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A block has at most kBlockIterations iterations, so it cannot record more; the limit is read
    // at block start, so blocks running together may record extra deals, which Append drops.
    return firstDeals_.size() >= keep_ ? 0 : std::min(keep_, size_t(kBlockIterations));
  }

  // Deals found by block b are numbered after those of every earlier block, so
  // they join the list in block order whatever order the blocks finish in.
  void Finish(int64_t b, const std::vector<DealCards>& deals) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An early block waits in pending_; once enough deals are kept it is stored empty, so the
    // chain below can still pass its number.
    if (b != committed_) {
      if (firstDeals_.size() < keep_) pending_[b] = deals;
      else pending_[b];
      return;
    }
    Append(deals);
    ++committed_;
    // Commits each waiting block that now follows in order: if blocks finish 2, 0, 1, block 2
    // waits, 0 is appended, then 1, then 2 from pending_.
    for (auto it = pending_.find(committed_); it != pending_.end(); it = pending_.find(committed_)) {
      Append(it->second);
      pending_.erase(it);
      ++committed_;
    }
  }

 private:
  void Append(const std::vector<DealCards>& deals) {
    for (const DealCards& d : deals) {
      if (firstDeals_.size() >= keep_) break;
      firstDeals_.push_back(d);
    }
  }

  std::mutex mutex_;
  const int64_t blockCount_;
  RunControl& control_;
  const size_t keep_;
  std::vector<DealCards>& firstDeals_;
  int64_t next_ = 0;
  int64_t committed_ = 0;
  bool stopped_ = false;
  std::map<int64_t, std::vector<DealCards>> pending_;
};

void DealThread(const SettingsSet& settings, const DealerPresets& presets, uint64_t seed,
                RunControl& control, BlockQueue& queue, StatsTally& tally) {
  auto dealer = std::make_unique<Dealer>(settings, presets);
  const int64_t total = settings.run.firstHandCount;
  std::vector<DealCards> recorded;
  recorded.reserve(kBlockIterations);
  const DealAccumulators into{tally.seat, &tally.northSouth, &tally.eastWest};
  for (int64_t b = queue.Next(); b >= 0; b = queue.Next()) {
    // The generator of block b depends only on the seed and b, whichever thread takes the block.
    Rng rng = Rng::ForStream(seed, uint64_t(b));
    const int64_t first = b * kBlockIterations;
    const int64_t last = std::min(total, first + kBlockIterations);
    const size_t recordLimit = queue.RecordLimit();
    recorded.clear();
    int64_t tries = 0, found = 0, failed[kSeats] = {0, 0, 0, 0};
    for (int64_t i = first; i < last; ++i) {
      // HCP counts go straight into this thread's tally; the other counts gather in locals and are
      // added once the block ends.
      const IterationOutcome o = dealer->DealIteration(rng, tally.northTriedHcp, tally.southTriedHcp);
      tries += o.northTries;
      if (o.failedSeat != kDealFound) {
        ++failed[o.failedSeat];
        continue;
      }
      ++found;
      const Deal& deal = dealer->deal();
      CountDeal(into, deal, dealer->evalSettings());
      if (recorded.size() < recordLimit) {
        DealCards cards;
        for (int s = 0; s < kSeats; ++s)
          for (int suit = 0; suit < kSuits; ++suit) cards.SeatHand(Seat(s))[suit] = deal.seat[s].suitMask[suit];
        recorded.push_back(cards);
      }
    }
    const int64_t iterations = last - first;
    tally.iterations += iterations;
    tally.firstHandTries += tries;
    tally.dealsFound += found;
    for (int s = 0; s < kSeats; ++s) tally.failed[s] += failed[s];
    // Called even with no recorded deals, so the in-order commit can advance past this block.
    queue.Finish(b, recorded);

    // The shared counters carry progress only, once per block with relaxed atomics; the results
    // come from the merged tallies.
    RunCounters& c = control.counters;
    c.examined.fetch_add(tries, std::memory_order_relaxed);
    for (int s = 0; s < kSeats; ++s) c.failedAt[s].fetch_add(failed[s], std::memory_order_relaxed);
    c.delivered.fetch_add(found, std::memory_order_relaxed);
    c.nextItem.fetch_add(iterations, std::memory_order_relaxed);
    control.progressDone.fetch_add(iterations, std::memory_order_relaxed);
  }
}

}  // namespace

void DealBlocks(const SettingsSet& settings, const DealerPresets& presets,
                const StatsRunOptions& options, RunControl& control, int keepDeals,
                StatsTally& tally, std::vector<DealCards>& firstDeals) {
  firstDeals.clear();
  firstDeals.reserve(size_t(std::max(keepDeals, 0)));
  const int64_t total = std::max<int64_t>(settings.run.firstHandCount, 0);
  // Rounds up: with blocks of 1000, 2500 first hands give (2500 + 999) / 1000 = 3 blocks, the last
  // of 500.
  const int64_t blockCount = (total + kBlockIterations - 1) / kBlockIterations;
  int threads = WorkerThreads(options.threads);
  // No more threads than blocks, and one even with no blocks, whose first Next returns -1.
  threads = int(std::clamp<int64_t>(threads, 1, std::max<int64_t>(blockCount, 1)));

  BlockQueue queue(blockCount, control, std::max(keepDeals, 0), firstDeals);
  std::vector<std::unique_ptr<StatsTally>> tallies;
  for (int t = 0; t < threads; ++t) tallies.push_back(std::make_unique<StatsTally>());
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t)
    helpers.emplace_back(DealThread, std::cref(settings), std::cref(presets), options.seed,
                         std::ref(control), std::ref(queue), std::ref(*tallies[size_t(t)]));
  DealThread(settings, presets, options.seed, control, queue, *tallies[0]);
  for (std::thread& h : helpers) h.join();

  // Summed only after every helper has joined, so no tally is still being written.
  tally = StatsTally();
  for (const auto& t : tallies) tally.Merge(*t);
}

}  // namespace tosk
