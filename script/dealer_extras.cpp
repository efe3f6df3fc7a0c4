/*
 * Sets up and closes out the optional parts of a script run. PrepareExtras, called before dealing,
 * either loads a solved-deal library into the shared ExtrasState and points the run options at it,
 * or installs a factory for solver-backed trick sources; with a report base it checks both output
 * files and hooks every produced deal into the statistics accumulators. The callbacks and the
 * library pointer handed to RunOptions refer into the state owned by Extras, so Extras must
 * outlive the run. FinishExtras, after the run, writes the text report, the PBN file and the JSON
 * summary from that state, collecting each failure as a string.
 */
#include "script/dealer_extras.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "hand/deal.h"
#include "dealfiles/gdd_record.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/record_file.h"
#include "dealfiles/zrd_record.h"
#include "report/accumulator.h"
#include "report/deal_cards.h"
#include "report/deal_counts.h"
#include "report/pbn_writer.h"
#include "report/run_files.h"
#include "run/atomic_file.h"
#include "run/report_buffer.h"
#include "run/run_result.h"
#include "script/printer.h"
#include "solve/dds.h"
#include "solve/deal_text.h"

namespace tosk::script {

// Everything kept between PrepareExtras and FinishExtras, owned through Extras::state.
struct ExtrasState {
  std::string scriptName;
  // --report: every produced deal counted as the statistics run counts a found
  // deal, and kept for the deal file.
  std::string reportBase;
  // Indexed in Seat order, as CountProduced fills them.
  StatsAccumulator seat[kSeats];
  StatsAccumulator northSouth, eastWest;
  // Grows only up to kReportPbnDeals; later deals are still counted but not stored.
  std::vector<DealCards> deals;
  EvalSettings eval;
  std::vector<LibraryDeal> library;  // -l
};

namespace {

// The deal file of --report holds the first this many produced deals (3.2 MB of
// them in memory); the report counts every one.
constexpr size_t kReportPbnDeals = 100000;

// Turns one produced deal from compass-indexed 64-bit masks into a Deal in seat order, counts it
// into every accumulator and keeps its cards while fewer than kReportPbnDeals are stored.
void CountProduced(ExtrasState& state, const DealMasks& masks) {
  Deal deal;
  DealCards cards;
  for (int seat = 0; seat < kSeats; ++seat) {
    Hand& hand = deal.seat[seat];
    ResetHand(hand, false);
    hand.cardCount = kRanks;
    for (int suit = 0; suit < kSuits; ++suit) {
      // DealMasks is indexed by compass and Deal by seat, hence CompassOf; suit s sits in bits
      // 16s..16s+12, so for suit 2 the shift is 32 and 0x1FFF keeps the thirteen rank bits.
      hand.suitMask[suit] = uint16_t(masks.hand[CompassOf(Seat(seat))] >> (16 * suit) & 0x1FFF);
      cards.mask[seat][suit] = hand.suitMask[suit];
    }
  }
  ResetHand(deal.northSouth, false);
  ResetHand(deal.eastWest, false);
  CountDeal(DealAccumulators{state.seat, &state.northSouth, &state.eastWest}, deal, state.eval);
  if (state.deals.size() < kReportPbnDeals) state.deals.push_back(cards);
}

// Tricks from the DDS library: a deal's whole table in one call, kept until the
// next deal, so that each deal and strain is solved once however often asked.
class DdsTricks : public TrickSource {
 public:
  DdsTricks() : solver_(1) {}
  // Solves the whole table the first time a deal is seen and answers every later call on the same
  // deal from table_; returns -1 when the solver fails, which Evaluator::Tricks counts as a
  // failure and reads as 0.
  int Tricks(const DealMasks& deal, Compass declarer, Strain strain) override {
    if (!valid_ || !SameDeal(deal)) {
      last_ = deal;
      // Cleared before solving, so a failed solve leaves no old table answering for the new last_;
      // the next call on that deal solves again.
      valid_ = false;
      SolveDeal d;
      d.firstSeat = kN;
      for (int seat = 0; seat < kCompasses; ++seat)
        for (int suit = 0; suit < kSuits; ++suit) d.hands.mask[seat][suit] = uint16_t(deal.hand[seat] >> (16 * suit) & 0x1FFF);
      // A nonzero result from Solve is a failure: -1 is returned and the cache stays invalid.
      if (solver_.Solve(&d, 1, &table_) != 0) return -1;
      deal_ = d;
      valid_ = true;
    }
    // Reads the declarer's count for this strain out of the full table, the strain converted to
    // the solver's denomination.
    return DeclarerTricks(deal_, table_, declarer, DenominationOf(strain));
  }

