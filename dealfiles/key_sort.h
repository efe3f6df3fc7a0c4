// The stable sort of "Sort Merge 10m": records in ascending deal-key order, equal
// keys in input order. Any stable sort gives the same bytes, so this one buckets
// by the first key word and sorts each bucket on 16-byte items.
#pragma once
#include <cstdint>

namespace tosk {

// records: n binary records of 42 bytes in a row. Fills order[0, n) with record
// indices in sorted order.
void StableSortByDealKey(const uint8_t* records, uint32_t n, uint32_t* order);

}  // namespace tosk
