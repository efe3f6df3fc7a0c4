#include "dealfiles/insertion_sort.h"

#include <cstring>

#include "dealfiles/deal_key.h"

namespace tosk {

void BinaryInsertionSort(const uint8_t* records, uint32_t n, uint32_t* order) {
  if (n == 0) return;
  order[0] = 0;
  for (uint32_t i = 1; i < n; ++i) {
    const uint8_t* record = records + size_t(i) * kPbbRecordSize;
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

}  // namespace tosk
