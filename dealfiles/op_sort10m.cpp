// "Sort Merge 10m": the whole input in memory, sorted stably by the deal key.
#include <thread>

#include "dealfiles/file_op_context.h"
#include "dealfiles/key_sort.h"
#include "dealfiles/pbb_record.h"

namespace tosk {

namespace {

// Below this many records a second thread is not worth starting.
constexpr uint64_t kParallelMinimum = 200000;

}  // namespace

void SortMerge10m(FileOpContext& ctx) {
  constexpr uint64_t kMaxRecords = 10000000;
  static_assert(kMaxRecords <= KeyBucketSort::kMaxRecords);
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
    const bool parallel = n >= kParallelMinimum && std::thread::hardware_concurrency() > 1;
    KeyBucketSort sorter;
    // The records stay in the page cache: the sort reads them through a mapping.
    MappedFile input;
    if (!input.Map(inPath, n * kPbbRecordSize, /*sequential=*/false)) return ctx.OpenFailure("Input file is ", inPath);
    sorter.Load(input.data(), n, parallel);
    ctx.SetProgress(int64_t(n) / 2);
    auto emitTo = [](RecordWriter& pbb, RecordWriter& tmpItems) {
      return [&pbb, &tmpItems](const uint8_t* r) {
        pbb.Write(r, kPbbRecordSize);
        tmpItems.Write(r, kPbbTmpItemSize);
      };
    };
    // The upper half of the buckets goes to its place in the files from a second
    // thread, through writers of its own.
    const size_t middle = sorter.MiddleBucket();
    RecordWriter upperOut, upperTmp;
    const uint64_t upperStart = sorter.RecordsBefore(middle);
    bool split = parallel && upperOut.Open(outPath, BinaryFile::Mode::kUpdate) &&
                 upperTmp.Open(tmpPath, BinaryFile::Mode::kUpdate) &&
                 upperOut.Seek(upperStart * kPbbRecordSize) && upperTmp.Seek(upperStart * kPbbTmpItemSize);
    if (split) {
      std::thread upper([&] {
        sorter.SortBuckets(middle, KeyBucketSort::kBuckets);
        sorter.ForEachSorted(middle, KeyBucketSort::kBuckets, emitTo(upperOut, upperTmp));
      });
      sorter.SortBuckets(0, middle);
      sorter.ForEachSorted(0, middle, emitTo(out, tmp));
      upper.join();
      if (!upperOut.Close() || !upperTmp.Close()) ctx.Warn(outPath + ": write error");
    } else {
      sorter.SortBuckets(0, KeyBucketSort::kBuckets);
      sorter.ForEachSorted(0, KeyBucketSort::kBuckets, emitTo(out, tmp));
    }
    ctx.SetProgress(int64_t(n));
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
