#include "script/script_run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "hand/random.h"
#include "script/deal_generator.h"
#include "script/printer.h"

namespace tosk::script {
namespace {

constexpr uint64_t kSuitBits = 0x1FFF;
constexpr uint64_t kDeckMask = kSuitBits | kSuitBits << 16 | kSuitBits << 32 | kSuitBits << 48;
// Deals dealt by one block before swapping multiplies them.
constexpr int64_t kBlockDeals = 8192;
constexpr int64_t kSolvedBlockDeals = 16;

// The fixed part of a run, shared read-only by the workers.
struct Plan {
  const Script* script;
  uint64_t seed;
  int64_t generate;
  int64_t produce;
  int permutations;        // 1, 2 or 6
  int64_t perBlock;        // generated deals per block (kBlockDeals x permutations)
  int64_t blocks;
  bool keepDeals;          // the merger prints or reports the produced deals
  std::vector<int32_t> printExpressions;  // evaluated for every produced deal, in order
  bool exhaust;
  const std::vector<LibraryDeal>* library;
  Compass exhaustSeats[2];  // the two seats the exhaust mode deals to
  uint64_t exhaustCards;   // the 26 cards they share
};

// Swapping: the seat each seat takes its hand from, per swap. North always
// keeps its own; -2 exchanges East and West, -3 takes every order of East,
// South and West.
struct HandSources {
  Compass from[kCompasses];
};
constexpr HandSources Unswapped() {
  HandSources s{};
  for (int k = 0; k < kCompasses; ++k) s.from[k] = Compass(k);
  return s;
}
constexpr HandSources Exchanging(Compass a, Compass b) {
  HandSources s = Unswapped();
  s.from[a] = b;
  s.from[b] = a;
  return s;
}
// East, South and West each take the hand of the next of them clockwise
// (steps 1) or counter-clockwise (steps 3), passing over North.
constexpr HandSources TurningAroundNorth(int steps) {
  HandSources s = Unswapped();
  for (Compass c : {kE, kS, kW}) {
    const Compass next = Clockwise(c, steps);
    s.from[c] = next == kN ? Clockwise(next, steps) : next;
  }
  return s;
}
constexpr HandSources kSwaps[6] = {
    Unswapped(),          Exchanging(kE, kW),    Exchanging(kS, kW),
    Exchanging(kE, kS),   TurningAroundNorth(1), TurningAroundNorth(3),
};
static_assert(kSwaps[4].from[kE] == kS && kSwaps[4].from[kS] == kW && kSwaps[4].from[kW] == kE);
static_assert(kSwaps[5].from[kE] == kW && kSwaps[5].from[kS] == kE && kSwaps[5].from[kW] == kS);

struct BlockResult {
  int64_t generated = 0;
  int64_t produced = 0;
  int divisionByZeroLine = 0;
  int64_t trickFailures = 0;
  std::vector<ActionFigures> actions;
  std::vector<DealMasks> deals;       // produced deals, when kept
  std::vector<int32_t> printValues;   // printExpressions per produced deal
};

// 26 choose k, for the exhaust mode's numbering of the divisions.
int64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  int64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The index-th 13-card subset (of 26 positions) in increasing order of its bits.
uint32_t UnrankSubset(int64_t index) {
  uint32_t bits = 0;
  int k = 13;
  for (int position = 25; position >= 0 && k > 0; --position) {
    const int64_t below = Choose(position, k);
    if (index >= below) {
      bits |= 1u << position;
      index -= below;
      --k;
    }
  }
  return bits;
}

uint32_t NextSubset(uint32_t v) {  // the next larger number with as many bits
  const uint32_t t = v | (v - 1);
  return (t + 1) | (((~t & -~t) - 1) >> (__builtin_ctz(v) + 1));
}

uint64_t Deposit(uint32_t subset, uint64_t cards) {  // subset of the set bits of cards
  uint64_t out = 0;
  for (int i = 0; cards; ++i, cards &= cards - 1)
    if (subset >> i & 1) out |= cards & -cards;
  return out;
}

// True when the expression holds a division or a modulo.
bool MayDivide(const Script& s, int32_t index) {
  if (index < 0) return false;
  const Node& n = s.nodes[size_t(index)];
  if (n.op == Op::kDiv || n.op == Op::kMod) return true;
  return MayDivide(s, n.a) || MayDivide(s, n.b) || MayDivide(s, n.c);
}

// tricks() of a library deal: its stored table.
class LibraryTricks : public TrickSource {
 public:
  const LibraryDeal* current = nullptr;
  int Tricks(const DealMasks&, Compass declarer, Strain strain) override { return current->tricks[declarer][strain]; }
};

class BlockRunner {
  // An average or frequency action, with where its figures go in the block's result.
  struct Stat {
    ActionKind kind;
    size_t action;
    int32_t expr, expr2, low, high, low2, high2;
    size_t columns;
    int64_t* counts = nullptr;
    int64_t* sum = nullptr;
    int64_t* count = nullptr;
  };
  std::vector<Stat> stats_;
  bool statsDivide_ = false;  // an expression of theirs may divide by zero

