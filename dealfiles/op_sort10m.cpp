// "Sort Merge 10m": the whole input in memory, sorted stably by the deal key;
// malformed records are left out as the sort first reads them.
#include <thread>

#include "dealfiles/file_op_context.h"
#include "dealfiles/key_sort.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pbb_sort_files.h"

namespace tosk {

namespace {

// Below this many records a second thread is not worth starting.
constexpr uint64_t kParallelMinimum = 200000;

}  // namespace

void SortMerge10m(FileOpContext& ctx) {
  constexpr uint64_t kMaxRecords = 10000000;
  static_assert(kMaxRecords <= KeyBucketSort::kMaxRecords);
  PbbSortFiles files;
  if (!files.Open(ctx, kMaxRecords)) return;
  const uint64_t n = files.records;

  const bool parallel = n >= kParallelMinimum && std::thread::hardware_concurrency() > 1;
  KeyBucketSort sorter;
  // The records stay in the page cache: the sort reads them through a mapping.
  MappedFile input;
  if (!input.Map(files.inPath, n * kPbbRecordSize, /*sequential=*/false))
    return ctx.OpenFailure("Input file is ", files.inPath);
  sorter.Load(input.data(), n, parallel, files.malformed);
  ctx.ListMalformed(files.inPath, files.malformed);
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
  bool split = parallel && upperOut.Open(files.out.writePath(), BinaryFile::Mode::kUpdate) &&
               upperTmp.Open(files.tmp.writePath(), BinaryFile::Mode::kUpdate) &&
               upperOut.Seek(upperStart * kPbbRecordSize) && upperTmp.Seek(upperStart * kPbbTmpItemSize);
  if (split) {
    std::thread upper([&] {
      sorter.SortBuckets(middle, KeyBucketSort::kBuckets);
      sorter.ForEachSorted(middle, KeyBucketSort::kBuckets, emitTo(upperOut, upperTmp));
    });
    sorter.SortBuckets(0, middle);
    sorter.ForEachSorted(0, middle, emitTo(files.out, files.tmp));
    upper.join();
    if (!ctx.CloseOutputs({{upperOut, "Output file is ", files.outPath, kPbbRecordSize, 0, true},
                           {upperTmp, "Output file is ", files.tmpPath, kPbbTmpItemSize, 0, true}}))
      return;
  } else {
    sorter.SortBuckets(0, KeyBucketSort::kBuckets);
    sorter.ForEachSorted(0, KeyBucketSort::kBuckets, emitTo(files.out, files.tmp));
  }
  ctx.SetProgress(int64_t(n));
  files.Finish(ctx);
}

}  // namespace tosk
