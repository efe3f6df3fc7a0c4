// The stable sort of "Sort Merge 10m": records in ascending deal-key order, equal
// keys in input order. Any stable sort gives the same bytes. This one sorts 8-byte
// items (a summary of the first key words and the input position) instead of the
// records: it scatters them into buckets by the first key word, keeping input
// order inside each bucket, then sorts each bucket, small enough to stay in cache,
// by radix. The records are read in place (a mapped input file), never copied.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "dealfiles/malformed_records.h"

namespace tosk {

class KeyBucketSort {
 public:
  static constexpr size_t kBuckets = 8192;
  static constexpr int kPositionBits = 24;
  static constexpr uint64_t kMaxRecords = (uint64_t(1) << kPositionBits) - 1;

  // input: n <= kMaxRecords records of 42 bytes one after another, which must stay
  // in place until the sorted records have been taken. Each is checked (CheckPbb)
  // as it is read: a malformed one goes to malformed, numbered from 1, and is left
  // out of the sort. With parallel set, two threads take half of the input each.
  void Load(const uint8_t* input, uint64_t n, bool parallel, MalformedRecords& malformed);

  // Buckets [from, to) hold the sorted records from position RecordsBefore(from)
  // on; distinct ranges can be sorted and emitted on different threads.
  uint64_t RecordsBefore(size_t bucket) const { return start_[bucket]; }
  // The bucket where about half of the records lie before.
  size_t MiddleBucket() const;

  // Sorts the items of buckets [from, to).
  void SortBuckets(size_t from, size_t to);
  // Calls emit(record) for every record of buckets [from, to), once sorted, in order.
  template <class Emit>
  void ForEachSorted(size_t from, size_t to, Emit&& emit);

 private:
  static constexpr uint64_t kPositionMask = kMaxRecords;
  // Sorts a bucket's items in place.
  void SortBucket(uint64_t* items, uint32_t count, std::vector<uint64_t>& spare) const;

  struct FreeItems {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  const uint8_t* input_ = nullptr;
  std::unique_ptr<uint64_t[], FreeItems> items_;
  std::vector<uint64_t> start_;  // kBuckets + 1 offsets, in records
};

template <class Emit>
void KeyBucketSort::ForEachSorted(size_t from, size_t to, Emit&& emit) {
  constexpr size_t kRecord = 42;
  constexpr uint64_t kAhead = 16;  // records are gathered in random order: fetch ahead
  const uint64_t first = start_[from], last = start_[to];
  for (uint64_t i = first; i < last; ++i) {
    if (i + kAhead < last) {
      const uint8_t* ahead = input_ + size_t(items_[i + kAhead] & kPositionMask) * kRecord;
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + kRecord - 1);
    }
    emit(input_ + size_t(items_[i] & kPositionMask) * kRecord);
  }
}

}  // namespace tosk
