#include "dealfiles/key_sort.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "dealfiles/deal_key.h"

namespace tosk {
namespace {

inline size_t BucketOf(const uint8_t* record) { return size_t(record[0] | record[1] << 8); }

}  // namespace

void KeyBucketSort::Load(const uint8_t* input, uint64_t n, bool parallel) {
  input_ = input;
  items_.reset(new Item[n + 1]);
  // Input halves [0, half) and [half, n), counted and scattered independently; the
  // first half's items go first in every bucket, so input order is kept.
  const uint64_t half = parallel ? n / 2 : n;
  std::vector<uint64_t> counts[2] = {std::vector<uint64_t>(kBuckets, 0), std::vector<uint64_t>(kBuckets, 0)};
  auto count = [&](int part, uint64_t from, uint64_t to) {
    for (uint64_t i = from; i < to; ++i) ++counts[part][BucketOf(input + i * kPbbRecordSize)];
  };
  auto scatter = [&](std::vector<uint64_t>& fill, uint64_t from, uint64_t to) {
    for (uint64_t i = from; i < to; ++i) {
      const uint8_t* r = input + i * kPbbRecordSize;
      items_[fill[BucketOf(r)]++] = Item{DealKeyPart(r), uint32_t(i), 0};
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
  both([&] { scatter(fill[0], 0, half); }, [&] { scatter(fill[1], half, n); });
}

size_t KeyBucketSort::MiddleBucket() const {
  uint64_t half = start_[kBuckets] / 2;
  return size_t(std::lower_bound(start_.begin(), start_.end(), half) - start_.begin());
}

void KeyBucketSort::SortBucket(Item* items, uint32_t count, std::vector<Item>& spare) const {
  // All items of a bucket share the first key word. A least-significant-digit
  // radix sort on the next three words (six byte digits) is stable, so equal heads
  // stay in input order; records whose heads are equal (the same first hand) are
  // then ordered by the rest of the key, stably.
  spare.resize(count);
  // The six digit histograms in one pass over the items.
  constexpr int kDigits = 6;
  uint32_t counts[kDigits][256] = {};
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t h = items[i].head;
    for (int d = 0; d < kDigits; ++d) ++counts[d][(h >> (8 * d)) & 0xFF];
  }
  Item* from = items;
  Item* to = spare.data();
  for (int d = 0; d < kDigits; ++d) {
    const int shift = 8 * d;
    if (counts[d][(from[0].head >> shift) & 0xFF] == count) continue;  // one digit value: no move
    uint32_t offset[256];
    for (uint32_t v = 0, sum = 0; v < 256; ++v) offset[v] = sum, sum += counts[d][v];
    for (uint32_t i = 0; i < count; ++i) to[offset[(from[i].head >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != items) std::memcpy(items, from, size_t(count) * sizeof(Item));
  const uint8_t* input = input_;
  auto restLess = [input](const Item& x, const Item& y) {
    return CompareDealKey(input + size_t(x.index) * kPbbRecordSize + 8,
                          input + size_t(y.index) * kPbbRecordSize + 8, kPbbKeySize - 8) < 0;
  };
  for (uint32_t i = 0; i < count;) {
    uint32_t j = i + 1;
    while (j < count && items[j].head == items[i].head) ++j;
    if (j - i > 1) std::stable_sort(items + i, items + j, restLess);
    i = j;
  }
}

}  // namespace tosk