  // A one-way frequency of one plain count (the usual tables: HCP, lengths,
  // losers, controls), counted straight from the masks.
  struct PlainFrequency {
    Op op;
    uint8_t seat, suit;
    const CountTable* table;
    int32_t low, span;  // span: the High row
    int64_t* counts = nullptr;
    size_t action;
  };
  std::vector<PlainFrequency> plain_;

 public:
  explicit BlockRunner(const Plan& plan, std::unique_ptr<TrickSource> tricks)
      : plan_(plan), tricks_(plan.library ? std::make_unique<LibraryTricks>() : std::move(tricks)), generator_(plan.script->predeal),
        evaluator_(*plan.script, tricks_.get()), scratch_(2 * plan.script->actions.size() + 2) {
    const std::vector<Action>& actions = plan.script->actions;
    for (size_t i = 0; i < actions.size(); ++i) {
      const Action& a = actions[i];
      if (a.kind != ActionKind::kAverage && a.kind != ActionKind::kFrequency && a.kind != ActionKind::kFrequency2)
        continue;
      const Node& n = plan.script->nodes[size_t(a.expr)];
      if (a.kind == ActionKind::kFrequency &&
          (n.op == Op::kCount || n.op == Op::kLength || n.op == Op::kLoser || n.op == Op::kControl)) {
        plain_.push_back({n.op, n.seat, n.suit, &plan.script->tables[n.extra], a.low, a.high - a.low + 2, nullptr, i});
        continue;
      }
      Stat st{a.kind, i, a.expr, a.kind == ActionKind::kFrequency2 ? a.expr2 : -1, a.low, a.high, a.low2, a.high2,
              size_t(a.high2 - a.low2) + 3};
      stats_.push_back(st);
      statsDivide_ = statsDivide_ || MayDivide(*plan.script, st.expr) || (st.expr2 >= 0 && MayDivide(*plan.script, st.expr2));
    }
  }

