// "SortMerge pbb": an external balanced two-way merge with four work files, for
// inputs of any size in fixed memory. Runs of 1024 records are sorted in memory
// and written alternately to work files 1 and 2; each pass merges pairs of runs
// from two work files onto the other two. Merging drops duplicates, so every run
// keeps its real length and the passes merge by it. Malformed records are
// dropped as the chunks are read.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

#include "dealfiles/file_op_context.h"
#include "run/status.h"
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

  RecordReader in(kPbbRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter dup;
  if (!dup.Open(dupPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Duplicate file is ", dupPath, dup.lastErrno());
  RecordWriter work[4];
  for (int i = 0; i < 4; ++i) {
    if (!work[i].Open(workPath[i], BinaryFile::Mode::kCreate)) {
      // A work file is the operation's own: the report names no file for it.
      return ctx.FileFailure("", Status::IOError(workPath[i], work[i].lastErrno()));
    }
  }
  const uint64_t n = in.recordCount();
  ctx.SetTotal(int64_t(n));
  ctx.SetProgress(1);

  // Run phase. runs[f]: the lengths of the sorted runs in work file f, in order.
  // When the input needs merging at all, the first merge pass (chunks 1 and 2 onto
  // work file 3, chunks 3 and 4 onto work file 4, and so on) is done here in
  // memory: the files, the duplicates and their order come out as from the pass,
  // one read and one write of the whole file sooner.
  std::vector<uint64_t> runs[4];
  MalformedRecords malformed;
  uint64_t runLength = kRunLength;
  int direction = 0;
  {
    std::unique_ptr<uint8_t[]> slots[2] = {
        std::unique_ptr<uint8_t[]>(new uint8_t[size_t(kRunLength) * kPbbRecordSize]),
        std::unique_ptr<uint8_t[]>(new uint8_t[size_t(kRunLength) * kPbbRecordSize])};
    std::unique_ptr<uint32_t[]> order[2] = {std::unique_ptr<uint32_t[]>(new uint32_t[kRunLength]),
                                            std::unique_ptr<uint32_t[]>(new uint32_t[kRunLength])};
    RunSortScratch scratch;
    const bool foldFirstPass = n > kRunLength;
    auto stopped = [&] { ctx.result.MarkStopped(); };
    uint64_t left = n;
    // Reads the next chunk into slot table k, drops its malformed records and
    // sorts the rest (kept[k] of them); returns the records read, or -1 when the
    // stop request is set. Runs keep their place by the chunks of the input.
    uint32_t kept[2] = {0, 0};
    auto nextChunk = [&](int k) -> int64_t {
      const uint64_t firstNumber = in.recordsRead() + 1;
      uint32_t count = left > 0 ? uint32_t(in.Read(slots[k].get(), kRunLength)) : 0;
      if (ctx.control.StopRequested()) return -1;
      kept[k] = uint32_t(DropMalformedPbb(slots[k].get(), count, firstNumber, malformed));
      SortRun(slots[k].get(), kept[k], order[k].get(), scratch);
      left = count < kRunLength ? 0 : left - count;
      return count;
    };
    for (uint64_t pair = 0;; ++pair) {
      int64_t first = nextChunk(0);
      if (first < 0) return stopped();
      if (first == 0) break;
      if (!foldFirstPass) {
        for (uint32_t i = 0; i < kept[0]; ++i)
          work[0].Write(slots[0].get() + size_t(order[0][i]) * kPbbRecordSize, kPbbRecordSize);
        runs[0].push_back(kept[0]);
        break;
      }
      int64_t second = nextChunk(1);
      if (second < 0) return stopped();
      const int target = pair % 2 == 0 ? 2 : 3;
      MergeCounts merged = MergeSortedRuns(slots[0].get(), order[0].get(), kept[0], slots[1].get(),
                                           order[1].get(), kept[1], work[target], dup);
      runs[target].push_back(merged.written);
      ctx.AddProgress(first + second);
    }
    if (foldFirstPass) {
      runLength *= 2;
      direction = 1;
    }
  }
  in.Close();
  ctx.ListMalformed(inPath, malformed);

  // Merge phase: direction 0 reads files 1, 2 and writes 3, 4; direction 1 the reverse.
  // A pass reads its two files from the page cache through a mapping and writes
  // the others over from their start; the run lengths say where each file's data
  // ends, and the files are cut to that length at the finish.
  auto bytesIn = [&](int f) {
    uint64_t records = 0;
    for (uint64_t r : runs[f]) records += r;
    return records * kPbbRecordSize;
  };
  auto fileError = [&] {
    ctx.FileFailure("", Status::IOError(ctx.names.output1 + "in1..in4.PBB",
                                        "a work file could not be written or read back"));
  };
  for (;;) {
    if (ctx.control.StopRequested()) {
      ctx.result.MarkStopped();
      return;
    }
    if (runLength >= n) break;
    ctx.SetProgress(int64_t(runLength));
    const int readA = direction == 0 ? 0 : 2, readB = readA + 1;
    const int writeA = direction == 0 ? 2 : 0, writeB = writeA + 1;
    MappedFile mapA, mapB;
    if (!work[readA].Flush() || !work[readB].Flush() || !mapA.Map(workPath[readA], bytesIn(readA)) ||
        !mapB.Map(workPath[readB], bytesIn(readB)))
      return fileError();
    if (!work[writeA].SeekStart() || !work[writeB].SeekStart()) return fileError();
    const uint8_t* a = mapA.data();
    const uint8_t* b = mapB.data();
    size_t pairs = std::max(runs[readA].size(), runs[readB].size());
    for (size_t j = 0; j < pairs; ++j) {
      uint64_t lengthA = j < runs[readA].size() ? runs[readA][j] : 0;
      uint64_t lengthB = j < runs[readB].size() ? runs[readB][j] : 0;
      int target = j % 2 == 0 ? writeA : writeB;
      MergeCounts merged = MergeSortedRuns(a, lengthA, b, lengthB, work[target], dup);
      runs[target].push_back(merged.written);
    }
    runs[readA].clear();
    runs[readB].clear();
    runLength *= 2;
    direction ^= 1;
  }

  for (int f = 0; f < 4; ++f)
    if (!work[f].Truncate(bytesIn(f))) return fileError();
  ctx.SetProgress(int64_t(n));
  bool workClosed = true;
  for (RecordWriter& w : work) workClosed = w.Close() && workClosed;
  if (!workClosed) return fileError();
  if (!ctx.CloseOutputs({{dup, "Duplicate file is ", dupPath, kPbbRecordSize}})) return;
  if (::unlink(outPath.c_str()) != 0) {
    if (errno == ENOENT)
      ctx.report.Line("Output file not found, no error");
    else
      ctx.report.Line("Delete output file error");
  }
  const int resultFile = direction == 0 ? 0 : 2;
  if (std::rename(workPath[resultFile].c_str(), outPath.c_str()) != 0)
    // The sorted records stay in the work file.
    return ctx.FileFailure("Output file is ", Status::IOError(outPath, errno));
  ctx.Wrote(outPath);
  // The other work files are empty by now: they go.
  for (int f = 0; f < 4; ++f)
    if (f != resultFile) ::unlink(workPath[f].c_str());

  ctx.ElapsedLine();
  ctx.PbbInputLines(inPath, in.fileLength(), n, malformed);
}

}  // namespace tosk
