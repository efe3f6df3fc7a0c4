// "Check sorted pbb  dup" and "Add sorted pbb 1,2 to output": streaming passes
// over sorted binary files. A malformed record is skipped: it is neither written
// nor compared with its neighbours.
#include <cstring>
#include <tuple>

#include "dealfiles/deal_key.h"
#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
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
  MalformedRecords malformed;
  while (const uint8_t* r = in.Next()) {
    ctx.AddProgress(1);
    if (const RecordStatus status = CheckPbb(r); status != RecordStatus::kOk) {
      malformed.Add(in.recordsRead(), status);
      continue;
    }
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
  }
  ctx.ListMalformed(inPath, malformed);
  const uint64_t outLength = out.Length();
  if (!ctx.CloseOutputs({{dup, "Duplicate file is ", dupPath, kPbbRecordSize},
                         {out, "Output file is ", outPath, kPbbRecordSize},
                         {tmp, "Output file is ", tmpPath, kPbbTmpItemSize}}))
    return;

  ctx.ElapsedLine();
  ctx.PbbInputLines(inPath, in.fileLength(), n, malformed);
  ctx.PbbOutputLines(outPath, outLength);
  ctx.report.Line("Number of Hands in output file is     %ld  ", long(outLength / kPbbRecordSize));
  ctx.report.Line("Number of duplicate record is %llu .", U64(duplicates));
  ctx.report.Line("Number of no sort record is %llu .", U64(unsorted));
}

namespace {

// Where a sorted input is not: the number of the first record whose key is below
// that of the good record before it, and that record's number (both counted from
// 1); 0 and 0 when the good records are in order. Malformed records are passed
// over and go to malformed.
struct OutOfOrder {
  uint64_t number = 0, previousNumber = 0;
};
OutOfOrder FirstOutOfOrder(RecordReader& in, MalformedRecords& malformed) {
  uint8_t previous[kPbbRecordSize] = {};
  uint64_t previousNumber = 0;
  while (const uint8_t* r = in.Next()) {
    if (const RecordStatus status = CheckPbb(r); status != RecordStatus::kOk) {
      malformed.Add(in.recordsRead(), status);
      continue;
    }
    if (previousNumber > 0 && CompareDealKey(r, previous) < 0) return {in.recordsRead(), previousNumber};
    std::memcpy(previous, r, kPbbRecordSize);
    previousNumber = in.recordsRead();
  }
  return {};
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
  // checked first, and the first record out of order is named. The same pass
  // finds the malformed records, which the merge passes over.
  MalformedRecords malformedA, malformedB;
  for (auto [reader, path, malformed] : {std::tuple{&a, &pathA, &malformedA}, std::tuple{&b, &pathB, &malformedB}}) {
    if (const OutOfOrder at = FirstOutOfOrder(*reader, *malformed); at.number != 0)
      return ctx.FileFailure("Input file is ",
                             Status::Corrupt(*path, "not sorted: record " + std::to_string(at.number) +
                                                        " comes before record " + std::to_string(at.previousNumber) +
                                                        "; nothing done (sort it first: sort-10m or sortmerge-pbb)"));
    if (!reader->Rewind()) return ctx.OpenFailure("Input file is ", *path, reader->lastErrno());
  }
  ctx.ListMalformed(pathA, malformedA);
  ctx.ListMalformed(pathB, malformedB);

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
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(a.recordCount() - malformedA.count));
  ctx.MalformedLines(malformedA);
  ctx.PartialRecordLine(pathA, a.fileLength(), kPbbRecordSize);
  ctx.FileLine("Input2 file is ", pathB);
  ctx.report.Line("Input2 pbb file is %llu bytes long.", U64(b.fileLength()));
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(b.recordCount() - malformedB.count));
  ctx.MalformedLines(malformedB);
  ctx.PartialRecordLine(pathB, b.fileLength(), kPbbRecordSize);
  ctx.PbbOutputLines(outPath, outLength);
  ctx.report.Line("Number of Hands with double Dummy data in output file is     %ld  ",
                  long(outLength / kPbbRecordSize));
  ctx.report.Line("Number of duplicate record is %llu .", U64(counts.duplicates));
}

}  // namespace tosk
