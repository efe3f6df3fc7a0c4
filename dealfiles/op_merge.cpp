// "Check sorted pbb  dup" and "Add sorted pbb 1,2 to output": streaming passes
// over sorted binary files.
#include <cstring>

#include "dealfiles/deal_key.h"
#include "dealfiles/file_op_context.h"
#include "dealfiles/sorted_merge.h"

namespace tosk {

void CheckSortedPbbDup(FileOpContext& ctx) {
  const std::string inPath = WithExtension(ctx.names.input1, ".PBB");
  const std::string dupPath = WithExtension(ctx.names.output1, ".DUP");
  const std::string outPath = WithExtension(ctx.names.output1, ".PBB");
  const std::string tmpPath = WithExtension(ctx.names.output1, ".TMP");
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Duplicate file is ", dupPath},
                                                        {"Output file is ", outPath},
                                                        {"Output file is ", tmpPath}}))
    return;

  RecordReader in(kPbbRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter dup, out, tmp;
  if (!dup.Open(dupPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Duplicate file is ", dupPath, dup.lastErrno());
  if (!out.Open(outPath, BinaryFile::Mode::kReplace)) return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  if (!tmp.Open(tmpPath, BinaryFile::Mode::kReplace)) return ctx.OpenFailure("Output file is ", tmpPath, tmp.lastErrno());
  const uint64_t n = in.recordCount();
  ctx.SetTotal(int64_t(n));

  // The first record is compared with one of all-zero hands, below any real deal.
  uint8_t previous[kPbbRecordSize] = {};
  uint64_t duplicates = 0, unsorted = 0;
  while (const uint8_t* r = in.Next()) {
    int c = CompareDealKey(r, previous);
    if (c > 0) {
      out.Write(r, kPbbRecordSize);
      tmp.Write(r, kPbbTmpItemSize);
    } else if (c == 0) {
      ++duplicates;
      dup.Write(r, kPbbRecordSize);
    } else {
      ++unsorted;
    }
    std::memcpy(previous, r, kPbbRecordSize);
    ctx.AddProgress(1);
  }
  const uint64_t outLength = out.Length();
  if (!ctx.CloseOutputs({{dup, "Duplicate file is ", dupPath, kPbbRecordSize},
                         {out, "Output file is ", outPath, kPbbRecordSize},
                         {tmp, "Output file is ", tmpPath, kPbbTmpItemSize}}))
    return;

  ctx.ElapsedLine();
  ctx.PbbInputLines(inPath, in.fileLength(), n);
  ctx.PbbOutputLines(outPath, outLength);
  ctx.report.Line("Number of Hands in output file is     %ld  ", long(outLength / kPbbRecordSize));
  ctx.report.Line("Number of duplicate record is %llu .", U64(duplicates));
  ctx.report.Line("Number of no sort record is %llu .", U64(unsorted));
}

namespace {

// The 0-based index of the first record whose key is below the one before it,
// or 0 when the records are in order.
uint64_t FirstOutOfOrder(RecordReader& in) {
  uint8_t previous[kPbbRecordSize] = {};
  uint64_t index = 0;
  while (const uint8_t* r = in.Next()) {
    if (index > 0 && CompareDealKey(r, previous) < 0) return index;
    std::memcpy(previous, r, kPbbRecordSize);
    ++index;
  }
  return 0;
}

}  // namespace

void AddSortedPbb(FileOpContext& ctx) {
  const std::string dupPath = WithExtension(ctx.names.addTo, ".DUP");
  const std::string outPath = WithExtension(ctx.names.addTo, ".PBB");
  const std::string pathA = WithExtension(ctx.names.input2, ".PBB");
  const std::string pathB = WithExtension(ctx.names.input1, ".PBB");
  if (ctx.RefuseSameFile({{"Input file is ", pathA}, {"Input file is ", pathB}},
                         {{"Duplicate file is ", dupPath}, {"Output file is ", outPath}}))
    return;

  RecordReader a(kPbbRecordSize), b(kPbbRecordSize);
  if (!a.Open(pathA)) return ctx.OpenFailure("Input file is ", pathA, a.lastErrno());
  if (!b.Open(pathB)) return ctx.OpenFailure("Input file is ", pathB, b.lastErrno());
  RecordWriter dup, out;
  if (!dup.Open(dupPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Duplicate file is ", dupPath, dup.lastErrno());
  if (!out.Open(outPath, BinaryFile::Mode::kReplace)) return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  ctx.SetTotal(int64_t(a.recordCount() + b.recordCount()));
  // A merge of unsorted runs would look right and be wrong: each input is
  // checked first, and the first record out of order is named.
  for (auto [reader, path] : {std::pair<RecordReader*, const std::string*>{&a, &pathA}, {&b, &pathB}}) {
    if (const uint64_t at = FirstOutOfOrder(*reader); at != 0)
      return ctx.FileFailure("Input file is ", *path,
                             "not sorted: record " + std::to_string(at + 1) + " comes before record " +
                                 std::to_string(at) + "; nothing done (sort it first: sort-10m or sortmerge-pbb)");
    if (!reader->Rewind()) return ctx.OpenFailure("Input file is ", *path, reader->lastErrno());
  }

  MergeCounts counts = MergeSortedRuns(a, a.recordCount(), b, b.recordCount(), out, dup, ctx.control);
  // Written from the start of a file that may have been longer: cut it to the merge.
  out.Truncate(out.position());
  const uint64_t outLength = out.Length();
  if (!ctx.CloseOutputs({{dup, "Duplicate file is ", dupPath, kPbbRecordSize},
                         {out, "Output file is ", outPath, kPbbRecordSize}}))
    return;

  ctx.ElapsedLine();
  ctx.FileLine("Input1 file is ", pathA);
  ctx.report.Line("Input1 pbb file is %llu bytes long.", U64(a.fileLength()));
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(a.recordCount()));
  ctx.FileLine("Input2 file is ", pathB);
  ctx.report.Line("Input2 pbb file is %llu bytes long.", U64(b.fileLength()));
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(b.recordCount()));
  ctx.PbbOutputLines(outPath, outLength);
  ctx.report.Line("Number of Hands with double Dummy data in output file is     %ld  ",
                  long(outLength / kPbbRecordSize));
  ctx.report.Line("Number of duplicate record is %llu .", U64(counts.duplicates));
}

}  // namespace tosk
