#include "dd/dd_input.h"
#include "run/paths.h"

#include <cinttypes>

#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"

namespace tosk {

namespace {

constexpr size_t kRawBatch = 1024;  // records moved from a reader per call

}  // namespace

std::string DdInputPath(const DdSettings& settings, int slot, bool textInput) {
  if (settings.inputSelected[size_t(slot)] != 1) return {};
  return settings.inputFile[size_t(slot)] + (textInput ? ".PDD" : ".PBB");
}

DdInput::DdInput(bool textInput)
    : textInput_(textInput), recordSize_(textInput ? kPddRecordSize : kPbbRecordSize) {}

bool DdInput::Open(const DdSettings& settings, ReportBuffer& report) {
  const char* kind = textInput_ ? "pdd" : "pbb";
  for (int i = 0; i < kInputSlots; ++i) {
    DdInputSlot& slot = slots_[i];
    slot = DdInputSlot{};
    slot.path = DdInputPath(settings, i, textInput_);
    if (slot.path.empty()) continue;
    slot.selected = true;
    slot.fullPath = FullPathName(slot.path);
    readers_[i] = std::make_unique<RecordReader>(recordSize_);
    if (!readers_[i]->Open(slot.path)) {
      openFailure_ = Status::IOError(slot.path, readers_[i]->lastErrno());
      WriteFileErrorLines(report, "Input " + std::string(kind) + " file " + std::to_string(i + 1) + " is ",
                          openFailure_);
      for (auto& r : readers_) r.reset();
      return false;
    }
    slot.length = readers_[i]->fileLength();
    slot.count = readers_[i]->recordCount();
    total_ += slot.count;
  }
  raw_.reset(new uint8_t[kRawBatch * size_t(recordSize_)]);
  return true;
}

size_t DdInput::ReadDeals(DdDealRecord* out, size_t maxRecords) {
  size_t done = 0;
  while (done < maxRecords && current_ < kInputSlots) {
    RecordReader* reader = readers_[current_].get();
    if (!reader) {
      ++current_;
      continue;
    }
    const size_t want = std::min(kRawBatch, maxRecords - done);
    const size_t got = reader->Read(raw_.get(), want);
    if (got == 0) {
      readers_[current_].reset();  // this file is done: on to the next slot
      ++current_;
      continue;
    }
    for (size_t k = 0; k < got; ++k) {
      if (DecodeDealRecord(raw_.get() + k * size_t(recordSize_), textInput_, out[done]) == RecordStatus::kOk)
        ++done;
      else
        ++malformed_;
    }
  }
  return done;
}

void DdInput::WriteInputLines(ReportBuffer& report) const {
  const char* kind = textInput_ ? "pdd" : "pbb";
  for (int i = 0; i < kInputSlots; ++i) {
    const DdInputSlot& slot = slots_[i];
    if (!slot.selected) continue;
    report.Append("Input %s file %d is ", kind, i + 1);
    report.AppendText(slot.fullPath);
    report.AddLine();
    report.Line("Input %s file %d is %" PRIu64 " bytes long.  # of hands is %" PRIu64 " .", kind, i + 1,
                slot.length, slot.count);
  }
  if (malformed_ != 0) report.Line("Number of malformed records skipped is     %ld  ", long(malformed_));
  for (const std::string& note : PartialRecordNotes()) report.Line("%s", note.c_str());
}

std::vector<std::string> DdInput::PartialRecordNotes() const {
  std::vector<std::string> notes;
  for (const DdInputSlot& slot : slots_) {
    const uint64_t tail = slot.selected ? slot.length % uint64_t(recordSize_) : 0;
    if (tail != 0)
      notes.push_back(slot.fullPath + ": " + NotWholeRecords(slot.length, recordSize_) + ": the last " +
                      std::to_string(tail) + (tail == 1 ? " byte ignored" : " bytes ignored"));
  }
  return notes;
}

}  // namespace tosk
