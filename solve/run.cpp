#include "solve/run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "run/paths.h"
#include "run/status.h"
#include "run/threads.h"
#include "solve/block_text.h"
#include "solve/dds.h"
#include "solve/deal_text.h"
#include "solve/pbn_blocks.h"
#include "solve/result_tags.h"
#include "solve/solve_output.h"

namespace tosk {

std::string SolvePbnPath(const std::string& name) {
  if (name.size() > 4 && HasExtension(name, ".pbn")) return name;
  return name + ".PBN";
}

namespace {

// Lines naming single deals (skipped or disagreeing), so that a file full of
// bad deals cannot fill the report.
constexpr int kMaxDealLines = 100;
// When the caller leaves the batch size open, each batch is sized from the last
// one's time to take about this long: a stop (honoured between batches) and the
// progress bar (which counts solved deals) then never wait much longer, on an
// idle machine or a crowded one, while a batch holds at least a deal per thread.
constexpr double kBatchSeconds = 0.5;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One block waiting for its batch to be solved, in file order.
struct QueuedBlock {
  PbnBlock block;
  int slot = -1;          // index in the batch; -1: a block without a deal, copied
  int dealLine = -1;      // line of the [Deal] tag
  int ddTricksLine = -1;  // line of the first [DoubleDummyTricks] tag
  int64_t dealNumber = 0;  // 1-based, counting every deal of the file
  ParSetting par;
};

class SolveRun {
 public:
  SolveRun(const SettingsSet& settings, const SolveOptions& options, RunControl& control,
           ReportBuffer& report)
      : settings_(settings), options_(options), control_(control), report_(report),
        solver_(options.threads),
        fixedBatch_(options.batchDeals >= 1),
        minBatch_(std::min(fixedBatch_ ? options.batchDeals : WorkerThreads(options.threads),
                           kSolveBatchDeals)),
        batchLimit_(minBatch_) {}

  SolveRunResult Run();

 private:
  // The report's lines for the file (WriteFileErrorLines) and the run a file error.
  void FileFailure(const char* label, Status failure, FileErrorForm form = FileErrorForm::kFileError);
  void Fail(const std::string& failure);
  bool Process();  // false on a solver or output error
  bool TakeBlock(QueuedBlock& q, const SolveDeal& deal, bool isDeal);
  bool KeepOldBlock(const QueuedBlock& q, const SolveDeal* deal);
  bool Flush();
  void Render(const QueuedBlock& q, const SolveDeal* deal, const DdTrickTable* tricks,
              const ParResult* par, std::string* out);
  void CheckDdTricks(const QueuedBlock& q, const SolveDeal& deal, const DdTrickTable& tricks);
  void DealLine(const char* format, int64_t dealNumber, int64_t line, const char* what);
  void PublishProgress();
  void Summary();

  const SettingsSet& settings_;
  const SolveOptions& options_;
  RunControl& control_;
  ReportBuffer& report_;
  SolveRunResult result_;
  PbnBlockReader reader_;
  SolveOutput output_;
  DdsSolver solver_;
  const bool fixedBatch_;
  const int minBatch_;
  int batchLimit_;

