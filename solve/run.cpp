#include "solve/run.h"

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "run/paths.h"
#include "solve/dds.h"
#include "solve/deal_text.h"
#include "solve/pbn_blocks.h"
#include "dealfiles/pdd_record.h"

namespace tosk {
namespace {

// Lines naming single deals (skipped or disagreeing), so that a file full of
// bad deals cannot fill the report.
constexpr int kMaxDealLines = 100;
constexpr size_t kWriteBufferBytes = size_t(1) << 20;
constexpr std::string_view kSolutionPrefix = "%%!R ";

// One block waiting for its batch to be solved, in file order.
struct QueuedBlock {
  PbnBlock block;
  int slot = -1;          // index in the batch; -1: a block without a deal, copied
  int dealLine = -1;      // line of the [Deal] tag
  int ddTricksLine = -1;  // line of the first [DoubleDummyTricks] tag
  int64_t dealNumber = 0;  // 1-based, counting every deal of the file
};

bool IsSolutionComment(const PbnBlock& b, int i) {
  return !b.lines[i].inCommentary && b.Line(i).substr(0, kSolutionPrefix.size()) == kSolutionPrefix;
}

class SolveWriter {
 public:
  ~SolveWriter() {
    if (file_) std::fclose(file_);
  }
  bool Create(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
      errno_ = errno;
      return false;
    }
    buffer_.reset(new char[kWriteBufferBytes]);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kWriteBufferBytes);
    return true;
  }
  void Raw(std::string_view s) {
    if (!s.empty() && std::fwrite(s.data(), 1, s.size(), file_) != s.size()) ok_ = false;
  }
  void Line(std::string_view s) {
    Raw(s);
    Raw("\r\n");
  }
  bool Close() {
    if (!file_) return ok_;
    if (std::fclose(file_) != 0) ok_ = false;
    file_ = nullptr;
    return ok_;
  }
  bool ok() const { return ok_; }
  int lastErrno() const { return errno_; }

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  bool ok_ = true;
  int errno_ = 0;
};

// Writes a block as it was, less any old solution comment; a solved deal gets
// the canonical deal text where its own differs, the solver's
// [DoubleDummyTricks] in place of the first old one (or at the end), and the
// solution comment.
void WriteBlock(SolveWriter& out, const QueuedBlock& q, const SolveDeal* deal,
                const DdTrickTable* tricks) {
  const PbnBlock& b = q.block;
  if (!deal) {  // a block of nothing but old solution lines leaves no trace
    int kept = 0;
    for (int i = 0; i < b.lineCount(); ++i) kept += !IsSolutionComment(b, i);
    if (kept == 0) return;
  }
  char tag[96];
  for (int i = 0; i < b.lineCount(); ++i) {
    if (IsSolutionComment(b, i)) continue;
    if (deal && i == q.dealLine) {
      char text[kDealTagTextSize];
      FormatDealTag(*deal, text);
      PbnTag t;
      ParseTagLine(b.Line(i), &t);
      if (t.value != std::string_view(text, kDealTagTextSize)) {
        int n = std::snprintf(tag, sizeof tag, "[Deal \"%.*s\"]", kDealTagTextSize, text);
        out.Line(std::string_view(tag, size_t(n)));
        continue;
      }
    } else if (deal && i != q.ddTricksLine && !b.lines[i].inCommentary) {
      PbnTag t;
      if (ParseTagLine(b.Line(i), &t) && t.name == "DoubleDummyTricks") continue;  // never two
    }
    if (deal && i == q.ddTricksLine) {
      char digits[kDdTricksTextSize];
      FormatDoubleDummyTricks(*deal, *tricks, digits);
      int n = std::snprintf(tag, sizeof tag, "[DoubleDummyTricks \"%.*s\"]", kDdTricksTextSize, digits);
      out.Line(std::string_view(tag, size_t(n)));
      continue;
    }
    out.Line(b.Line(i));
  }
  if (deal) {
    if (q.ddTricksLine < 0) {
      char digits[kDdTricksTextSize];
      FormatDoubleDummyTricks(*deal, *tricks, digits);
      int n = std::snprintf(tag, sizeof tag, "[DoubleDummyTricks \"%.*s\"]", kDdTricksTextSize, digits);
      out.Line(std::string_view(tag, size_t(n)));
    }
    char digits[kTrickDigitCount];
    EncodeTrickDigits(*tricks, digits);
    out.Raw(kSolutionPrefix);
    out.Line(std::string_view(digits, kTrickDigitCount));
  }
  out.Line("");
}

