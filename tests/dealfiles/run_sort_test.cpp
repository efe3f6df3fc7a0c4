// The quick run sort gives exactly the order of the binary insertion sort.
#include <gtest/gtest.h>

#include "dealfiles/insertion_sort.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// For each size and each number of forced equal keys, SortRun must give exactly the index order of
// BinaryInsertionSort, including the order among equal keys. The scratch is reused across runs.
TEST(RunSort, MatchesTheInsertionSortWithAndWithoutEqualKeys) {
  RunSortScratch scratch;
  for (int duplicates : {0, 1, 50, 600}) {
    for (uint32_t n : {1u, 2u, 3u, 1024u}) {
      std::vector<PbbRecord> records = RandomRecords(n, 100 + n);
      std::mt19937_64 rng(duplicates);
      for (int i = 0; i < duplicates && n > 1; ++i)
        records[rng() % n] = WithTricks(records[rng() % n], uint16_t(i));
      std::string bytes = Bytes(records);
      const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
      std::vector<uint32_t> expected(n), got(n);
      BinaryInsertionSort(data, n, expected.data());
      SortRun(data, n, got.data(), scratch);
      EXPECT_EQ(got, expected) << n << " records, " << duplicates << " duplicates";
      // The expected order must be non-decreasing by key.
      for (uint32_t i = 1; i < n; ++i)
        EXPECT_LE(CompareDealKey(records[expected[i - 1]], records[expected[i]]), 0);
    }
  }
}

}  // namespace
}  // namespace tosk
