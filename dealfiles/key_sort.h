// The stable sort of "Sort Merge 10m": records in ascending deal-key order, equal
// keys in input order. Any stable sort gives the same bytes. This one sorts small
// items (the first key words and the input position) instead of the records:
// it scatters them into buckets by the first key word, keeping input order inside
// each bucket, then sorts each bucket, small enough to stay in cache, by radix.
// The records are read in place (a mapped input file), never copied into memory.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tosk {

class KeyBucketSort {
 public:
  static constexpr size_t kBuckets = 65536;

  // input: n records of 42 bytes one after another (n < 2^32), which must stay in
  // place until the sorted records have been taken. With parallel set, two
  // threads take half of the input each.
  void Load(const uint8_t* input, uint64_t n, bool parallel);

  // Buckets [from, to) hold the sorted records from position RecordsBefore(from)
  // on; distinct ranges can be sorted and emitted on different threads.
  uint64_t RecordsBefore(size_t bucket) const { return start_[bucket]; }
  // The bucket where about half of the records lie before.
  size_t MiddleBucket() const;

  // Calls emit(record) for every record of buckets [from, to) in sorted order.
  template <class Emit>
  void ForEachSorted(size_t from, size_t to, Emit&& emit);

 private:
  struct Item {
    uint64_t head;   // the first four key words
    uint32_t index;  // position in the input: input order among equal keys
    uint32_t pad;
  };
  // Sorts a bucket's items (all of one first key word) in place.
  void SortBucket(Item* items, uint32_t count, std::vector<Item>& spare) const;

  const uint8_t* input_ = nullptr;
  std::unique_ptr<Item[]> items_;
  std::vector<uint64_t> start_;  // kBuckets + 1 offsets, in records
};

template <class Emit>
void KeyBucketSort::ForEachSorted(size_t from, size_t to, Emit&& emit) {
  constexpr size_t kRecord = 42;
  constexpr uint64_t kAhead = 16;  // records are gathered in random order: fetch ahead
  std::vector<Item> spare;
  for (size_t b = from; b < to; ++b) {
    uint64_t count = start_[b + 1] - start_[b];
    if (count > 1) SortBucket(items_.get() + start_[b], uint32_t(count), spare);
  }
  const uint64_t first = start_[from], last = start_[to];
  for (uint64_t i = first; i < last; ++i) {
    if (i + kAhead < last) {
      const uint8_t* ahead = input_ + size_t(items_[i + kAhead].index) * kRecord;
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + kRecord - 1);
    }
    emit(input_ + size_t(items_[i].index) * kRecord);
  }
}

}  // namespace tosk