class SolveRun {
 public:
  SolveRun(const SettingsSet& settings, const SolveOptions& options, RunControl& control,
           ReportBuffer& report)
      : settings_(settings), options_(options), control_(control), report_(report),
        solver_(options.threads),
        batchLimit_(options.batchDeals < 1 || options.batchDeals > kSolveBatchDeals
                        ? kSolveBatchDeals
                        : options.batchDeals) {}

  SolveRunResult Run();

 private:
  void FileFailure(const char* label, const std::string& path, int err);
  bool Process();  // false on a solver error
  bool Flush();
  void DealLine(const char* format, int64_t dealNumber, int64_t line, const char* what);
  void Summary();

  const SettingsSet& settings_;
  const SolveOptions& options_;
  RunControl& control_;
  ReportBuffer& report_;
  SolveRunResult result_;
  PbnBlockReader reader_;
  SolveWriter writer_;
  DdsSolver solver_;
  const int batchLimit_;

  std::vector<QueuedBlock> queue_;
  int queued_ = 0;
  SolveDeal deals_[kSolveBatchDeals];
  DdTrickTable tables_[kSolveBatchDeals];
  int batch_ = 0;
  std::vector<std::string> dealLines_;  // reported after the summary
  int droppedDealLines_ = 0;
  bool bomWritten_ = false;
  std::string solverError_;
  std::chrono::steady_clock::time_point t0_;
};

