#include "dd/dd_blocks.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace tosk {

static_assert(RunCounters::kConditionSeats == kSeats, "one failure counter per seat");

namespace {

struct Block {
  int64_t index;
  int records;
  int64_t deals;
};

// Hands out blocks in input order, so that a block's deals always follow the
// previous block's. When the deal limit cannot stop the run before the end of
// the input, a block's records are only claimed under the lock and each worker
// reads and decodes its own. A limit that can stop it counts decoded deals, so
// then the records are read and decoded under the lock, where the malformed
// ones are known before the next block starts.
class BlockSource {
 public:
  BlockSource(DdInput& input, const DdLoopPlan& plan, const RunControl& control)
      : input_(input),
        plan_(plan),
        control_(control),
        readOutside_(plan.dealLimit >= int64_t(input.totalRecords()) * plan.rotationFactor) {}

  // Reads the next block into records, decoded; raw holds kDdBlockDeals records
  // of the input's size.
  bool Next(uint8_t* raw, DdDealRecord* records, Block& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (exhausted_ || nextDeal_ >= plan_.dealLimit) return false;
    // The stop request is polled after every 1000 examined deals.
    if (nextBlock_ > 0 && control_.StopRequested()) return false;
    int64_t deals = std::min<int64_t>(kDdBlockDeals, plan_.dealLimit - nextDeal_);
    const size_t need = size_t((deals + plan_.rotationFactor - 1) / plan_.rotationFactor);
    if (readOutside_) {
      const DdInput::RecordClaim claim = input_.ClaimRecords(need);
      if (claim.records < need) exhausted_ = true;
      if (claim.records == 0) return false;
      const int64_t index = nextBlock_++;
      nextDeal_ += int64_t(claim.records) * plan_.rotationFactor;
      lock.unlock();
      const size_t got = input_.ReadClaimed(claim, raw);
      const size_t decoded = input_.DecodeRecords(raw, got, records);
      block = Block{index, int(decoded), int64_t(decoded) * plan_.rotationFactor};
      return true;
    }
    const size_t got = input_.ReadDeals(records, need);
    if (got < need) {
      exhausted_ = true;
      deals = std::min<int64_t>(deals, int64_t(got) * plan_.rotationFactor);
    }
    if (deals == 0) return false;
    block = Block{nextBlock_++, int(got), deals};
    nextDeal_ += deals;
    return true;
  }

 private:
  std::mutex mutex_;
  DdInput& input_;
  const DdLoopPlan& plan_;
  const RunControl& control_;
  const bool readOutside_;
  bool exhausted_ = false;
  int64_t nextDeal_ = 0;
  int64_t nextBlock_ = 0;
};

// Collects the first matched deals in deal order from blocks finished in any order.
class FirstDeals {
 public:
  FirstDeals(size_t keep, std::vector<DealCards>& out) : keep_(keep), out_(out) {
    out_.reserve(std::min<size_t>(keep, 1 << 16));
  }

  bool Full() const { return full_.load(std::memory_order_relaxed); }

  void Commit(int64_t block, const DealCards* deals, int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (block != next_) {
      pending_[block].assign(deals, deals + n);
      return;
    }
    Append(deals, n);
    for (auto it = pending_.begin(); it != pending_.end() && it->first == next_; it = pending_.erase(it))
      Append(it->second.data(), int(it->second.size()));
  }

 private:
  void Append(const DealCards* deals, int n) {
    for (int i = 0; i < n && out_.size() < keep_; ++i) out_.push_back(deals[i]);
    if (out_.size() >= keep_) full_.store(true, std::memory_order_relaxed);
    ++next_;
  }

  std::mutex mutex_;
  size_t keep_;
  std::vector<DealCards>& out_;
  int64_t next_ = 0;
  std::map<int64_t, std::vector<DealCards>> pending_;
  std::atomic<bool> full_{false};
};

struct Worker {
  Worker(const DdJudge& judge, int recordSize)
      : examiner(judge), raw(new uint8_t[size_t(kDdBlockDeals) * size_t(recordSize)]) {
    ResetDdTotals(totals);
  }
  DdExaminer examiner;
  DdTotals totals;
  std::unique_ptr<uint8_t[]> raw;
  DdDealRecord records[kDdBlockDeals];
  DealCards capture[kDdBlockDeals];
};

struct Counts {
  int64_t examined, found, failed[kSeats];
  explicit Counts(const DdTotals& t) : examined(t.examined), found(t.found) {
    std::copy(t.failed, t.failed + kSeats, failed);
  }
};

// The monitor's counters grow by what one block added to a worker's totals.
void PublishBlock(RunControl& control, const Counts& now, const Counts& before) {
  RunCounters& c = control.counters;
  const int64_t deals = now.examined - before.examined;
  const int64_t examined = c.examined.fetch_add(deals, std::memory_order_relaxed) + deals;
  c.nextItem.store(examined + 1, std::memory_order_relaxed);
  for (int s = 0; s < kSeats; ++s)
    c.failedAt[s].fetch_add(now.failed[s] - before.failed[s], std::memory_order_relaxed);
  c.delivered.fetch_add(now.found - before.found, std::memory_order_relaxed);
  control.progressDone.fetch_add(deals, std::memory_order_relaxed);
}

void WorkerLoop(Worker& w, BlockSource& source, FirstDeals& first, const DdLoopPlan& plan, RunControl& control) {
  Block block;
  DdTotals& t = w.totals;
  while (source.Next(w.raw.get(), w.records, block)) {
    const Counts before(t);
    const int captureLimit = first.Full() ? 0 : int(std::min<size_t>(plan.keepDeals, kDdBlockDeals));
    int captured = 0;
    int64_t left = block.deals;
    for (int i = 0; i < block.records; ++i) {
      const int steps = int(std::min<int64_t>(plan.rotationFactor, left));
      w.examiner.Examine(w.records[i], 0, steps, t, w.capture, captured, captureLimit);
      left -= steps;
    }
    first.Commit(block.index, w.capture, captured);
    PublishBlock(control, Counts(t), before);
  }
}

}  // namespace

void RunDdLoop(const DdJudge& judge, DdInput& input, const DdLoopPlan& plan, RunControl& control,
               DdTotals& totals, std::vector<DealCards>& firstDeals) {
  BlockSource source(input, plan, control);
  FirstDeals first(plan.keepDeals, firstDeals);
  const int threads = std::max(1, plan.threads);
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < threads; ++i) workers.push_back(std::make_unique<Worker>(judge, input.recordSize()));
  std::vector<std::thread> helpers;
  for (int i = 1; i < threads; ++i)
    helpers.emplace_back([&, i] { WorkerLoop(*workers[i], source, first, plan, control); });
  WorkerLoop(*workers[0], source, first, plan, control);
  for (std::thread& t : helpers) t.join();

  ResetDdTotals(totals);
  for (const auto& w : workers) MergeDdTotals(totals, w->totals);
}

}  // namespace tosk
