// The input of a double-dummy run: up to four deal files read one after the
// other in slot order, decoded and checked record by record.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "settings/dd_settings.h"
#include "dealfiles/deal_record.h"
#include "dealfiles/record_file.h"
#include "run/report_buffer.h"

namespace tosk {

constexpr int kInputSlots = 4;

struct DdInputSlot {
  bool selected = false;
  std::string path;      // base name and extension, as opened
  std::string fullPath;  // for the report
  uint64_t length = 0;   // bytes
  uint64_t count = 0;    // whole records; a trailing partial record is not one
};

class DdInput {
 public:
  // textInput: ".PDD" (89-byte records), otherwise ".PBB" (42-byte records).
  explicit DdInput(bool textInput);

  // Opens the selected slots in slot order. On a failure writes the failure lines
  // to report ("", "Input pdd file N is <path>", "File error"), closes what was
  // opened and returns false.
  bool Open(const DdSettings& settings, ReportBuffer& report);

  // Decodes the next valid records, in slot order, into out (at most maxRecords);
  // malformed records are skipped and counted. Returns the number decoded; 0 when
  // the input is exhausted. Claims, reads and decodes as below, on the calling
  // thread, one thread at a time.
  size_t ReadDeals(DdDealRecord* out, size_t maxRecords);

  // Reading on several threads: ClaimRecords, called by one thread at a time,
  // takes the next records in slot order (at most maxRecords) without reading
  // them; ReadClaimed copies them into raw as they lie in the files and returns
  // how many it read, DecodeRecords decodes n of them into out, skips and counts
  // the malformed ones and returns the number decoded. Both run on any thread at
  // the same time as the others.
  struct RecordRange {
    int slot;
    uint64_t first;
    size_t count;
  };
  struct RecordClaim {
    std::array<RecordRange, kInputSlots> ranges;
    int parts = 0;
    size_t records = 0;
  };
  RecordClaim ClaimRecords(size_t maxRecords);
  size_t ReadClaimed(const RecordClaim& claim, uint8_t* raw);
  size_t DecodeRecords(const uint8_t* raw, size_t n, DdDealRecord* out);
  // The first input that could not be read to its end, and why (ok when none).
  Status readFailure() const;
  // After a read failure: an empty line, "Input pbb file N is <path>", "File
  // error" and the reason.
  void WriteReadFailureLines(ReportBuffer& report) const;
  int recordSize() const { return recordSize_; }

  uint64_t totalRecords() const { return total_; }
  uint64_t malformedRecords() const { return malformed_.load(std::memory_order_relaxed); }
  // The inputs that end in a partial record, which is not read: "PATH: N bytes,
  // not a whole number of S-byte records: the last T bytes ignored"; then those
  // that got shorter while the run read them: "PATH: shorter than when the run
  // began: M of its N records read".
  std::vector<std::string> InputNotes() const;
  // After Open failed: the file it could not open and why.
  const Status& openFailure() const { return openFailure_; }
  const DdInputSlot& slot(int i) const { return slots_[i]; }
  bool textInput() const { return textInput_; }

  // The input lines of the report (each selected slot: its path, its length and
  // record count), then the malformed-record line when any was skipped.
  void WriteInputLines(ReportBuffer& report) const;

 private:
  void NoteReadFailure(int slot, int error);
  void NoteEarlyEnd(int slot, uint64_t records);
  std::string InputLabel(int slot) const;  // "Input pbb file N is "

  bool textInput_;
  int recordSize_;
  std::array<DdInputSlot, kInputSlots> slots_;
  std::array<std::unique_ptr<RecordReader>, kInputSlots> readers_;
  uint64_t total_ = 0;
  std::atomic<uint64_t> malformed_{0};
  Status openFailure_;
  std::array<uint64_t, kInputSlots> claimed_{};  // records of each slot claimed so far
  mutable std::mutex failureMutex_;
  Status readFailure_;
  int readFailureSlot_ = 0;
  std::array<uint64_t, kInputSlots> endedAt_ = {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX};  // records there
  std::unique_ptr<uint8_t[]> raw_;
};

// The file slot i of settings reads: its base name with ".PDD" (textInput) or
// ".PBB"; empty when the slot is not selected.
std::string DdInputPath(const DdSettings& settings, int slot, bool textInput);

}  // namespace tosk