  std::vector<QueuedBlock> queue_;
  int queued_ = 0;
  SolveDeal deals_[kSolveBatchDeals];
  DdTrickTable tables_[kSolveBatchDeals];
  int batch_ = 0;
  std::string text_;  // the text of a batch, or of one block compared while resuming
  std::vector<std::string> dealLines_;  // reported after the summary
  int droppedDealLines_ = 0;
  PbnBlock oldBlock_;  // while resuming: the old output's block that is compared
  int64_t foreignDeal_ = 0;  // while resuming: the first deal the old output holds another of
  std::string solverError_;
  std::chrono::steady_clock::time_point t0_;
  // A file, the solver or the request failed (each says so in failure or
  // fileErrors): the output is not whole.
  bool Failed() const { return !result_.failure.empty() || !result_.fileErrors.empty(); }
};

void SolveRun::Fail(const std::string& failure) {
  if (result_.failure.empty()) result_.failure = failure;
}

void SolveRun::FileFailure(const char* label, Status failure, FileErrorForm form) {
  WriteFileErrorLines(report_, label, failure, form);
  result_.FileFailed(std::move(failure));
}

// The system's reason for err, when the reader or writer kept one.
Status IoFailure(const std::string& path, int err) {
  return err != 0 ? Status::IOError(path, err) : Status::IOError(path, "read or write error");
}

void SolveRun::DealLine(const char* format, int64_t dealNumber, int64_t line, const char* what) {
  if (int(dealLines_.size()) >= kMaxDealLines) {
    ++droppedDealLines_;
    return;
  }
  char text[200];
  std::snprintf(text, sizeof text, format, dealNumber, line, what);
  dealLines_.emplace_back(text);
}

void SolveRun::PublishProgress() {
  const SolveCounts& c = result_.counts;
  control_.progressDone.store(c.dealsRead, std::memory_order_relaxed);
  control_.counters.delivered.store(c.solved, std::memory_order_relaxed);
}

void SolveRun::Render(const QueuedBlock& q, const SolveDeal* deal, const DdTrickTable* tricks,
                      const ParResult* par, std::string* out) {
  // The input's byte-order mark goes before the first text kept or appended.
  if (out->empty() && output_.atStart() && reader_.hadByteOrderMark()) out->append(kByteOrderMark);
  SolvedDeal solved{deal, tricks, par};
  AppendBlockText(q.block, q.dealLine, deal ? &solved : nullptr, out);
}

void SolveRun::CheckDdTricks(const QueuedBlock& q, const SolveDeal& deal, const DdTrickTable& tricks) {
  if (q.ddTricksLine < 0) return;
  PbnTag t;
  ParseTagLine(q.block.Line(q.ddTricksLine), &t);
  if (DoubleDummyTricksAgree(t.value, deal, tricks)) return;
  ++result_.counts.disagreements;
  char solved[kDdTricksTextSize + 1] = {};
  FormatDoubleDummyTricks(deal, tricks, solved);
  std::string what = std::string(t.value.substr(0, 40)) + "\", solved \"" + solved;
  DealLine("Deal %" PRId64 " at line %" PRId64 ": DoubleDummyTricks \"%s\"", q.dealNumber,
           q.block.firstLine + q.ddTricksLine, what.c_str());
}

// A whole block of the old output whose [Deal] is not the one this run reads
// there: the output belongs to another input (or slice). A block cut short
// before its [Deal] tag holds none and is no sign of that.
bool HoldsOtherDeal(const PbnBlock& old, std::string_view dealLine) {
  PbnTag mine;
  if (!ParseTagLine(dealLine, &mine)) return false;
  for (int i = 0; i < old.lineCount(); ++i) {
    PbnTag t;
    if (old.lines[i].inCommentary || !ParseTagLine(old.Line(i), &t) || t.name != "Deal") continue;
    return t.value != mine.value;
  }
  return false;
}

// While resuming: true when the old output goes on with exactly the text this
// run would write for the block (a solved deal's tricks taken from the old
// block's solution line), which is then kept.
bool SolveRun::KeepOldBlock(const QueuedBlock& q, const SolveDeal* deal) {
  const bool bom = output_.atStart();
  text_.clear();
  DdTrickTable tricks{};
  ParResult par;
  if (deal) {
    if (!output_.NextKeptBlock(&oldBlock_)) return false;
    if (HoldsOtherDeal(oldBlock_, q.block.Line(q.dealLine))) {
      foreignDeal_ = q.dealNumber;
      return false;
    }
    if (!ReadSolutionLine(oldBlock_, &tricks) ||
        DdsPar(*deal, tricks, q.par, &par) != 0)
      return false;
    Render(q, deal, &tricks, &par, &text_);
  } else {
    Render(q, nullptr, nullptr, nullptr, &text_);
    if (text_.size() > (bom ? kByteOrderMark.size() : 0) && !output_.NextKeptBlock(&oldBlock_))
      return false;
  }
  if (!output_.KeepIfSame(text_)) return false;
  if (deal) {
    CheckDdTricks(q, *deal, tricks);
    ++result_.counts.solved;
    ++result_.counts.kept;
  }
  return true;
}

// A block that is written: kept from the old output while it matches, else
// queued for the next batch. isDeal: its deal was parsed into deal.
bool SolveRun::TakeBlock(QueuedBlock& q, const SolveDeal& deal, bool isDeal) {
  if (output_.resuming()) {
    if (KeepOldBlock(q, isDeal ? &deal : nullptr)) {
      PublishProgress();
      return true;
    }
    if (foreignDeal_ != 0) return false;  // another input's output: left as it is
    if (!output_.StopResuming()) return false;  // reported when the output is finished
  }
  if (isDeal) {
    deals_[batch_] = deal;
    q.slot = batch_++;
  }
  ++queued_;
  if (batch_ == batchLimit_) return Flush();
  return true;
}

bool SolveRun::Flush() {
  if (batch_ > 0) {
    auto t0 = std::chrono::steady_clock::now();
    int rc = solver_.Solve(deals_, batch_, tables_);
    if (rc != 0) {
      solverError_ = DdsErrorText(rc);
      return false;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!fixedBatch_ && seconds > 0) {
      double next = kBatchSeconds * batch_ / seconds;
      batchLimit_ = next >= kSolveBatchDeals ? kSolveBatchDeals : std::max(minBatch_, int(next));
    }
  }
  text_.clear();
  for (int k = 0; k < queued_; ++k) {
    const QueuedBlock& q = queue_[k];
    if (q.slot < 0) {
      Render(q, nullptr, nullptr, nullptr, &text_);
      continue;
    }
    const SolveDeal& deal = deals_[q.slot];
    const DdTrickTable& tricks = tables_[q.slot];
    ParResult par;
    int rc = DdsPar(deal, tricks, q.par, &par);
    if (rc != 0) {
      solverError_ = DdsErrorText(rc);
      return false;
    }
    CheckDdTricks(q, deal, tricks);
    Render(q, &deal, &tricks, &par, &text_);
  }
  if (!text_.empty() && !output_.Append(text_)) return false;  // reported when the output is finished
  result_.counts.solved += batch_;
  PublishProgress();
  queued_ = 0;
  batch_ = 0;
  return true;
}

bool SolveRun::Process() {
  const int64_t slice = options_.shard - 1, slices = options_.shardCount;
  int64_t dealIndex = 0;
  bool firstBlock = true;
  SolveDeal deal{};
  while (true) {
    if (control_.StopRequested()) {
      result_.stopped = true;
      break;
    }
    if (queued_ == int(queue_.size())) queue_.emplace_back();
    QueuedBlock& q = queue_[queued_];
    if (!reader_.Next(&q.block)) break;
    q.slot = q.dealLine = q.ddTricksLine = -1;
    const PbnBlock& b = q.block;
    std::string_view dealValue;
    std::optional<Compass> dealer;
    int vulnerable = -1;
    for (int i = 0; i < b.lineCount(); ++i) {
      PbnTag t;
      if (b.lines[i].inCommentary || !ParseTagLine(b.Line(i), &t)) continue;
      if (t.name == "Deal" && q.dealLine < 0) {
        q.dealLine = i;
        dealValue = t.value;
      } else if (t.name == "DoubleDummyTricks" && q.ddTricksLine < 0) {
        q.ddTricksLine = i;
      } else if (t.name == "Dealer" && !dealer) {
        dealer = ParseDealerTag(t.value);
      } else if (t.name == "Vulnerable" && vulnerable < 0) {
        vulnerable = ParseVulnerableTag(t.value);
      }
    }
    bool wasFirst = firstBlock;
    firstBlock = false;
    if (q.dealLine < 0) {  // no deal: copied wherever it stands
      if (!TakeBlock(q, deal, false)) return false;
      continue;
    }
    int64_t number = ++dealIndex;
    q.dealNumber = number;
    bool solve = false;
    if ((number - 1) % slices == slice) {
      ++result_.counts.dealsRead;
      switch (ParseDealTag(dealValue, &deal)) {
        case DealTagStatus::kOk:
          solve = true;
          break;
        case DealTagStatus::kHandsMissing:
          ++result_.counts.handsMissing;
          DealLine("Deal %" PRId64 " at line %" PRId64 " skipped: %s", number,
                   b.firstLine + q.dealLine, "hands missing");
          break;
        case DealTagStatus::kBadDeal:
          ++result_.counts.badDeals;
          DealLine("Deal %" PRId64 " at line %" PRId64 " skipped: %s", number,
                   b.firstLine + q.dealLine, "not 52 distinct cards in four hands of 13");
          break;
      }
    }
    if (solve) {
      if (!dealer || vulnerable < 0) ++result_.counts.parTagsMissing;
      q.par.dealer = dealer.value_or(kN);
      q.par.vulnerable = vulnerable < 0 ? 0 : vulnerable;
      if (!TakeBlock(q, deal, true)) return false;
      continue;
    }
    if (wasFirst) {
      // The file's opening comment lines ("% PBN 2.1" ...) stay even when the
      // first deal is not written.
      int n = 0;
      while (n < b.lineCount() && !b.lines[n].inCommentary && b.Line(n).substr(0, 1) == "%" &&
             !IsSolutionComment(b, n))
        ++n;
      if (n > 0) {
        q.block.lines.resize(size_t(n));
        q.dealLine = -1;
        if (!TakeBlock(q, deal, false)) return false;
      }
    }
  }
  // After a stop too: the deals taken so far are solved and written.
  return Flush();
}

void SolveRun::Summary() {
  const SolveCounts& c = result_.counts;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
  int64_t solvedHere = c.solved - c.kept;
  report_.Line("Input file is %s", FullPathName(options_.inputPath).c_str());
  report_.Line("Output file is %s", FullPathName(options_.outputPath).c_str());
  if (options_.shardCount > 1) report_.Line("Shard %d of %d", options_.shard, options_.shardCount);
  report_.Line("Number of deals read is     %" PRId64 "  ", c.dealsRead);
  report_.Line("Number of deals skipped, hands missing, is     %" PRId64 "  ", c.handsMissing);
  report_.Line("Number of deals skipped, bad Deal tag, is     %" PRId64 "  ", c.badDeals);
  report_.Line("Number of deals solved is     %" PRId64 "  ", c.solved);
  if (options_.resume)
    report_.Line("Number of deals kept from the earlier output is     %" PRId64 "  ", c.kept);
  report_.Line("Number of disagreements with DoubleDummyTricks is     %" PRId64 "  ", c.disagreements);
  report_.Line("Number of deals without Dealer or Vulnerable (par for North, None) is     %" PRId64 "  ",
               c.parTagsMissing);
  report_.Line("total time is    %ld seconds ", long(NowSeconds() - control_.startTime.load()));
  report_.Line("Deals solved per second is     %.2f  ", seconds > 0 ? double(solvedHere) / seconds : 0.0);
  report_.Line("Solver threads used is     %d  ", solver_.threadsUsed());
  if (result_.stopped) report_.Line("Stopped: the output holds the deals solved so far");
  for (const std::string& line : dealLines_) report_.Line("%s", line.c_str());
  if (droppedDealLines_ > 0)
    report_.Line("and %d more deals skipped or disagreeing, not listed", droppedDealLines_);
}

SolveRunResult SolveRun::Run() {
  report_.Clear();
  t0_ = std::chrono::steady_clock::now();
  control_.Begin(0);  // the total is known once the input is open
  result_.reportPath = settings_.run.outputBaseName + ".txt";

  bool outputWritten = false;
  bool keepReport = false;  // the report file is another run's: not touched
  bool worked = false;      // the input was read and the output opened
  Status locked;
  if (options_.shardCount < 1 || options_.shard < 1 || options_.shard > options_.shardCount) {
    char line[96];
    std::snprintf(line, sizeof line, "Shard %d of %d is not a slice: expected 1 <= K <= N",
                  options_.shard, options_.shardCount);
    report_.Line("%s", line);
    Fail(line);
    result_.badRequest = true;
  } else if (locked = control_.LockFiles({options_.outputPath, result_.reportPath}); !locked.ok()) {
    result_.FileFailed(locked);
    keepReport = true;
  } else if (!reader_.Open(options_.inputPath)) {
    // Only a missing input is "not found"; an output that cannot be made is an error.
    FileFailure("Input file is ", IoFailure(options_.inputPath, reader_.lastErrno()), FileErrorForm::kMissingNotFound);
  } else if (SameFile(options_.inputPath, options_.outputPath)) {
    // Writing the output would empty the input before it is read.
    FileFailure("Output file is ", Status::Refused(options_.outputPath, "Output file is the input file"),
                FileErrorForm::kWithReason);
  } else if (const Status dds = LoadDds(); !dds.ok()) {
    // Before the output is touched: a run that cannot solve leaves it as it was.
    report_.Line("Solver library not loaded: %s", dds.reason().c_str());
    Fail(dds.reason());
  } else if (!output_.Open(options_.outputPath, options_.resume)) {
    FileFailure("Output file is ", IoFailure(output_.writePath(), output_.errorNumber()));
  } else {
    worked = true;
    int64_t deals = CountDealTags(options_.inputPath);
    if (deals > 0) {
      int64_t n = options_.shardCount, k = options_.shard - 1;
      control_.progressTotal.store(deals / n + (k < deals % n ? 1 : 0), std::memory_order_relaxed);
    }
    bool processed = Process();
    if (foreignDeal_ != 0) {
      // Nothing is cut, solved or written, the report neither.
      output_.Abandon();
      char line[200];
      std::snprintf(line, sizeof line,
                    "holds the deals of another input: its deal %lld is not %s's; nothing done "
                    "(solve into another file, or without --resume to replace it)",
                    (long long)foreignDeal_, options_.inputPath.c_str());
      result_.FileFailed(Status::Refused(options_.outputPath, line));
      result_.badRequest = true;
      control_.locks.Release();
      return control_.End(result_);
    }
    bool readFailed = reader_.readError();
    bool solverFailed = !solverError_.empty();
    bool written = true;
    // A half-read input, or one the solver broke off in, does not replace an
    // older output.
    if ((readFailed || solverFailed) && !options_.resume)
      output_.Abandon();
    else
      written = output_.Finish(processed && !result_.stopped && !readFailed);
    Summary();
    if (solverFailed) {
      report_.Line("%s", "");
      report_.Line("Solver error: %s", solverError_.c_str());
      Fail("solver error: " + solverError_);
    }
    if (readFailed)
      FileFailure("Input file is ", Status::IOError(options_.inputPath, "read error"), FileErrorForm::kWithReason);
    if (!written) FileFailure("Output file is ", IoFailure(options_.outputPath, output_.errorNumber()));
    if (!written && output_.partKept()) {
      result_.resumeHint = output_.writePath() + " holds the " + std::to_string(result_.counts.solved) +
                           " deals solved; to go on: mv '" + output_.writePath() + "' '" + options_.outputPath +
                           "' && tosk solve '" + options_.inputPath + "' '" + options_.outputPath + "' --resume";
      report_.Line("%s", result_.resumeHint.c_str());
    }
    outputWritten = !Failed();  // whole, or all that a stop left
  }
  // A run that failed before it did any work leaves a report that is there
  // (another run's, perhaps) as it was: its failure is on standard error.
  if (!worked && options_.keepReportOnEarlyFailure) {
    struct stat st {};
    if (::stat(result_.reportPath.c_str(), &st) == 0) keepReport = true;
  }
  if (!keepReport) {
    if (Status saved = report_.SaveToTextFile(result_.reportPath); saved.ok()) {
      result_.Wrote(result_.reportPath);
    } else {
      result_.FileFailed(std::move(saved));
    }
  }
  if (outputWritten) result_.Wrote(options_.outputPath);
  control_.locks.Release();
  if (Failed())
    result_.runStatus = RunStatus::kFileError;
  else if (result_.stopped)
    result_.MarkStopped();
  return control_.End(result_);
}

}  // namespace

SolveRunResult RunSolve(const SettingsSet& settings, const SolveOptions& options,
                        RunControl& control, ReportBuffer& report) {
  return SolveRun(settings, options, control, report).Run();
}

}  // namespace tosk