 private:
  // All four compass masks must match for the cached table to apply.
  bool SameDeal(const DealMasks& deal) const {
    for (int seat = 0; seat < kCompasses; ++seat)
      if (deal.hand[seat] != last_.hand[seat]) return false;
    return true;
  }
  DdsSolver solver_;
  DealMasks last_{};
  SolveDeal deal_{};
  DdTrickTable table_{};
  bool valid_ = false;
};

// Goes through unsigned char so bytes above 127 never reach tolower as negative values.
std::string Lower(std::string text) {
  for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Reads the solved deals of a .PBB, .PDD or .ZRD file, or of GIB's library text
// (any other name, LF or CR LF line ends), from record `start` on, at most
// `limit` of them. "" or what went wrong, naming the file.
std::string ReadLibrary(const std::string& path, int64_t start, int64_t limit, std::vector<LibraryDeal>& out) {
  // Only the case-folded last four characters pick the format: "deals.PBB" and "deals.pbb" both
  // read as .pbb.
  const std::string name = Lower(path);
  auto endsWith = [&](const char* ext) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ext) == 0; };
  // 0 means no known extension, which sends the file down the GIB text path below.
  int size = endsWith(".pbb") ? kPbbRecordSize : endsWith(".pdd") ? kPddRecordSize : endsWith(".zrd") ? kZrdRecordSize : 0;
  bool gib = false, crLf = false;
  // The first record plus one byte is probed for CR LF line ends; with them each record is one
  // byte longer to hold the extra CR.
  if (!size) {
    BinaryFile probe;
    if (!probe.Open(path, BinaryFile::Mode::kRead)) return path + ": " + ErrorText(probe.lastErrno());
    char start[kGddRecordSize + 1];
    const size_t n = probe.Read(start, sizeof start);
    gib = true;
    crLf = GddHasCrLf(start, n);
    size = crLf ? kGddRecordSize + 1 : kGddRecordSize;
  }
  RecordReader reader(size);
  if (!reader.Open(path)) return path + ": " + ErrorText(reader.lastErrno());
  // A start at or past the record count is refused with the count in the message; a file of 500
  // deals with -l 500 fails here.
  if (uint64_t(start) >= reader.recordCount())
    return path + ": holds " + std::to_string(reader.recordCount()) + " deals; -l " + std::to_string(start) + " starts past them";
  int64_t index = 0;
  // Records before start are read and skipped; reading stops at limit deals in out or at the end
  // of the file.
  while (const uint8_t* record = reader.Next()) {
    if (index++ < start) continue;
    // The limit is checked after the skip, so with start 10 and limit 3 the records 10, 11 and 12
    // are kept and record 13 ends the loop.
    if (int64_t(out.size()) >= limit) break;
    tosk::DealMasks masks;
    DdTrickTable table;
    RecordStatus status;
    // CR LF GIB records and .ZRD records are first converted to the .PDD and .PBB layouts and
    // decoded from those; the others decode directly.
    if (gib && crLf) {
      PddRecord pdd;
      status = GddCrLfToPdd(*reinterpret_cast<const GddCrLfRecord*>(record), &pdd);
      if (status == RecordStatus::kOk) status = DecodePdd(pdd, &masks, &table);
    } else if (gib) {
      status = DecodeGdd(*reinterpret_cast<const GddRecord*>(record), &masks, &table);
    } else if (size == kPbbRecordSize) {
      status = DecodePbb(*reinterpret_cast<const PbbRecord*>(record), &masks, &table);
    } else if (size == kPddRecordSize) {
      status = DecodePdd(*reinterpret_cast<const PddRecord*>(record), &masks, &table);
    } else {
      PbbRecord pbb;
      status = ZrdToPbb(*reinterpret_cast<const ZrdRecord*>(record), &pbb);
      if (status == RecordStatus::kOk) status = DecodePbb(pbb, &masks, &table);
    }
    // index was already advanced, so index - 1 is the failing record's number counted from 0.
    if (status != RecordStatus::kOk) return path + ": deal " + std::to_string(index - 1) + " is not a valid solved deal";
    // Each library deal holds its hands as compass-indexed 64-bit masks and a trick count for
    // every seat and strain, taken from the file's table so the run needs no solver.
    LibraryDeal d{};
    SolveDeal solved;
    solved.firstSeat = kN;
    solved.hands = masks;
    for (int seat = 0; seat < kCompasses; ++seat) {
      for (int suit = 0; suit < kSuits; ++suit) d.deal.hand[seat] |= uint64_t(masks.mask[seat][suit]) << (16 * suit);
      for (int strain = 0; strain < kStrains; ++strain)
        d.tricks[seat][strain] = uint8_t(DeclarerTricks(solved, table, Compass(seat), DenominationOf(Strain(strain))));
    }
    out.push_back(d);
  }
  return "";
}

}  // namespace

