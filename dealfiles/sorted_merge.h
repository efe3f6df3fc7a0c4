// Merging two sorted runs of binary records by the deal key, shared by "Add sorted
// pbb 1,2 to output" and the passes of "SortMerge pbb". On equal keys the deal is
// kept once: the record of the first run goes to the duplicate file, the record of
// the second run to the output.
#pragma once
#include <cstdint>

#include "dealfiles/record_file.h"
#include "run/run_control.h"

namespace tosk {

struct MergeCounts {
  uint64_t written = 0;     // records written to the output
  uint64_t duplicates = 0;  // records written to the duplicate file
};

// Takes up to countA records from a and countB from b (from where each stands),
// merges them onto out; a record that is not a deal (CheckPbb) is passed over.
// Each write to the output adds 1 to progressDone when countProgress is set.
MergeCounts MergeSortedRuns(RecordReader& a, uint64_t countA, RecordReader& b, uint64_t countB,
                            RecordWriter& out, RecordWriter& dup, RunControl& control,
                            bool countProgress = true);

// The same merge of two runs held in memory: records in a row, taken in the order
// of their index lists.
MergeCounts MergeSortedRuns(const uint8_t* recordsA, const uint32_t* orderA, uint32_t countA,
                            const uint8_t* recordsB, const uint32_t* orderB, uint32_t countB,
                            RecordWriter& out, RecordWriter& dup);

// The same merge of two runs lying in memory one record after another; a and b
// move past the records taken.
MergeCounts MergeSortedRuns(const uint8_t*& a, uint64_t countA, const uint8_t*& b, uint64_t countB,
                            RecordWriter& out, RecordWriter& dup);

}  // namespace tosk