  // Runs block index until it has dealt its deals or produced produceLimit.
  BlockResult Run(int64_t index, int64_t produceLimit) {
    const Script& s = *plan_.script;
    BlockResult r;
    r.actions.resize(s.actions.size());
    for (size_t i = 0; i < s.actions.size(); ++i) {
      const Action& a = s.actions[i];
      if (a.kind == ActionKind::kFrequency) r.actions[i].counts.assign(size_t(a.high - a.low) + 3, 0);
      if (a.kind == ActionKind::kFrequency2)
        r.actions[i].counts.assign((size_t(a.high - a.low) + 3) * (size_t(a.high2 - a.low2) + 3), 0);
    }
    for (PlainFrequency& p : plain_) p.counts = r.actions[p.action].counts.data();
    for (Stat& st : stats_) {
      ActionFigures& f = r.actions[st.action];
      st.counts = f.counts.data();
      st.sum = &f.sum;
      st.count = &f.count;
    }
    const int64_t first = index * plan_.perBlock;
    const int64_t count = std::min(plan_.perBlock, plan_.generate - first);
    Rng rng = Rng::ForStream(plan_.seed, uint64_t(index));
    DealMasks dealt{}, deal{};
    uint32_t subset = 0;
    if (plan_.exhaust) {
      subset = UnrankSubset(first);
      dealt = ExhaustBase();
    }
    for (int64_t i = 0; i < count; ++i) {
      const int p = int(i % plan_.permutations);
      if (p == 0) {
        if (plan_.library) {
          const LibraryDeal& d = (*plan_.library)[size_t(first + i)];
          static_cast<LibraryTricks*>(tricks_.get())->current = &d;
          dealt = d.deal;
        } else if (plan_.exhaust) {
          if (i) subset = NextSubset(subset);
          const uint64_t one = Deposit(subset, plan_.exhaustCards);
          dealt.hand[plan_.exhaustSeats[0]] = one;
          dealt.hand[plan_.exhaustSeats[1]] = plan_.exhaustCards & ~one;
        } else {
          generator_.Deal(rng, dealt);
        }
      }
      for (int seat = 0; seat < kCompasses; ++seat) deal.hand[seat] = dealt.hand[kSwaps[p].from[seat]];
      ++r.generated;
      if (!Deal(deal, r)) break;
      if (r.produced >= produceLimit) break;
    }
    r.trickFailures = evaluator_.trickFailures;
    evaluator_.trickFailures = 0;
    return r;
  }

 private:
  DealMasks ExhaustBase() const {
    DealMasks d{};
    for (int seat = 0; seat < kCompasses; ++seat) d.hand[seat] = plan_.script->predeal.cards[seat];
    return d;
  }

  // False when a division by zero stops the run at this deal.
  bool Deal(const DealMasks& deal, BlockResult& r) {
    const Script& s = *plan_.script;
    evaluator_.Begin(deal);
    evaluator_.divisionByZeroLine = 0;
    const bool chosen = s.condition < 0 || evaluator_.Value(s.condition) != 0;
    if (evaluator_.divisionByZeroLine) {
      r.divisionByZeroLine = evaluator_.divisionByZeroLine;
      return false;
    }
    if (!chosen) return true;
    const size_t valuesBefore = r.printValues.size();
    for (int32_t e : plan_.printExpressions) r.printValues.push_back(evaluator_.Value(e));
    if (evaluator_.divisionByZeroLine) {
      r.divisionByZeroLine = evaluator_.divisionByZeroLine;
      r.printValues.resize(valuesBefore);
      return false;
    }
    // This deal's figures are added only once none of them divided by zero; when
    // no expression of theirs divides, they are added as they come.
    const size_t statCount = stats_.size();
    if (!statsDivide_) {
      for (size_t k = 0; k < statCount; ++k) Accumulate(stats_[k], evaluator_.Value(stats_[k].expr),
                                                        stats_[k].expr2 >= 0 ? evaluator_.Value(stats_[k].expr2) : 0);
    } else {
      for (size_t k = 0; k < statCount; ++k) {
        const Stat& st = stats_[k];
        scratch_[2 * k] = evaluator_.Value(st.expr);
        if (st.expr2 >= 0) scratch_[2 * k + 1] = evaluator_.Value(st.expr2);
      }
      if (evaluator_.divisionByZeroLine) {
        r.divisionByZeroLine = evaluator_.divisionByZeroLine;
        r.printValues.resize(valuesBefore);
        return false;
      }
      for (size_t k = 0; k < statCount; ++k) Accumulate(stats_[k], scratch_[2 * k], scratch_[2 * k + 1]);
    }
    for (PlainFrequency& p : plain_) {
      const uint64_t hand = deal.hand[p.seat];
      auto suit = [hand](int s) { return uint32_t(hand >> (16 * s)) & 0x1FFF; };
      int32_t v;
      switch (p.op) {
        case Op::kCount:
          v = p.suit < 4 ? p.table->Suit(suit(p.suit))
                         : p.table->Suit(suit(0)) + p.table->Suit(suit(1)) + p.table->Suit(suit(2)) + p.table->Suit(suit(3));
          break;
        case Op::kLength: v = SuitLength(suit(p.suit)); break;
        case Op::kLoser:
          v = p.suit < 4 ? SuitLosers(suit(p.suit))
                         : SuitLosers(suit(0)) + SuitLosers(suit(1)) + SuitLosers(suit(2)) + SuitLosers(suit(3));
          break;
        default:
          v = p.suit < 4 ? SuitControls(suit(p.suit))
                         : SuitControls(suit(0)) + SuitControls(suit(1)) + SuitControls(suit(2)) + SuitControls(suit(3));
          break;
      }
      ++p.counts[size_t(std::clamp<int64_t>(int64_t(v) - p.low + 1, 0, p.span))];
    }
    ++r.produced;
    if (plan_.keepDeals) r.deals.push_back(deal);
    return true;
  }