// Defined here, where ExtrasState is complete, so the unique_ptr can destroy it.
Extras::Extras() = default;
Extras::~Extras() = default;

// Returns false with problem set when the run must not start; usageError marks a command-line
// mistake. A library takes precedence: with -l the solver is not loaded even when the script asks
// for tricks.
bool PrepareExtras(const Script& script, const std::string& scriptName, int64_t libraryStart,
                   const std::string& libraryPath, const std::string& reportBase, RunOptions& options,
                   Extras& extras, std::string& problem) {
  // Created whatever the options, so FinishExtras can always dereference it.
  extras.state = std::make_unique<ExtrasState>();
  extras.state->scriptName = scriptName;
  (void)libraryPath;
  // A negative start means no -l was given.
  if (libraryStart >= 0) {
    // Library deals supply all 52 cards, so any predeal is a command-line error, not a file error.
    if (script.predeal.Any()) {
      extras.usageError = true;
      problem = scriptName + ": -l reads whole deals: the script may not predeal";
      return false;
    }
    // A count from the command line, when given, overrides the script's generate as the number of
    // library deals read.
    const int64_t limit = options.generate >= 0 ? options.generate : script.generate;
    problem = ReadLibrary(libraryPath, libraryStart, limit, extras.state->library);
    if (!problem.empty()) return false;
    options.library = &extras.state->library;
  } else if (script.usesTricks) {
    // Only a script that asks for tricks loads the solver.
    if (const Status loaded = LoadDds(); !loaded.ok()) {
      problem = scriptName + ": tricks() needs the DDS library: " + loaded.reason();
      return false;
    }
    // Each call makes a fresh DdsTricks with its own solver and cache.
    options.makeTrickSource = [] { return std::make_unique<DdsTricks>(); };
  }
  if (!reportBase.empty()) {
    // Both files checked before a deal is dealt.
    for (const std::string& path : {reportBase + ".txt", reportBase + ".PBN"}) {
      if (const Status creatable = CheckCanReplace(path); !creatable.ok()) {
        problem = creatable.ToString();
        return false;
      }
    }
    ExtrasState& state = *extras.state;
    state.reportBase = reportBase;
    for (StatsAccumulator& a : state.seat) ResetAccumulator(a);
    ResetAccumulator(state.northSouth);
    ResetAccumulator(state.eastWest);
    // Captures the state by reference and runs for each produced deal.
    options.onProduced = [&state](const DealMasks& deal) { CountProduced(state, deal); };
  }
  return true;
}

