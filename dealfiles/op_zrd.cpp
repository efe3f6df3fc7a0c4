// "Convert zrd to pbb" and "Convert pbb to zrd": Richard Pavlicek's solved-deal
// library and the binary records, both ways, record for record.
#include <sys/stat.h>

#include <future>
#include <memory>

#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/record_conversion.h"
#include "dealfiles/zrd_record.h"

namespace tosk {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The library is built on Windows as "rpdd.zrd"; tosk writes ".ZRD". Either is
// read, the upper-case name first; a missing file is reported under that name.
std::string ZrdInputPath(const std::string& base) {
  const std::string upper = WithExtension(base, ".ZRD");
  const std::string lower = WithExtension(base, ".zrd");
  return !Exists(upper) && Exists(lower) ? lower : upper;
}

// Decodes records [0, count) of from into to, skipping malformed ones; returns the
// number written. firstIndex is the input index of record 0, counted from 1.
size_t DecodeZrdRun(const uint8_t* from, size_t count, uint8_t* to, uint64_t firstIndex, MalformedRecords& bad) {
  size_t made = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto* record = reinterpret_cast<const ZrdRecord*>(from + i * kZrdRecordSize);
    auto* pbb = reinterpret_cast<PbbRecord*>(to + made * kPbbRecordSize);
    const RecordStatus status = ZrdToPbb(*record, pbb);
    if (status == RecordStatus::kOk) ++made;
    else bad.Add(firstIndex + i, status);
  }
  return made;
}

}  // namespace

// The whole library is ten million records, and decoding them costs more than
// writing the 440 MB: each block is decoded in two halves on two threads, and
// written on a third while the next block is decoded. Report and checks as
// ConvertRecords.
void ConvertZrdToPbb(FileOpContext& ctx) {
  const std::string inPath = ZrdInputPath(ctx.names.input3);
  const std::string outPath = WithExtension(ctx.names.output3, ".PBB");
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Output file is ", outPath}})) return;
  constexpr size_t kBlock = 65536;  // records
  RecordReader in(kZrdRecordSize, kBlock * kZrdRecordSize);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter out(size_t(1) << 16);  // smaller than a block: blocks go straight to the file
  if (!out.Open(outPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  ctx.SetTotal(int64_t(in.recordCount()));

  std::unique_ptr<uint8_t[]> from(new uint8_t[kBlock * kZrdRecordSize]);
  std::unique_ptr<uint8_t[]> to[2] = {std::unique_ptr<uint8_t[]>(new uint8_t[kBlock * kPbbRecordSize]),
                                      std::unique_ptr<uint8_t[]>(new uint8_t[kBlock * kPbbRecordSize])};
  std::future<void> writing;
  ConversionInput input{inPath, in.fileLength(), kZrdRecordSize, {}};
  MalformedRecords bad[2];
  uint64_t written = 0, index = 0;
  for (int k = 0;; k ^= 1) {
    const size_t count = in.Read(from.get(), kBlock);
    if (count == 0) break;
    const size_t half = count / 2;
    bad[0] = bad[1] = MalformedRecords{};
    std::future<size_t> second = std::async(std::launch::async, [&, half, count, k] {
      return DecodeZrdRun(from.get() + half * kZrdRecordSize, count - half,
                          to[k].get() + half * kPbbRecordSize, index + 1 + half, bad[1]);
    });
    size_t made = DecodeZrdRun(from.get(), half, to[k].get(), index + 1, bad[0]);
    const size_t madeSecond = second.get();
    if (made < half)  // close the gap the skipped records left
      std::memmove(to[k].get() + made * kPbbRecordSize, to[k].get() + half * kPbbRecordSize,
                   madeSecond * kPbbRecordSize);
    made += madeSecond;
    for (const MalformedRecords& half : bad) input.malformed.Append(half);
    index += count;
    if (writing.valid()) writing.get();
    writing = std::async(std::launch::async, [&out, block = to[k].get(), made] {
      out.Write(block, made * kPbbRecordSize);
      out.Flush();
    });
    written += made;
    ctx.AddProgress(int64_t(count));
  }
  if (writing.valid()) writing.get();
  FinishConversion(ctx, out, kPbbRecordSize, input, outPath, written);
}

void ConvertPbbToZrd(FileOpContext& ctx) {
  ConvertRecords<PbbRecord, ZrdRecord>(ctx, WithExtension(ctx.names.input3, ".PBB"),
                                       WithExtension(ctx.names.output3, ".ZRD"), PbbToZrd, nullptr);
}

}  // namespace tosk
