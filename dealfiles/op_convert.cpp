// "Convert pbn to pdd", "Convert pbn to pbb", "Convert gdd to pdd",
// "Convert pdd to pbb": one record in, one record out, malformed records skipped.
#include <cstring>
#include <memory>

#include "dealfiles/file_op_context.h"
#include "dealfiles/gdd_record.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pbn_scanner.h"
#include "dealfiles/record_conversion.h"

namespace tosk {
namespace {

class RecordOutput : public PbnDealSink {
 public:
  RecordOutput(RecordWriter& out, bool binary, FileOpContext& ctx, const std::string& inputPath)
      : out_(out), binary_(binary), ctx_(ctx), inputPath_(inputPath) {}

  void OnDeal(const PddRecord& record, const DealMasks& deal, const DdTrickTable& tricks) override {
    if (binary_) {
      PbbRecord pbb;
      EncodePbb(deal, tricks, &pbb);
      out_.Write(pbb.bytes, kPbbRecordSize);
    } else {
      out_.Write(record.bytes, kPddRecordSize);
    }
  }
  void OnMalformed(uint64_t offset, RecordStatus status) override {
    ctx_.Warn([&] {
      return inputPath_ + ": deal at byte " + std::to_string(offset) + " skipped: " + RecordStatusText(status);
    });
  }

 private:
  RecordWriter& out_;
  bool binary_;
  FileOpContext& ctx_;
  const std::string& inputPath_;
};

}  // namespace

void ConvertPbn(FileOpContext& ctx, bool toBinary) {
  const std::string inPath = WithExtension(ctx.names.pbnInput, ".PBN");
  const std::string outPath = WithExtension(ctx.names.convertOutput, toBinary ? ".PBB" : ".PDD");
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Output file is ", outPath}})) return;

  BinaryFile in;
  if (!in.Open(inPath, BinaryFile::Mode::kRead)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter out;
  if (!out.Open(outPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  const uint64_t inLength = in.Length();
  ctx.SetTotal(int64_t(inLength));

  RecordOutput sink(out, toBinary, ctx, inPath);
  PbnScanner scanner(sink);
  constexpr size_t kBufferBytes = size_t(1) << 20;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kBufferBytes]);
  size_t have = 0;
  bool atEnd = false;
  while (!atEnd) {
    size_t want = kBufferBytes - have;
    size_t got = in.Read(buffer.get() + have, want);
    atEnd = got < want;
    have += got;
    size_t used = scanner.Scan(buffer.get(), have, atEnd);
    ctx.AddProgress(int64_t(used));
    std::memmove(buffer.get(), buffer.get() + used, have - used);
    have -= used;
  }
  in.Close();
  const uint64_t outLength = out.Length();
  if (!ctx.CloseOutputs({{out, "Output file is ", outPath, toBinary ? kPbbRecordSize : kPddRecordSize}})) return;

  ctx.ElapsedLine();
  ctx.FileLine("Input file is ", inPath);
  ctx.report.Line("Input pbn file is %llu bytes long.", U64(inLength));
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(scanner.recordCount()));
  ctx.MalformedLine(scanner.malformedCount());
  ctx.FileLine("Output file is ", outPath);
  if (toBinary)
    ctx.report.Line("Output pbb file is %llu bytes long.", U64(outLength));
  else
    ctx.report.Line("Output pdd file is %llu bytes long.", U64(outLength));
}

// GIB's library and the research sets built from it come with LF or CR LF line
// ends; the first line tells which.
void ConvertGddToPdd(FileOpContext& ctx) {
  const std::string inPath = WithExtension(ctx.names.input3, ".GDD");
  const std::string outPath = WithExtension(ctx.names.output3, ".PDD");
  char start[kGddRecordSize + 1];
  size_t got = 0;
  {
    BinaryFile probe;
    if (probe.Open(inPath, BinaryFile::Mode::kRead)) got = probe.Read(start, sizeof start);
  }
  if (GddHasCrLf(start, got))
    ConvertRecords<GddCrLfRecord, PddRecord>(ctx, inPath, outPath, GddCrLfToPdd, "Output pdd file is %llu bytes long.");
  else
    ConvertRecords<GddRecord, PddRecord>(ctx, inPath, outPath, GddToPdd, "Output pdd file is %llu bytes long.");
}

void ConvertPddToPbb(FileOpContext& ctx) {
  ConvertRecords<PddRecord, PbbRecord>(ctx, WithExtension(ctx.names.input3, ".PDD"),
                                       WithExtension(ctx.names.output3, ".PBB"), PddToPbb, nullptr);
}

}  // namespace tosk
