// "Add pdd", "Add pbb" and "Add any (name.typ)": append one file to another; deal
// records are checked on the way and a malformed one is skipped.
#include <cstring>
#include <memory>
#include <string_view>

#include "dealfiles/deal_record.h"
#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"
#include "run/paths.h"

namespace tosk {
namespace {

// The first input record as report text: a text record without its line feed,
// a binary record as hands, "!" and digits. No control byte reaches the report.
std::string RecordText(const uint8_t* record, bool binary) {
  if (binary) {
    PbbRecord pbb;
    std::memcpy(pbb.bytes, record, kPbbRecordSize);
    return PbbToText(pbb);
  }
  std::string text;
  for (int i = 0; i < kPddRecordSize - 1 && record[i] != 0; ++i)
    text += (record[i] < 0x20 || record[i] == 0x7F) ? '?' : char(record[i]);
  return text;
}

// Deal records of input appended to output, each checked first: a malformed
// record is skipped. A file added twice is caught by its first good record.
void AddRecordFile(FileOpContext& ctx, const std::string& inPath, const std::string& outPath, bool binary) {
  const int size = binary ? kPbbRecordSize : kPddRecordSize;
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Output file is ", outPath}})) return;

  RecordReader in(size);
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter out;
  if (!out.Open(outPath, BinaryFile::Mode::kUpdate))
    return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  ctx.SetTotal(int64_t(in.recordCount()));
  // Records appended after a torn one could never be read back in step.
  if (const uint64_t part = out.Length() % uint64_t(size); part != 0) {
    const uint64_t whole = out.Length() - part;
    return ctx.FileFailure("Output file is ",
                           Status::Corrupt(outPath, NotWholeRecords(out.Length(), size) +
                                                        ": nothing added; cut it back with: truncate -s " +
                                                        std::to_string(whole) + " " + outPath));
  }

  bool alreadyThere = false;
  std::unique_ptr<uint8_t[]> first(new uint8_t[size_t(size)]);
  if (out.Length() / uint64_t(size) >= 1) {
    bool found = false;
    while (const uint8_t* p = in.Next())
      if (CheckDealRecord(p, !binary) == RecordStatus::kOk) {
        std::memcpy(first.get(), p, size_t(size));
        found = true;
        break;
      }
    RecordReader existing(size);
    if (found && existing.Open(outPath)) {
      while (const uint8_t* p = existing.Next())
        if (std::memcmp(p, first.get(), size_t(size)) == 0) {
          alreadyThere = true;
          break;
        }
    }
  }
  const uint64_t originalLength = out.SeekEnd();
  // Without the end, appending would overwrite the file from its start.
  if (!out.ok()) return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  in.Rewind();

  uint64_t appended = 0;
  MalformedRecords malformed;
  if (!alreadyThere) {
    while (const uint8_t* p = in.Next()) {
      if (const RecordStatus status = CheckDealRecord(p, !binary); status != RecordStatus::kOk) {
        malformed.Add(in.recordsRead(), status);
      } else {
        out.Write(p, size_t(size));
        ++appended;
      }
      ctx.AddProgress(1);
    }
  }
  ctx.ListMalformed(inPath, malformed);
  const uint64_t newLength = out.Length();
  if (!ctx.CloseOutputs({{out, "Output file is ", outPath, size, originalLength}})) return;

  ctx.ElapsedLine();
  if (alreadyThere)
    ctx.report.Line("First input record already in output file %s", RecordText(first.get(), binary).c_str());
  ctx.FileLine("Input file is ", inPath);
  if (binary) ctx.report.Line("Input pbb file is %llu bytes long.", U64(in.fileLength()));
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(appended));
  ctx.MalformedLines(malformed);
  ctx.PartialRecordLine(inPath, in.fileLength(), size);
  ctx.FileLine("Output file is ", outPath);
  if (binary) {
    ctx.report.Line("Output pbb file is %llu bytes long.", U64(newLength));
    ctx.report.Line("Original output pbb file is %llu bytes long.", U64(originalLength));
  } else {
    ctx.report.Line("Output pdd file is %llu bytes long.", U64(newLength));
    ctx.report.Line("Original output pdd file is %llu bytes long.", U64(originalLength));
  }
}

}  // namespace

void AddRecords(FileOpContext& ctx, bool binary) {
  const char* extension = binary ? ".PBB" : ".PDD";
  AddRecordFile(ctx, WithExtension(ctx.names.input2, extension), WithExtension(ctx.names.addTo, extension), binary);
}

void AddAny(FileOpContext& ctx) {
  const std::string& inPath = ctx.names.input2;
  const std::string& outPath = ctx.names.addTo;
  // A deal file is added as "Add pbb" and "Add pdd" add it, its records checked.
  if (HasExtension(inPath, ".pbb")) return AddRecordFile(ctx, inPath, outPath, true);
  if (HasExtension(inPath, ".pdd")) return AddRecordFile(ctx, inPath, outPath, false);
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Output file is ", outPath}})) return;

  BinaryFile in;
  if (!in.Open(inPath, BinaryFile::Mode::kRead)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter out;
  if (!out.Open(outPath, BinaryFile::Mode::kUpdate)) return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  const uint64_t inLength = in.Length();
  ctx.SetTotal(int64_t(inLength));

  const uint64_t originalLength = out.SeekEnd();
  if (!out.ok()) return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  constexpr size_t kChunk = size_t(1) << 20;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kChunk]);
  while (size_t got = in.Read(buffer.get(), kChunk)) {
    out.Write(buffer.get(), got);
    ctx.AddProgress(int64_t(got));
    if (got < kChunk) break;
  }
  in.Close();
  const uint64_t newLength = out.Length();
  if (!ctx.CloseOutputs({{out, "Output file is ", outPath, 0, originalLength}})) return;

  ctx.ElapsedLine();
  ctx.FileLine("Input file is ", inPath);
  ctx.report.Line("Input file is %llu bytes long.", U64(inLength));
  ctx.FileLine("Output file is ", outPath);
  ctx.report.Line("Output file is %llu bytes long.", U64(newLength));
  ctx.report.Line("Original output file is %llu bytes long.", U64(originalLength));
}

}  // namespace tosk
