// "Sort Merge 10m": the whole input in memory, sorted stably by the deal key.
#include <memory>
#include <new>

#include "dealfiles/file_op_context.h"
#include "dealfiles/key_sort.h"
#include "dealfiles/pbb_record.h"

namespace tosk {

void SortMerge10m(FileOpContext& ctx) {
  constexpr uint64_t kMaxRecords = 10000000;
  const std::string inPath = WithExtension(ctx.names.input1, ".PBB");
  const std::string outPath = WithExtension(ctx.names.output1, ".PBB");
  const std::string tmpPath = WithExtension(ctx.names.output1, ".TMP");
  if (ctx.RefuseSameFile({{"Input file is ", inPath}},
                         {{"Output file is ", outPath}, {"Output file is ", tmpPath}}))
    return;

  RecordWriter out, tmp;
  if (!out.Open(outPath, BinaryFile::Mode::kCreate)) return ctx.OpenFailure("Output file is ", outPath);
  ctx.Wrote(outPath);
  if (!tmp.Open(tmpPath, BinaryFile::Mode::kCreate)) return ctx.OpenFailure("Output file is ", tmpPath);
  ctx.Wrote(tmpPath);
  RecordReader in(kPbbRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath);
  const uint64_t n = in.recordCount();
  ctx.SetTotal(int64_t(n));
  if (n > kMaxRecords) {
    ctx.report.AddLine();
    ctx.FileLine("Input file is ", inPath);
    ctx.report.Line("File Too Long");
    ctx.result.status = FileRunStatus::kTooLong;
    return;
  }

  {
    // n + 1 slots: never an empty block.
    std::unique_ptr<uint8_t[]> records(new uint8_t[size_t(n + 1) * kPbbRecordSize]);
    const uint32_t count = uint32_t(in.Read(records.get(), size_t(n)));
    ctx.SetProgress(int64_t(count) / 4);
    std::unique_ptr<uint32_t[]> order(new uint32_t[count + 1]);
    StableSortByDealKey(records.get(), count, order.get());
    ctx.SetProgress(int64_t(count) / 2);
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* r = records.get() + size_t(order[i]) * kPbbRecordSize;
      out.Write(r, kPbbRecordSize);
      tmp.Write(r, kPbbTmpItemSize);
    }
    ctx.SetProgress(int64_t(count));
  }
  const uint64_t outLength = out.Length();
  out.Close();
  tmp.Close();

  ctx.ElapsedLine();
  ctx.FileLine("Input file is ", inPath);
  ctx.report.Line("Input pbb file is %llu bytes long.", U64(in.fileLength()));
  ctx.report.Line("Number of Hands in original input file is     %ld  ", long(n));
  ctx.FileLine("Output file is ", outPath);
  ctx.report.Line("Output pbb file is %llu bytes long.", U64(outLength));
}

}  // namespace tosk
