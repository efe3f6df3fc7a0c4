// Picks solved deals out of a PBN file: a byte scanner, not a parser of PBN lines.
// A deal tag `[Deal "X:` (X one of N, S, E, W) followed by 67 hand characters
// opens a candidate; `[Event ` closes it without a record (no solution); a
// `%%!R ` comment followed by 20 trick digits completes it. The hand part and the
// digits are checked: a bad one is counted as malformed, skipped, and not
// consumed, so it cannot swallow the next tag. A new deal tag met while a deal
// waits for its solution replaces the waiting deal.
//
// The scanner works on a window of bytes supplied piece by piece: Scan returns how
// many bytes it has consumed, and the caller keeps the rest in front of the next
// piece. It holds back at most kPbnLookahead bytes, so a buffer of any size above
// that makes progress. Splitting the input differently gives the same records.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dealfiles/deal_masks.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/record_status.h"
#include "dealfiles/trick_table.h"

namespace tosk {

// The most bytes a single decision needs: `[Deal "`, seat letter, colon, 67 hands.
constexpr size_t kPbnLookahead = 7 + 2 + kHandTextSize;

class PbnDealSink {
 public:
  virtual ~PbnDealSink() = default;
  // A complete record: the 67 hand characters as they stand, "!", the 20 digits,
  // a line feed; with its decoded hands and tricks.
  virtual void OnDeal(const PddRecord& record, const DealMasks& deal, const DdTrickTable& tricks) = 0;
  // A deal skipped: offset of its deal tag (or of its solution comment) in the
  // whole input, and what was wrong.
  virtual void OnMalformed(uint64_t offset, RecordStatus status) {}
};

class PbnScanner {
 public:
  explicit PbnScanner(PbnDealSink& sink) : sink_(sink) {}

  // Scans data[0, size); atEnd says that no more bytes follow. Returns the bytes
  // consumed (all of them when atEnd).
  size_t Scan(const uint8_t* data, size_t size, bool atEnd);

  uint64_t recordCount() const { return records_; }
  uint64_t malformedCount() const { return malformed_; }
  uint64_t bytesConsumed() const { return consumed_; }

 private:
  enum class State { kSeekingDeal, kAwaitingSolution };

  void Malformed(size_t at, RecordStatus status);

  PbnDealSink& sink_;
  State state_ = State::kSeekingDeal;
  PddRecord pending_{};
  DealMasks pendingDeal_{};
  uint64_t records_ = 0;
  uint64_t malformed_ = 0;
  uint64_t consumed_ = 0;  // bytes of the whole input before the current window
};

}  // namespace tosk