  static void Accumulate(Stat& st, int32_t v, int32_t w) {
    if (st.kind == ActionKind::kAverage) {
      *st.sum += v;
      ++*st.count;
      return;
    }
    size_t slot = Slot(v, st.low, st.high);
    if (st.expr2 >= 0) slot = slot * st.columns + Slot(w, st.low2, st.high2);
    ++st.counts[slot];  // the table's total is taken from its rows at the end
  }

  // Row of a value in a frequency table: 0 below low, then low .. high, then above.
  static size_t Slot(int32_t x, int32_t low, int32_t high) {
    return size_t(std::clamp<int64_t>(int64_t(x) - low + 1, 0, int64_t(high) - low + 2));
  }


  const Plan& plan_;
  std::unique_ptr<TrickSource> tricks_;
  DealGenerator generator_;
  Evaluator evaluator_;
  std::vector<int32_t> scratch_;  // the figures of one deal, two per action
};

// Prints one produced deal's per-deal actions.
void PrintDeal(const Plan& plan, const RunOptions& options, const DealMasks& deal, const int32_t* values,
               int64_t number, const std::string& date, std::string& out) {
  const Script& s = *plan.script;
  if (s.actions.empty()) {
    PrintAll(out, deal, number);
    return;
  }
  for (const Action& a : s.actions) {
    switch (a.kind) {
      case ActionKind::kPrintAll: PrintAll(out, deal, number); break;
      case ActionKind::kPrintEw: PrintEw(out, deal); break;
      case ActionKind::kPrintPbn:
        if (!options.suppressPbn) PrintPbn(out, s, deal, number, options.seed, date);
        break;
      case ActionKind::kPrintCompact: PrintCompact(out, deal, a.expr >= 0 ? values++ : nullptr); break;
      case ActionKind::kPrintOneLine: PrintOneLine(out, deal, a.expr >= 0 ? values++ : nullptr); break;
      case ActionKind::kPrintEs:
        for (const EsItem& item : a.items) {
          if (item.expr < 0) out += item.text;
          else out += std::to_string(*values++);
        }
        break;
      default: break;
    }
  }
}

void Merge(BlockResult& into, const BlockResult& block) {
  for (size_t i = 0; i < into.actions.size(); ++i) {
    ActionFigures& f = into.actions[i];
    const ActionFigures& g = block.actions[i];
    f.sum += g.sum;
    f.count += g.count;
    if (f.counts.size() < g.counts.size()) f.counts.resize(g.counts.size(), 0);
    for (size_t k = 0; k < g.counts.size(); ++k) f.counts[k] += g.counts[k];
  }
}

}  // namespace

std::string ExhaustProblem(const Script& script) {
  int full = 0, empty = 0;
  for (int seat = 0; seat < kCompasses; ++seat) {
    const int n = __builtin_popcountll(script.predeal.cards[seat]);
    full += n == 13;
    empty += n == 0;
    for (int suit = 0; suit < 4; ++suit)
      if (script.predeal.length[seat][suit] >= 0) return "the exhaust mode takes no predealt suit lengths";
  }
  if (full != 2 || empty != 2) return "the exhaust mode needs two hands of 13 predealt cards and two without any";
  return "";
}

RunSummary RunScript(const Script& script, const RunOptions& options) {
  Plan plan{};
  plan.script = &script;
  plan.seed = options.seed;
  plan.exhaust = options.exhaust;
  plan.library = options.library;
  plan.permutations = options.exhaust || options.library ? 1 : options.swapping == 3 ? 6 : options.swapping == 2 ? 2 : 1;
  plan.generate = options.exhaust ? kExhaustDeals : options.generate >= 0 ? options.generate : script.generate;
  if (options.library) plan.generate = std::min<int64_t>(plan.generate, int64_t(options.library->size()));
  const bool printsEachDeal = script.PrintsEachDeal();
  plan.produce = options.produce >= 0 ? options.produce : script.produce >= 0 ? script.produce
                 : printsEachDeal ? 40 : plan.generate;
  // A script that solves deals works in small blocks: few solved deals are thrown
  // away past the last one produced. The size depends on the script only, so the
  // output still does not depend on the thread count.
  plan.perBlock = (script.usesTricks ? kSolvedBlockDeals : kBlockDeals) * plan.permutations;
  plan.blocks = (plan.generate + plan.perBlock - 1) / plan.perBlock;
  bool pages = false;
  for (const Action& a : script.actions) {
    pages = pages || a.kind == ActionKind::kPrint;
    if ((a.kind == ActionKind::kPrintCompact || a.kind == ActionKind::kPrintOneLine) && a.expr >= 0)
      plan.printExpressions.push_back(a.expr);
    if (a.kind == ActionKind::kPrintEs)
      for (const EsItem& item : a.items)
        if (item.expr >= 0) plan.printExpressions.push_back(item.expr);
  }
  plan.keepDeals = printsEachDeal || pages || bool(options.onProduced);
  if (options.exhaust) {
    int k = 0;
    plan.exhaustCards = kDeckMask;
    for (int seat = 0; seat < kCompasses; ++seat) {
      plan.exhaustCards &= ~script.predeal.cards[seat];
      if (!script.predeal.cards[seat] && k < 2) plan.exhaustSeats[k++] = Compass(seat);
    }
  }

  RunSummary summary;
  summary.generateLimit = plan.generate;
  summary.produceLimit = plan.produce;
  BlockResult total;
  total.actions.resize(script.actions.size());
  for (size_t i = 0; i < script.actions.size(); ++i) {
    const Action& a = script.actions[i];
    if (a.kind == ActionKind::kFrequency) total.actions[i].counts.assign(size_t(a.high - a.low) + 3, 0);
    if (a.kind == ActionKind::kFrequency2)
      total.actions[i].counts.assign((size_t(a.high - a.low) + 3) * (size_t(a.high2 - a.low2) + 3), 0);
  }
  std::vector<DealMasks> pageDeals;
  const std::string date = TodayPbnDate();
  std::string out;
  auto flush = [&](bool always) {
    if (!out.empty() && (always || out.size() > (1 << 16))) {
      if (options.write) options.write(out);
      out.clear();
    }
  };
  if (options.control) options.control->progressTotal.store(plan.generate, std::memory_order_relaxed);
  const auto start = std::chrono::steady_clock::now();

  // Workers take block numbers in turn and leave their results for the merger,
  // never more than a few blocks ahead of it.
  std::mutex mutex;
  std::condition_variable ready, space;
  std::map<int64_t, BlockResult> done;
  int64_t nextBlock = 0, merged = 0, producedMerged = 0;
  bool quit = false;
  const int threads = std::max(1, options.threads);
  const int64_t window = int64_t(threads) * 2;
  auto makeTricks = [&]() -> std::unique_ptr<TrickSource> {
    return script.usesTricks && options.makeTrickSource && !options.library ? options.makeTrickSource() : nullptr;
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      BlockRunner runner(plan, makeTricks());
      for (;;) {
        int64_t index, limit;
        {
          std::unique_lock lock(mutex);
          space.wait(lock, [&] { return quit || nextBlock >= plan.blocks || nextBlock < merged + window; });
          if (quit || nextBlock >= plan.blocks) return;
          index = nextBlock++;
          limit = plan.produce - producedMerged;
        }
        BlockResult r = runner.Run(index, std::max<int64_t>(limit, 1));
        std::lock_guard lock(mutex);
        done.emplace(index, std::move(r));
        ready.notify_all();
      }
    });