void SolveRun::FileFailure(const char* label, const std::string& path, int err) {
  report_.Line("%s", "");
  report_.Line("%s%s", label, FullPathName(path).c_str());
  // Only a missing input is "not found"; an output that cannot be made is an error.
  report_.Line("%s", err == ENOENT && std::string_view(label) == "Input file is " ? "File not found"
                                                                                  : "File error");
  result_.exitCode = 1;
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

bool SolveRun::Flush() {
  if (batch_ > 0) {
    int rc = solver_.Solve(deals_, batch_, tables_);
    if (rc != 0) {
      solverError_ = DdsErrorText(rc);
      return false;
    }
  }
  if (!bomWritten_ && reader_.hadByteOrderMark()) writer_.Raw("\xEF\xBB\xBF");
  bomWritten_ = true;
  for (int k = 0; k < queued_; ++k) {
    const QueuedBlock& q = queue_[k];
    if (q.slot < 0) {
      WriteBlock(writer_, q, nullptr, nullptr);
      continue;
    }
    const SolveDeal& deal = deals_[q.slot];
    const DdTrickTable& tricks = tables_[q.slot];
    if (q.ddTricksLine >= 0) {
      PbnTag t;
      ParseTagLine(q.block.Line(q.ddTricksLine), &t);
      if (!DoubleDummyTricksAgree(t.value, deal, tricks)) {
        ++result_.counts.disagreements;
        char solved[kDdTricksTextSize + 1] = {};
        FormatDoubleDummyTricks(deal, tricks, solved);
        std::string what = std::string(t.value.substr(0, 40)) + "\", solved \"" + solved;
        DealLine("Deal %" PRId64 " at line %" PRId64 ": DoubleDummyTricks \"%s\"", q.dealNumber,
                 q.block.firstLine + q.ddTricksLine, what.c_str());
      }
    }
    WriteBlock(writer_, q, &deal, &tricks);
  }
  result_.counts.solved += batch_;
  control_.found.store(result_.counts.solved, std::memory_order_relaxed);
  control_.counters.dealsFound.store(result_.counts.solved, std::memory_order_relaxed);
  queued_ = 0;
  batch_ = 0;
  return true;
}

bool SolveRun::Process() {
  const int64_t slice = options_.shard - 1, slices = options_.shardCount;
  int64_t dealIndex = 0;
  bool firstBlock = true;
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
    for (int i = 0; i < b.lineCount(); ++i) {
      PbnTag t;
      if (b.lines[i].inCommentary || !ParseTagLine(b.Line(i), &t)) continue;
      if (t.name == "Deal" && q.dealLine < 0) {
        q.dealLine = i;
        dealValue = t.value;
      } else if (t.name == "DoubleDummyTricks" && q.ddTricksLine < 0) {
        q.ddTricksLine = i;
      }
    }
    bool wasFirst = firstBlock;
    firstBlock = false;
    if (q.dealLine < 0) {  // no deal: copied wherever it stands
      ++queued_;
      continue;
    }
    int64_t number = ++dealIndex;
    q.dealNumber = number;
    bool keep = false;
    if ((number - 1) % slices == slice) {
      ++result_.counts.dealsRead;
      control_.progressDone.store(result_.counts.dealsRead, std::memory_order_relaxed);
      SolveDeal& deal = deals_[batch_];
      switch (ParseDealTag(dealValue, &deal)) {
        case DealTagStatus::kOk:
          q.slot = batch_++;
          keep = true;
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
    if (!keep && wasFirst) {
      // The file's opening comment lines ("% PBN 2.1" ...) stay even when the
      // first deal is not written.
      int n = 0;
      while (n < b.lineCount() && !b.lines[n].inCommentary && b.Line(n).substr(0, 1) == "%" &&
             !IsSolutionComment(b, n))
        ++n;
      if (n > 0) {
        q.block.lines.resize(size_t(n));
        q.dealLine = -1;
        ++queued_;
        continue;
      }
    }
    if (!keep) continue;
    ++queued_;
    if (batch_ == batchLimit_ && !Flush()) return false;
  }
  // After a stop too: the deals taken so far are solved and written.
  return Flush();
}

void SolveRun::Summary() {
  const SolveCounts& c = result_.counts;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
  report_.Line("Input file is %s", FullPathName(options_.inputPath).c_str());
  report_.Line("Output file is %s", FullPathName(options_.outputPath).c_str());
  if (options_.shardCount > 1) report_.Line("Shard %d of %d", options_.shard, options_.shardCount);
  report_.Line("Number of deals read is     %" PRId64 "  ", c.dealsRead);
  report_.Line("Number of deals skipped, hands missing, is     %" PRId64 "  ", c.handsMissing);
  report_.Line("Number of deals skipped, bad Deal tag, is     %" PRId64 "  ", c.badDeals);
  report_.Line("Number of deals solved is     %" PRId64 "  ", c.solved);
  report_.Line("Number of disagreements with DoubleDummyTricks is     %" PRId64 "  ", c.disagreements);
  report_.Line("total time is    %ld seconds ", long(NowSeconds() - control_.startTime.load()));
  report_.Line("Deals solved per second is     %.2f  ", seconds > 0 ? double(c.solved) / seconds : 0.0);
  report_.Line("Solver threads used is     %d  ", solver_.threadsUsed());
  if (result_.stopped) report_.Line("Stopped: the output holds the deals solved so far");
  for (const std::string& line : dealLines_) report_.Line("%s", line.c_str());
  if (droppedDealLines_ > 0)
    report_.Line("and %d more deals skipped or disagreeing, not listed", droppedDealLines_);
}

SolveRunResult SolveRun::Run() {
  report_.Clear();
  t0_ = std::chrono::steady_clock::now();
  control_.startTime.store(NowSeconds(), std::memory_order_relaxed);
  control_.progressDone.store(0, std::memory_order_relaxed);
  control_.progressTotal.store(0, std::memory_order_relaxed);
  control_.found.store(0, std::memory_order_relaxed);
  control_.counters.Zero();
  result_.reportPath = settings_.run.outputBaseName + ".txt";

  bool inputOpen = reader_.Open(options_.inputPath);
  if (!inputOpen) {
    FileFailure("Input file is ", options_.inputPath, reader_.lastErrno());
  } else if (SameFile(options_.inputPath, options_.outputPath)) {
    // Creating the output would empty the input before it is read.
    FileFailure("Output file is ", options_.outputPath, 0);
    report_.Line("Output file is the input file");
  } else if (!writer_.Create(options_.outputPath)) {
    FileFailure("Output file is ", options_.outputPath, writer_.lastErrno());
  } else {
    result_.outputCreated = true;
    int64_t deals = CountDealTags(options_.inputPath);
    if (deals > 0) {
      int64_t n = options_.shardCount, k = options_.shard - 1;
      control_.progressTotal.store(deals / n + (k < deals % n ? 1 : 0), std::memory_order_relaxed);
    }
    bool solverOk = Process();
    bool written = writer_.Close() && writer_.ok();
    Summary();
    if (!solverOk) {
      report_.Line("%s", "");
      report_.Line("Solver error: %s", solverError_.c_str());
      result_.exitCode = 1;
    }
    if (reader_.readError()) FileFailure("Input file is ", options_.inputPath, 0);
    if (!written) FileFailure("Output file is ", options_.outputPath, 0);
  }
  result_.reportSaved = report_.SaveToTextFile(result_.reportPath);
  if (!result_.reportSaved) result_.exitCode = 1;
  return result_;
}

}  // namespace

SolveRunResult RunSolve(const SettingsSet& settings, const SolveOptions& options,
                        RunControl& control, ReportBuffer& report) {
  // The batch tables are large; keep them off the worker's stack.
  auto run = std::make_unique<SolveRun>(settings, options, control, report);
  return run->Run();
}

}  // namespace tosk
