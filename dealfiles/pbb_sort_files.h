// The files of the two whole-input sorts, "Sort 20k pbb binary" and "Sort Merge
// 10m": input1.PBB read, output1.PBB and output1.TMP created, and the report
// both give at their end.
#pragma once
#include <cstdint>
#include <string>

#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"

namespace tosk {

struct PbbSortFiles {
  std::string inPath, outPath, tmpPath;
  RecordWriter out, tmp;
  RecordReader in{kPbbRecordSize};
  uint64_t records = 0;  // in the input
  MalformedRecords malformed;  // found by the operation as it reads the input

  // Refuses an output that is also the input, creates the outputs, opens the
  // input and sets the progress total. False when the operation has ended there
  // (its lines are in the report), also for more than maxRecords records.
  bool Open(FileOpContext& ctx, uint64_t maxRecords);
  // Closes the outputs and adds the report. The operation has listed the
  // malformed records in its messages.
  void Finish(FileOpContext& ctx);
};

}  // namespace tosk