  BlockRunner mergerRunner(plan, makeTricks());  // re-runs the last block when it produced too much
  while (summary.produced < plan.produce && merged < plan.blocks) {
    BlockResult block;
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return done.count(merged) != 0; });
      block = std::move(done[merged]);
      done.erase(merged);
    }
    const int64_t needed = plan.produce - summary.produced;
    if (block.produced > needed) block = mergerRunner.Run(merged, needed);
    const int64_t firstNumber = summary.produced;
    const size_t stride = plan.printExpressions.size();
    for (size_t d = 0; d < block.deals.size(); ++d) {
      const DealMasks& deal = block.deals[d];
      if (printsEachDeal)
        PrintDeal(plan, options, deal, block.printValues.data() + d * stride, firstNumber + int64_t(d) + 1, date, out);
      if (pages) pageDeals.push_back(deal);
      if (options.onProduced) options.onProduced(deal);
      flush(false);
    }
    Merge(total, block);
    summary.generated += block.generated;
    summary.produced += block.produced;
    summary.trickFailures += block.trickFailures;
    {
      std::lock_guard lock(mutex);
      ++merged;
      producedMerged = summary.produced;
    }
    space.notify_all();
    if (options.control) {
      options.control->progressDone.store(summary.generated, std::memory_order_relaxed);
      options.control->counters.delivered.store(summary.produced, std::memory_order_relaxed);
    }
    if (block.divisionByZeroLine) {
      summary.divisionByZeroLine = block.divisionByZeroLine;
      break;
    }
    if (options.control && options.control->StopRequested()) {
      summary.stopped = true;
      break;
    }
    if (options.timeLimitSeconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= options.timeLimitSeconds) {
      summary.timedOut = true;
      break;
    }
  }
  {
    std::lock_guard lock(mutex);
    quit = true;
  }
  space.notify_all();
  for (std::thread& w : workers) w.join();

  // The closing actions, in the script's order.
  for (size_t i = 0; i < script.actions.size(); ++i) {
    const Action& a = script.actions[i];
    const ActionFigures& f = total.actions[i];
    switch (a.kind) {
      case ActionKind::kPrint: PrintPages(out, a.seats, pageDeals); break;
      case ActionKind::kAverage: PrintAverage(out, a.label, f.sum, f.count); break;
      case ActionKind::kFrequency: PrintFrequency(out, a.label, a.low, a.high, f.counts); break;
      case ActionKind::kFrequency2: PrintFrequency2(out, a, f.counts); break;
      default: break;
    }
  }
  flush(true);
  for (ActionFigures& f : total.actions)
    if (!f.counts.empty()) {
      f.count = 0;
      for (int64_t n : f.counts) f.count += n;
    }
  summary.actions = std::move(total.actions);
  return summary;
}

}  // namespace tosk::script