// An ordered JSON object keeps keys in insertion order; it is dumped with two-space indentation
// and a final newline. Actions other than averages and frequencies add nothing.
std::string RunJson(const Script& script, const RunOptions& options, const RunSummary& summary) {
  nlohmann::ordered_json doc;
  doc["script"] = script.fileName;
  doc["seed"] = options.seed;
  doc["generated"] = summary.generated;
  doc["produced"] = summary.produced;
  // Present only when some division by zero recorded a line.
  if (summary.divisionByZeroLine) doc["divisionByZeroLine"] = summary.divisionByZeroLine;
  nlohmann::ordered_json averages = nlohmann::ordered_json::array();
  nlohmann::ordered_json frequencies = nlohmann::ordered_json::array();
  for (size_t i = 0; i < script.actions.size(); ++i) {
    const Action& a = script.actions[i];
    // summary.actions runs parallel to script.actions, entry for entry.
    const ActionFigures& f = summary.actions[i];
    if (a.kind == ActionKind::kAverage) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["count"] = f.count;
      e["sum"] = f.sum;
      // An average over no deals is written as 0.0 instead of dividing by zero.
      e["average"] = f.count ? double(f.sum) / double(f.count) : 0.0;
      averages.push_back(e);
    } else if (a.kind == ActionKind::kFrequency) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["low"] = a.low;
      e["high"] = a.high;
      // The first and last counts are the below-low and above-high buckets; the entries between
      // them become "counts".
      e["belowLow"] = f.counts.front();
      e["aboveHigh"] = f.counts.back();
      e["counts"] = std::vector<int64_t>(f.counts.begin() + 1, f.counts.end() - 1);
      frequencies.push_back(e);
    } else if (a.kind == ActionKind::kFrequency2) {
      nlohmann::ordered_json e;
      e["label"] = a.label;
      e["low"] = a.low;
      e["high"] = a.high;
      e["low2"] = a.low2;
      e["high2"] = a.high2;
      // Rows Low, low .. high, High; in each the columns Low, low2 .. high2, High.
      const size_t columns = size_t(a.high2 - a.low2) + 3;
      nlohmann::ordered_json rows = nlohmann::ordered_json::array();
      for (size_t r = 0; r * columns < f.counts.size(); ++r)
        rows.push_back(std::vector<int64_t>(f.counts.begin() + long(r * columns), f.counts.begin() + long((r + 1) * columns)));
      e["counts"] = rows;
      frequencies.push_back(e);
    }
  }
  doc["averages"] = averages;
  doc["frequencies"] = frequencies;
  return doc.dump(2) + "\n";
}

// Writes the report only when --report gave a base and the JSON only when a path is given; a
// failure in one does not stop the other.
void FinishExtras(const Script& script, const RunOptions& options, const RunSummary& summary,
                  const std::string& jsonPath, Extras& extras, std::vector<std::string>& failures) {
  ExtrasState& state = *extras.state;
  if (!state.reportBase.empty()) {
    // The report is built in memory: header with seed and counts, then the North-South and
    // East-West partnership statistics, then each seat's.
    ReportBuffer report;
    report.Line("Report of the deals produced by %s (seed %llu)", script.fileName.c_str(),
                static_cast<unsigned long long>(options.seed));
    report.Line("deals generated %lld , deals produced %lld ", static_cast<long long>(summary.generated),
                static_cast<long long>(summary.produced));
    report.Line("**************** Combine North and South hand statistic ****************");
    WritePartnershipStatistics(report, state.northSouth);
    report.AddLine();
    report.Line("**************** Combine East and West hand statistic ****************");
    WritePartnershipStatistics(report, state.eastWest);
    report.AddLine();
    report.AddLine();
    WriteSeatStatistics(report, state.seat, /*blankAfterEach=*/true);
    RunResult files;
    PbnWriter pbn;
    const std::string pbnPath = state.reportBase + ".PBN", reportPath = state.reportBase + ".txt";
    const std::string date = TodayPbnDate();
    // When the PBN file cannot be opened PbnNotCreated takes the report instead; otherwise
    // FinishRunFiles writes the stored deals with today's date. Either way errors collect in
    // files.fileErrors.
    if (!pbn.Open(pbnPath)) PbnNotCreated(pbn, report, reportPath, pbnPath, files);
    else FinishRunFiles(pbn, state.deals, state.deals.size(), date.c_str(), report, reportPath, pbnPath, files);
    for (const Status& e : files.fileErrors) failures.push_back(e.ToString());
  }
  if (!jsonPath.empty()) {
    if (const Status written = WriteFileAtomically(jsonPath, RunJson(script, options, summary)); !written.ok())
      failures.push_back(written.ToString());
  }
}

}  // namespace tosk::script
