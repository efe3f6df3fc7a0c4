// "Sort 20k pbb binary" and "Cut pbb into 20k files": in-memory sorts of up to
// 20000 records with the binary insertion sort. Malformed records are dropped as
// each table is read.
#include <memory>
#include <vector>

#include "dealfiles/file_op_context.h"
#include "dealfiles/insertion_sort.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pbb_sort_files.h"

namespace tosk {
namespace {

constexpr uint32_t kSlotCount = 20000;

// The fixed slot table and the sorted order of the records in it.
struct SlotTable {
  std::unique_ptr<uint8_t[]> records{new uint8_t[size_t(kSlotCount) * kPbbRecordSize]};
  std::unique_ptr<uint32_t[]> order{new uint32_t[kSlotCount]};
  RunSortScratch scratch;
};

// Writes the sorted records: 42 bytes to the .PBB file, the first 4 to the .TMP file.
void WriteSorted(const SlotTable& t, uint32_t n, RecordWriter& pbb, RecordWriter& tmp) {
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* r = t.records.get() + size_t(t.order[i]) * kPbbRecordSize;
    pbb.Write(r, kPbbRecordSize);
    tmp.Write(r, kPbbTmpItemSize);
  }
}

}  // namespace

void Sort20kPbb(FileOpContext& ctx) {
  PbbSortFiles files;
  if (!files.Open(ctx, kSlotCount)) return;
  ctx.SetProgress(1);
  SlotTable table;
  const uint32_t count = uint32_t(files.in.Read(table.records.get(), kSlotCount));
  const uint32_t kept = uint32_t(DropMalformedPbb(table.records.get(), count, 1, files.malformed));
  ctx.ListMalformed(files.inPath, files.malformed);
  SortRun(table.records.get(), kept, table.order.get(), table.scratch);
  if (count > 1) ctx.AddProgress(count - 1);
  WriteSorted(table, kept, files.out, files.tmp);
  files.Finish(ctx);
}

void CutPbb20k(FileOpContext& ctx) {
  const std::string inPath = WithExtension(ctx.names.input3, ".PBB");
  auto chunkStem = [&](uint64_t k) { return ctx.names.output3 + std::to_string(k); };

  // The chunk names this input will need, checked before anything is written.
  {
    BinaryFile probe;
    if (probe.Open(inPath, BinaryFile::Mode::kRead)) {
      uint64_t n = probe.Length() / kPbbRecordSize;
      FileOpContext::LabeledPaths outputs;
      for (uint64_t k = 1; k <= (n + kSlotCount - 1) / kSlotCount; ++k) {
        outputs.push_back({"Output file is ", chunkStem(k) + ".PBB"});
        outputs.push_back({"Output file is ", chunkStem(k) + ".TMP"});
      }
      if (ctx.RefuseSameFile({{"Input file is ", inPath}}, outputs)) return;
    }
  }

  RecordReader in(kPbbRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  const uint64_t n = in.recordCount();
  ctx.SetTotal(int64_t(n));
  ctx.SetProgress(1);

  SlotTable table;
  MalformedRecords malformed;
  // A chunk holds the good records of its 20000 input records: chunk k stays the
  // sort of the same stretch of the input, however many records were malformed.
  for (uint64_t k = 1;; ++k) {
    const uint64_t firstNumber = in.recordsRead() + 1;
    const uint32_t count = uint32_t(in.Read(table.records.get(), kSlotCount));
    if (count == 0) break;
    const uint32_t kept = uint32_t(DropMalformedPbb(table.records.get(), count, firstNumber, malformed));
    SortRun(table.records.get(), kept, table.order.get(), table.scratch);
    ctx.AddProgress(count - 1);
    const std::string outPath = chunkStem(k) + ".PBB";
    const std::string tmpPath = chunkStem(k) + ".TMP";
    RecordWriter out, tmp;
    if (!out.Open(outPath, BinaryFile::Mode::kReplace))
      return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
    if (!tmp.Open(tmpPath, BinaryFile::Mode::kReplace))
      return ctx.OpenFailure("Output file is ", tmpPath, tmp.lastErrno());
    WriteSorted(table, kept, out, tmp);
    const uint64_t outLength = out.Length();
    if (!ctx.CloseOutputs({{out, "Output file is ", outPath, kPbbRecordSize},
                           {tmp, "Output file is ", tmpPath, kPbbTmpItemSize}}))
      return ctx.ListMalformed(inPath, malformed);
    ctx.PbbOutputLines(outPath, outLength);
  }
  ctx.ListMalformed(inPath, malformed);

  ctx.ElapsedLine();
  ctx.PbbInputLines(inPath, in.fileLength(), n, malformed);
}

}  // namespace tosk
