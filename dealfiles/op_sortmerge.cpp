// "SortMerge pbb": an external balanced two-way merge with four work files, for
// inputs of any size in fixed memory. Runs of 1024 records are sorted in memory
// and written alternately to work files 1 and 2; each pass merges pairs of runs
// from two work files onto the other two. Merging drops duplicates, so every run
// keeps its real length and the passes merge by it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

#include "dealfiles/file_op_context.h"
#include "dealfiles/insertion_sort.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/sorted_merge.h"

namespace tosk {

void SortMergePbb(FileOpContext& ctx) {
  constexpr uint32_t kRunLength = 1024;
  const std::string inPath = WithExtension(ctx.names.input1, ".PBB");
  const std::string dupPath = WithExtension(ctx.names.output1, ".DUP");
  const std::string outPath = WithExtension(ctx.names.output1, ".PBB");
  std::string workPath[4];
  for (int i = 0; i < 4; ++i) workPath[i] = ctx.names.output1 + "in" + std::to_string(i + 1) + ".PBB";
  if (ctx.RefuseSameFile({{"Input file is ", inPath}},
                         {{"Duplicate file is ", dupPath}, {"Output file is ", workPath[0]},
                          {"Output file is ", workPath[1]}, {"Output file is ", workPath[2]},
                          {"Output file is ", workPath[3]}, {"Output file is ", outPath}}))
    return;

  RecordWriter dup;
  if (!dup.Open(dupPath, BinaryFile::Mode::kCreate)) return ctx.OpenFailure("Duplicate file is ", dupPath);
  ctx.Wrote(dupPath);
  RecordWriter work[4];
  for (int i = 0; i < 4; ++i) {
    if (!work[i].Open(workPath[i], BinaryFile::Mode::kCreate)) {
      ctx.report.AddLine();
      ctx.report.Line("File error");
      ctx.result.status = FileRunStatus::kFileError;
      return;
    }
  }
  RecordReader in(kPbbRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath);
  const uint64_t n = in.recordCount();
  ctx.SetTotal(int64_t(n));
  ctx.SetProgress(1);

  // Run phase. runs[f]: the lengths of the sorted runs in work file f, in order.
  std::vector<uint64_t> runs[4];
  {
    std::unique_ptr<uint8_t[]> slots(new uint8_t[size_t(kRunLength) * kPbbRecordSize]);
    uint32_t order[kRunLength];
    uint64_t left = n;
    for (uint64_t chunk = 1; left > 0; ++chunk) {
      uint32_t count = uint32_t(in.Read(slots.get(), kRunLength));
      if (ctx.control.StopRequested()) {
        ctx.result.status = FileRunStatus::kStopped;
        return;
      }
      if (count == 0) break;
      BinaryInsertionSort(slots.get(), count, order);
      int target = chunk % 2 == 1 ? 0 : 1;
      for (uint32_t i = 0; i < count; ++i)
        work[target].Write(slots.get() + size_t(order[i]) * kPbbRecordSize, kPbbRecordSize);
      runs[target].push_back(count);
      left -= count;
      if (count < kRunLength) break;
    }
  }
  in.Close();

  // Merge phase: direction 0 reads files 1, 2 and writes 3, 4; direction 1 the reverse.
  uint64_t runLength = kRunLength;
  int direction = 0;
  for (;;) {
    if (ctx.control.StopRequested()) {
      ctx.result.status = FileRunStatus::kStopped;
      return;
    }
    if (runLength >= n) break;
    ctx.SetProgress(int64_t(runLength));
    const int readA = direction == 0 ? 0 : 2, readB = readA + 1;
    const int writeA = direction == 0 ? 2 : 0, writeB = writeA + 1;
    work[readA].Flush();
    work[readB].Flush();
    RecordReader a(kPbbRecordSize), b(kPbbRecordSize);
    if (!a.Open(workPath[readA]) || !b.Open(workPath[readB])) {
      ctx.report.AddLine();
      ctx.report.Line("File error");
      ctx.result.status = FileRunStatus::kFileError;
      return;
    }
    size_t pairs = std::max(runs[readA].size(), runs[readB].size());
    for (size_t j = 0; j < pairs; ++j) {
      uint64_t lengthA = j < runs[readA].size() ? runs[readA][j] : 0;
      uint64_t lengthB = j < runs[readB].size() ? runs[readB][j] : 0;
      int target = j % 2 == 0 ? writeA : writeB;
      MergeCounts merged =
          MergeSortedRuns(a, lengthA, b, lengthB, work[target], dup, ctx.control, false);
      runs[target].push_back(merged.written);
    }
    for (int f : {readA, readB}) {
      work[f].Truncate(0);
      work[f].SeekStart();
      runs[f].clear();
    }
    runLength *= 2;
    direction ^= 1;
  }

  ctx.SetProgress(int64_t(n));
  for (RecordWriter& w : work) w.Close();
  dup.Close();
  if (::unlink(outPath.c_str()) != 0) {
    if (errno == ENOENT)
      ctx.report.Line("Output file not found, no error");
    else
      ctx.report.Line("Delete output file error");
  }
  const std::string& result = workPath[direction == 0 ? 0 : 2];
  if (std::rename(result.c_str(), outPath.c_str()) == 0) ctx.Wrote(outPath);

  ctx.ElapsedLine();
  ctx.FileLine("Input file is ", inPath);
  ctx.report.Line("Input pbb file is %llu bytes long.", U64(in.fileLength()));
  ctx.report.Line("Number of Hands in original input file is     %ld  ", long(n));
}

}  // namespace tosk
