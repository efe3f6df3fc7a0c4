#include "dealfiles/key_sort.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dealfiles/deal_key.h"

namespace tosk {
namespace {

struct KeyItem {
  uint64_t head;   // hand 1: the first four key words
  uint32_t index;  // record index, which also keeps equal keys in input order
  uint32_t pad;
};

}  // namespace

void StableSortByDealKey(const uint8_t* records, uint32_t n, uint32_t* order) {
  constexpr size_t kBuckets = 65536;
  std::vector<uint32_t> start(kBuckets + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* r = records + size_t(i) * kPbbRecordSize;
    ++start[size_t(r[0] | r[1] << 8) + 1];
  }
  for (size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];

  std::unique_ptr<KeyItem[]> items(new KeyItem[n ? n : 1]);
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* r = records + size_t(i) * kPbbRecordSize;
      items[fill[size_t(r[0] | r[1] << 8)]++] = KeyItem{DealKeyPart(r), i, 0};
    }
  }
  auto less = [records](const KeyItem& x, const KeyItem& y) {
    if (x.head != y.head) return x.head < y.head;
    int c = CompareDealKey(records + size_t(x.index) * kPbbRecordSize + 8,
                           records + size_t(y.index) * kPbbRecordSize + 8, kPbbKeySize - 8);
    if (c != 0) return c < 0;
    return x.index < y.index;
  };
  for (size_t b = 0; b < kBuckets; ++b)
    if (start[b + 1] - start[b] > 1) std::sort(items.get() + start[b], items.get() + start[b + 1], less);
  for (uint32_t i = 0; i < n; ++i) order[i] = items[i].index;
}

}  // namespace tosk
