/*
 * Opens up to four deal files and hands out their records in slot order. Open sizes each selected
 * slot and sums the record counts; ClaimRecords advances a per-slot cursor to reserve ranges;
 * ReadClaimed copies those ranges by record index into a caller's buffer; DecodeRecords turns raw
 * bytes into DdDealRecord values and drops malformed ones. ReadDeals chains the three on one
 * thread through the shared raw_ buffer. Read failures and early file ends are kept under
 * failureMutex_, so reading threads can record them and the report can later print them.
 */
#include "dd/dd_input.h"
#include "run/paths.h"

#include <algorithm>
#include <cinttypes>

#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"

namespace tosk {

namespace {

// Also sets the size of raw_, so ReadDeals never claims more records at once than the buffer
// holds.
constexpr size_t kRawBatch = 1024;  // records moved from a reader per call

}  // namespace

std::string DdInputPath(const DdSettings& settings, int slot, bool textInput) {
  // Any value other than 1 counts as unselected; Open skips a slot whose path comes back empty.
  if (settings.inputSelected[size_t(slot)] != 1) return {};
  return settings.inputFile[size_t(slot)] + (textInput ? ".PDD" : ".PBB");
}

DdInput::DdInput(bool textInput)
    : textInput_(textInput), recordSize_(textInput ? kPddRecordSize : kPbbRecordSize) {}

std::string DdInput::InputLabel(int slot) const {
  return std::string("Input ") + (textInput_ ? "pdd" : "pbb") + " file " + std::to_string(slot + 1) + " is ";
}

bool DdInput::Open(const DdSettings& settings, ReportBuffer& report) {
  for (int i = 0; i < kInputSlots; ++i) {
    DdInputSlot& slot = slots_[i];
    // Unselected slots stay at their defaults, so WriteInputLines and InputNotes pass over them.
    slot = DdInputSlot{};
    slot.path = DdInputPath(settings, i, textInput_);
    if (slot.path.empty()) continue;
    slot.selected = true;
    slot.fullPath = FullPathName(slot.path);
    // Records are read at their index (ReadAt), never through the reader's buffer.
    readers_[i] = std::make_unique<RecordReader>(recordSize_, 0);
    if (!readers_[i]->Open(slot.path)) {
      openFailure_ = Status::IOError(slot.path, readers_[i]->lastErrno());
      WriteFileErrorLines(report, InputLabel(i), openFailure_);
      // Readers opened before the failing one are dropped as well; ClaimRecords skips any slot
      // without a reader.
      for (auto& r : readers_) r.reset();
      return false;
    }
    slot.length = readers_[i]->fileLength();
    slot.count = readers_[i]->recordCount();
    // Counts only whole records; for example, slots of 1000 and 500 records give a total of 1500.
    total_ += slot.count;
  }
  // Sized for one batch of records: 1024 × 42 = 43008 bytes for .PBB input.
  raw_.reset(new uint8_t[kRawBatch * size_t(recordSize_)]);
  return true;
}

size_t DdInput::ReadDeals(DdDealRecord* out, size_t maxRecords) {
  size_t done = 0;
  while (done < maxRecords) {
    // The loop counts decoded records, not claimed ones, so malformed records make it claim again
    // until the request is filled or a claim comes back empty. For example, a request for 3000 is
    // claimed as 1024, 1024 and 952.
    const RecordClaim claim = ClaimRecords(std::min(kRawBatch, maxRecords - done));
    if (claim.records == 0) break;
    done += DecodeRecords(raw_.get(), ReadClaimed(claim, raw_.get()), out + done);
  }
  return done;
}

DdInput::RecordClaim DdInput::ClaimRecords(size_t maxRecords) {
  RecordClaim claim;
  // A claim takes from the first slot with records left and spills into later slots. For example,
  // with 10 records left in slot 0 and a request for 25, the claim holds 10 from slot 0 and 15
  // from slot 1. Each slot appears at most once per claim, so there are never more than
  // kInputSlots parts.
  for (int i = 0; i < kInputSlots && claim.records < maxRecords; ++i) {
    if (!readers_[i]) continue;
    const uint64_t left = slots_[i].count - claimed_[i];
    if (left == 0) continue;
    const size_t take = size_t(std::min<uint64_t>(left, maxRecords - claim.records));
    // Each range starts where the slot's cursor stood before this claim.
    claim.ranges[size_t(claim.parts++)] = RecordRange{i, claimed_[i], take};
    claimed_[i] += take;
    claim.records += take;
  }
  return claim;
}

size_t DdInput::ReadClaimed(const RecordClaim& claim, uint8_t* raw) {
  size_t done = 0;
  for (int k = 0; k < claim.parts; ++k) {
    const RecordRange& range = claim.ranges[size_t(k)];
    int error = 0;
    const size_t got =
        readers_[size_t(range.slot)]->ReadAt(range.first, raw + done * size_t(recordSize_), range.count, &error);
    done += got;
    // A read error takes precedence over a short read of the same range.
    if (error != 0)
      NoteReadFailure(range.slot, error);
    else if (got < range.count)  // the file got shorter: the records still there are read
      NoteEarlyEnd(range.slot, range.first + got);
  }
  return done;
}

void DdInput::NoteReadFailure(int slot, int error) {
  std::lock_guard<std::mutex> lock(failureMutex_);
  // Only the first failure is kept; failures that other threads report later are dropped.
  if (!readFailure_.ok()) return;
  readFailure_ = Status::IOError(slots_[size_t(slot)].path, error);
  readFailureSlot_ = slot;
}

void DdInput::NoteEarlyEnd(int slot, uint64_t records) {
  std::lock_guard<std::mutex> lock(failureMutex_);
  // endedAt_ starts at UINT64_MAX, so the min keeps the smallest record count any thread found for
  // the slot.
  endedAt_[size_t(slot)] = std::min(endedAt_[size_t(slot)], records);
}

void DdInput::WriteReadFailureLines(ReportBuffer& report) const {
  std::lock_guard<std::mutex> lock(failureMutex_);
  WriteFileErrorLines(report, InputLabel(readFailureSlot_), readFailure_, FileErrorForm::kWithReason);
}

Status DdInput::readFailure() const {
  std::lock_guard<std::mutex> lock(failureMutex_);
  return readFailure_;
}

size_t DdInput::DecodeRecords(const uint8_t* raw, size_t n, DdDealRecord* out) {
  size_t done = 0;
  // Writing to out[done] lets the next valid record overwrite a malformed one, so out stays dense;
  // each kOk result adds 1.
  for (size_t k = 0; k < n; ++k)
    done += DecodeDealRecord(raw + k * size_t(recordSize_), textInput_, out[done]) == RecordStatus::kOk;
  if (done != n) malformed_.fetch_add(n - done, std::memory_order_relaxed);
  return done;
}

void DdInput::WriteInputLines(ReportBuffer& report) const {
  for (int i = 0; i < kInputSlots; ++i) {
    const DdInputSlot& slot = slots_[i];
    if (!slot.selected) continue;
    report.AppendText(InputLabel(i));
    report.AppendText(slot.fullPath);
    report.AddLine();
    report.Line("%s%" PRIu64 " bytes long.  # of hands is %" PRIu64 " .", InputLabel(i).c_str(), slot.length,
                slot.count);
  }
  if (const uint64_t malformed = malformedRecords(); malformed != 0)
    report.Line("Number of malformed records skipped is     %ld  ", long(malformed));
  for (const std::string& note : InputNotes()) report.Line("%s", note.c_str());
}

std::vector<std::string> DdInput::InputNotes() const {
  std::vector<std::string> notes;
  for (const DdInputSlot& slot : slots_) {
    // For example, a 100-byte .PBB file holds 2 whole 42-byte records, which leaves a note that
    // the last 16 bytes are ignored.
    const uint64_t tail = slot.selected ? slot.length % uint64_t(recordSize_) : 0;
    if (tail != 0)
      notes.push_back(slot.fullPath + ": " + NotWholeRecords(slot.length, recordSize_) + ": the last " +
                      std::to_string(tail) + (tail == 1 ? " byte ignored" : " bytes ignored"));
  }
  std::lock_guard<std::mutex> lock(failureMutex_);
  for (int i = 0; i < kInputSlots; ++i)
    if (endedAt_[size_t(i)] < slots_[size_t(i)].count)
      notes.push_back(slots_[size_t(i)].fullPath + ": shorter than when the run began: " +
                      std::to_string(endedAt_[size_t(i)]) + " of its " + std::to_string(slots_[size_t(i)].count) +
                      " records read");
  return notes;
}

}  // namespace tosk
