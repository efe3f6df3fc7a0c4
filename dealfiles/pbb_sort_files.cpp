/*
 * Opens the files of the whole-input sorts and writes the report at their end. Open must return
 * true before the sort writes to out and tmp or fills malformed; Finish then closes both outputs,
 * each with its own item size, and reports the input and output.
 */
#include "dealfiles/pbb_sort_files.h"

namespace tosk {

bool PbbSortFiles::Open(FileOpContext& ctx, uint64_t maxRecords) {
  inPath = WithExtension(ctx.names.input1, ".PBB");
  outPath = WithExtension(ctx.names.output1, ".PBB");
  tmpPath = WithExtension(ctx.names.output1, ".TMP");
  if (ctx.RefuseSameFile({{"Input file is ", inPath}},
                         {{"Output file is ", outPath}, {"Output file is ", tmpPath}}))
    return false;
  // The input is opened and measured first: a missing or too long input leaves
  // the outputs as they were.
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno()), false;
  records = in.recordCount();
  ctx.SetTotal(int64_t(records));
  // The total is set before the length test, so a too-long input still shows its record count.
  if (records > maxRecords) return ctx.TooLong(inPath), false;
  if (!out.Open(outPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Output file is ", outPath, out.lastErrno()), false;
  if (!tmp.Open(tmpPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Output file is ", tmpPath, tmp.lastErrno()), false;
  return true;
}

void PbbSortFiles::Finish(FileOpContext& ctx) {
  // Read before CloseOutputs closes out; the output lines report this length.
  const uint64_t outLength = out.Length();
  if (!ctx.CloseOutputs({{out, "Output file is ", outPath, kPbbRecordSize},
                         {tmp, "Output file is ", tmpPath, kPbbTmpItemSize}}))
    return;
  ctx.ElapsedLine();
  ctx.PbbInputLines(inPath, in.fileLength(), records, malformed);
  ctx.PbbOutputLines(outPath, outLength);
}

}  // namespace tosk
