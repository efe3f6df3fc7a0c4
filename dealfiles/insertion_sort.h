// The binary insertion sort of the file utility's in-memory sorts (up to 20000
// records). Its search decides where a record equal to others lands (before the
// equal record the search meets), so sorted files depend on it byte for byte.
#pragma once
#include <cstdint>
#include <vector>

namespace tosk {

// records: n binary records of 42 bytes in a row. Fills order[0, n) with record
// indices in the sorted order. Only the order moves, never the records.
void BinaryInsertionSort(const uint8_t* records, uint32_t n, uint32_t* order);

// The same order as BinaryInsertionSort. Without equal keys every sort agrees, so
// a run of distinct deals is sorted on 16-byte items; a run with equal keys goes
// through the insertion sort itself. scratch is reused between calls.
struct RunSortScratch {
  struct Item {
    uint64_t head;
    uint32_t index;
    uint32_t pad;
  };
  std::vector<Item> items;
};
void SortRun(const uint8_t* records, uint32_t n, uint32_t* order, RunSortScratch& scratch);

}  // namespace tosk
