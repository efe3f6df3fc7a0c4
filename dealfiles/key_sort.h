// The stable sort of "Sort Merge 10m": records in ascending deal-key order, equal
// keys in input order. Any stable sort gives the same bytes. This one scatters the
// records into buckets by their first key word (keeping input order inside each
// bucket), then sorts each bucket, small enough to stay in cache, by radix on
// 16-byte items.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>


namespace tosk {

class KeyBucketSort {
 public:
  // Takes n records lying one after another (a mapped input file) in two passes,
  // counting and then scattering: memory is the records themselves plus a fixed
  // table.
  // With parallel set, two threads take half of the input each.
  void Load(const uint8_t* input, uint64_t n, bool parallel);

  static constexpr size_t kBuckets = 65536;

  // Buckets [from, to) hold the sorted records from position RecordsBefore(from)
  // on; distinct ranges can be sorted and emitted on different threads.
  uint64_t RecordsBefore(size_t bucket) const { return start_[bucket]; }
  // The bucket where about half of the records lie before.
  size_t MiddleBucket() const;

  // Calls emit(record) for every record of buckets [from, to) in sorted order.
  template <class Emit>
  void ForEachSorted(size_t from, size_t to, Emit&& emit) const;

 private:
  struct Item {
    uint64_t head;   // the first four key words
    uint32_t index;  // position in the bucket: input order among equal keys
    uint32_t pad;
  };
  struct Scratch {
    std::vector<Item> items, spare;
    std::vector<uint32_t> order;
  };
  // Fills scratch.order with the sorted positions of a bucket of count records.
  static void SortBucket(const uint8_t* records, uint32_t count, Scratch& scratch);

  std::unique_ptr<uint8_t[]> records_;
  std::vector<uint64_t> start_;  // kBuckets + 1 offsets, in records
};

template <class Emit>
void KeyBucketSort::ForEachSorted(size_t from, size_t to, Emit&& emit) const {
  constexpr size_t kRecord = 42;
  Scratch scratch;
  for (size_t b = from; b < to; ++b) {
    uint64_t count = start_[b + 1] - start_[b];
    if (count == 0) continue;
    const uint8_t* bucket = records_.get() + start_[b] * kRecord;
    if (count == 1) {
      emit(bucket);
      continue;
    }
    SortBucket(bucket, uint32_t(count), scratch);
    for (uint32_t i = 0; i < count; ++i) emit(bucket + size_t(scratch.order[i]) * kRecord);
  }
}

}  // namespace tosk
