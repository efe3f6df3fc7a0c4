#include "dealfiles/key_sort.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

#include "dealfiles/deal_key.h"
#include "dealfiles/pbb_record.h"

namespace tosk {
namespace {

// Word 0 of a record picks its bucket; words 1..3, 13 bits each, make its summary,
// so that (bucket, summary) orders like the first four key words. Only checked
// records are summarized: every word is a card mask below 1 << 13.
struct Summary {
  uint32_t bucket;
  uint64_t rest;
};

inline uint32_t Word(const uint8_t* r, int i) { return uint32_t(r[2 * i] | r[2 * i + 1] << 8); }

inline Summary Summarize(const uint8_t* r) {
  return {Word(r, 0), uint64_t(Word(r, 1)) << 26 | uint64_t(Word(r, 2)) << 13 | Word(r, 3)};
}

// Huge pages where the system gives them on request: the scatter into thousands
// of buckets would otherwise miss the TLB on nearly every store.
uint64_t* AllocateItems(uint64_t n) {
  constexpr size_t kHugePage = size_t(2) << 20;
  const size_t bytes = (std::max<uint64_t>(n, 1) * sizeof(uint64_t) + kHugePage - 1) & ~(kHugePage - 1);
  void* memory = std::aligned_alloc(kHugePage, bytes);
  if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(memory, bytes, MADV_HUGEPAGE);
#endif
  return static_cast<uint64_t*>(memory);
}

constexpr uint32_t kInsertionMax = 24;

void InsertionSort(uint64_t* items, uint32_t count) {
  for (uint32_t i = 1; i < count; ++i) {
    const uint64_t x = items[i];
    uint32_t j = i;
    for (; j > 0 && items[j - 1] > x; --j) items[j] = items[j - 1];
    items[j] = x;
  }
}

// Most-significant-digit radix sort of items. Each level looks at the summary bits
// in which the range's items differ and splits on the highest of them, with a digit
// as wide as the range is large, so the skewed card masks of real files (voids,
// short suits) cost no empty passes. Input order among equal summaries holds:
// the position is the low part of an item. spare holds count items.
void ItemSort(uint64_t* items, uint32_t count, uint64_t* spare) {
  if (count <= kInsertionMax) return InsertionSort(items, count);
  uint64_t all = ~uint64_t(0), any = 0;
  for (uint32_t i = 0; i < count; ++i) all &= items[i], any |= items[i];
  const uint64_t differ = (all ^ any) & ~KeyBucketSort::kMaxRecords;
  if (differ == 0) return;  // one summary: already in input order
  constexpr int kMaxWidth = 11;
  const int top = 63 - __builtin_clzll(differ);
  const int width = std::clamp(31 - __builtin_clz(count) + 1, 4, kMaxWidth);
  const int shift = std::max(KeyBucketSort::kPositionBits, top - width + 1);
  const uint32_t digits = 1u << (top - shift + 1);
  const uint64_t mask = digits - 1;
  uint32_t offset[(1 << kMaxWidth) + 1];
  std::fill(offset, offset + digits + 1, 0u);
  for (uint32_t i = 0; i < count; ++i) ++offset[((items[i] >> shift) & mask) + 1];
  for (uint32_t d = 0; d < digits; ++d) offset[d + 1] += offset[d];
  uint32_t fill[1 << kMaxWidth];
  std::copy(offset, offset + digits, fill);
  for (uint32_t i = 0; i < count; ++i) spare[fill[(items[i] >> shift) & mask]++] = items[i];
  std::memcpy(items, spare, size_t(count) * sizeof(uint64_t));
  for (uint32_t d = 0; d < digits; ++d) {
    const uint32_t size = offset[d + 1] - offset[d];
    if (size > kInsertionMax) ItemSort(items + offset[d], size, spare + offset[d]);
    else if (size > 1) InsertionSort(items + offset[d], size);
  }
}

}  // namespace

void KeyBucketSort::Load(const uint8_t* input, uint64_t n, bool parallel, MalformedRecords& malformed) {
  input_ = input;
  items_.reset(AllocateItems(n));
  // Input halves [0, half) and [half, n), counted and scattered independently; the
  // first half's items go first in every bucket, so input order is kept. The
  // halves meet on a word of the bitmap of malformed records, so that each thread
  // marks its own words.
  const uint64_t half = parallel ? n / 2 & ~uint64_t(63) : n;
  std::vector<uint64_t> counts[2] = {std::vector<uint64_t>(kBuckets, 0), std::vector<uint64_t>(kBuckets, 0)};
  MalformedRecords found[2];
  std::vector<uint64_t> isMalformed((n + 63) / 64, 0);
  // Each record is checked as it is first read; the scatter passes over the
  // malformed ones by the bitmap, and only in a half that has any.
  auto count = [&](int part, uint64_t from, uint64_t to) {
    for (uint64_t i = from; i < to; ++i) {
      const uint8_t* r = input + i * kPbbRecordSize;
      if (const RecordStatus status = CheckPbb(r); status != RecordStatus::kOk) {
        found[part].Add(i + 1, status);
        isMalformed[i / 64] |= uint64_t(1) << (i % 64);
        continue;
      }
      ++counts[part][Summarize(r).bucket];
    }
  };
  auto scatter = [&](int part, std::vector<uint64_t>& fill, uint64_t from, uint64_t to) {
    auto place = [&](uint64_t i) {
      const Summary s = Summarize(input + i * kPbbRecordSize);
      items_[fill[s.bucket]++] = s.rest << kPositionBits | i;
    };
    if (found[part].count == 0) {
      for (uint64_t i = from; i < to; ++i) place(i);
    } else {
      for (uint64_t i = from; i < to; ++i)
        if ((isMalformed[i / 64] >> (i % 64) & 1) == 0) place(i);
    }
  };
  auto both = [&](auto&& first, auto&& second) {
    if (!parallel) return first();
    std::thread other(second);
    first();
    other.join();
  };
  both([&] { count(0, 0, half); }, [&] { count(1, half, n); });
  start_.assign(kBuckets + 1, 0);
  std::vector<uint64_t> fill[2] = {std::vector<uint64_t>(kBuckets), std::vector<uint64_t>(kBuckets)};
  for (size_t b = 0; b < kBuckets; ++b) {
    fill[0][b] = start_[b];
    fill[1][b] = start_[b] + counts[0][b];
    start_[b + 1] = fill[1][b] + counts[1][b];
  }
  both([&] { scatter(0, fill[0], 0, half); }, [&] { scatter(1, fill[1], half, n); });
  malformed.Append(found[0]);
  malformed.Append(found[1]);
}

size_t KeyBucketSort::MiddleBucket() const {
  uint64_t half = start_[kBuckets] / 2;
  return size_t(std::lower_bound(start_.begin(), start_.end(), half) - start_.begin());
}

void KeyBucketSort::SortBuckets(size_t from, size_t to) {
  std::vector<uint64_t> spare;
  for (size_t b = from; b < to; ++b) {
    uint64_t count = start_[b + 1] - start_[b];
    if (count > 1) SortBucket(items_.get() + start_[b], uint32_t(count), spare);
  }
}

void KeyBucketSort::SortBucket(uint64_t* items, uint32_t count, std::vector<uint64_t>& spare) const {
  if (spare.size() < count) spare.resize(count);
  ItemSort(items, count, spare.data());
  // Records whose summaries tie (the same first four words) are put in order by
  // their whole keys, stably.
  const uint8_t* input = input_;
  auto keyLess = [input](uint64_t x, uint64_t y) {
    return CompareDealKey(input + size_t(x & kPositionMask) * kPbbRecordSize,
                          input + size_t(y & kPositionMask) * kPbbRecordSize) < 0;
  };
  for (uint32_t i = 0; i < count;) {
    uint32_t j = i + 1;
    while (j < count && items[j] >> kPositionBits == items[i] >> kPositionBits) ++j;
    if (j - i > 1) std::stable_sort(items + i, items + j, keyLess);
    i = j;
  }
}

}  // namespace tosk
