/*
 * Sorts runs of 42-byte binary records into an order of indices without moving the records.
 * BinaryInsertionSort places each record by a binary search over the indices already sorted.
 * SortRun reaches the same order with std::sort on a 64-bit head of each key and falls back to the
 * insertion sort when two keys are equal.
 */
#include "dealfiles/insertion_sort.h"

#include <algorithm>
#include <cstring>

#include "dealfiles/deal_key.h"

namespace tosk {

void BinaryInsertionSort(const uint8_t* records, uint32_t n, uint32_t* order) {
  if (n == 0) return;
  order[0] = 0;
  for (uint32_t i = 1; i < n; ++i) {
    const uint8_t* record = records + size_t(i) * kPbbRecordSize;
    // The search covers the sorted prefix order[0, i), with mid rounded up. With keys 10 20 30,
    // inserting 25 meets 20, then 30, then 20 again and lands at 2. An equal key lands at mid,
    // before the equal record it meets.
    uint32_t lo = 0, hi = i - 1, at;
    for (;;) {
      uint32_t mid = (lo + hi + 1) / 2;
      int c = CompareDealKey(record, records + size_t(order[mid]) * kPbbRecordSize);
      if (c == 0) {
        at = mid;
        break;
      }
      if (c < 0) {
        if (hi - lo == 1) {
          hi = hi - 1;
        } else if (lo == hi) {
          at = mid;
          break;
        } else {
          hi = mid;
        }
      } else {
        if (lo == hi || hi - lo == 1) {
          at = mid + 1;
          break;
        }
        lo = mid;
      }
    }
    std::memmove(order + at + 1, order + at, size_t(i - at) * sizeof(uint32_t));
    order[at] = i;
  }
}

void SortRun(const uint8_t* records, uint32_t n, uint32_t* order, RunSortScratch& scratch) {
  auto record = [records](uint32_t i) { return records + size_t(i) * kPbbRecordSize; };
  scratch.items.resize(n);
  for (uint32_t i = 0; i < n; ++i) scratch.items[i] = RunSortScratch::Item{DealKeyPart(record(i)), i, 0};
  std::sort(scratch.items.begin(), scratch.items.end(),
            [&](const RunSortScratch::Item& x, const RunSortScratch::Item& y) {
              if (x.head != y.head) return x.head < y.head;
              return CompareDealKey(record(x.index) + 8, record(y.index) + 8, kPbbKeySize - 8) < 0;
            });
  // std::sort is not stable, so a single equal adjacent pair sends the whole run through the
  // insertion sort.
  for (uint32_t i = 1; i < n; ++i) {
    const auto& x = scratch.items[i - 1];
    const auto& y = scratch.items[i];
    if (x.head == y.head && CompareDealKey(record(x.index) + 8, record(y.index) + 8, kPbbKeySize - 8) == 0)
      return BinaryInsertionSort(records, n, order);
  }
  for (uint32_t i = 0; i < n; ++i) order[i] = scratch.items[i].index;
}

}  // namespace tosk
