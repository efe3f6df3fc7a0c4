#include "dealfiles/sorted_merge.h"

#include "dealfiles/deal_key.h"
#include "dealfiles/pbb_record.h"

namespace tosk {

MergeCounts MergeSortedRuns(RecordReader& a, uint64_t countA, RecordReader& b, uint64_t countB,
                            RecordWriter& out, RecordWriter& dup, RunControl& control,
                            bool countProgress) {
  MergeCounts counts;
  const uint8_t* ra = countA > 0 ? a.Next() : nullptr;
  const uint8_t* rb = countB > 0 ? b.Next() : nullptr;
  uint64_t leftA = ra ? countA - 1 : 0, leftB = rb ? countB - 1 : 0;
  auto nextA = [&] {
    ra = leftA > 0 ? a.Next() : nullptr;
    if (ra) --leftA; else leftA = 0;
  };
  auto nextB = [&] {
    rb = leftB > 0 ? b.Next() : nullptr;
    if (rb) --leftB; else leftB = 0;
  };
  // Progress is published in batches: the merge is the inner loop.
  uint64_t unpublished = 0;
  auto wrote = [&] {
    ++counts.written;
    if (countProgress && ++unpublished == 4096) {
      control.progressDone.fetch_add(int64_t(unpublished), std::memory_order_relaxed);
      unpublished = 0;
    }
  };
  while (ra && rb) {
    int c = CompareDealKey(ra, rb);
    if (c < 0) {
      out.Write(ra, kPbbRecordSize);
      wrote();
      nextA();
    } else if (c > 0) {
      out.Write(rb, kPbbRecordSize);
      wrote();
      nextB();
    } else {
      ++counts.duplicates;
      dup.Write(ra, kPbbRecordSize);
      out.Write(rb, kPbbRecordSize);
      wrote();
      nextA();
      nextB();
    }
  }
  while (ra) {
    out.Write(ra, kPbbRecordSize);
    wrote();
    nextA();
  }
  while (rb) {
    out.Write(rb, kPbbRecordSize);
    wrote();
    nextB();
  }
  if (countProgress && unpublished)
    control.progressDone.fetch_add(int64_t(unpublished), std::memory_order_relaxed);
  return counts;
}

}  // namespace tosk
