// The loop of the record-for-record conversions ("Convert gdd to pdd", "Convert
// pdd to pbb", the ZRD conversions): one fixed-size record in, one out, malformed
// records skipped and counted. Internal to dealfiles/.
#pragma once
#include <cstring>
#include <string>

#include "dealfiles/file_op_context.h"
#include "dealfiles/record_status.h"

namespace tosk {

// Text records are lines: the last line of a file may lack its line end. A
// conversion of such records says so by giving From a member
// `static constexpr int kLineEnd` = the bytes of the line end.
template <class From>
concept LineRecord = requires { From::kLineEnd; };

// The input of a conversion as read: its path, its length and record size (for a
// partial record at its end; recordSize 0 when its end was read as a record) and
// its malformed records.
struct ConversionInput {
  const std::string& path;
  uint64_t length = 0;
  int recordSize = 0;
  MalformedRecords malformed;
};

// Lists the malformed records in the messages, closes the output of records of
// recordSize bytes and, when it closed, gives the report: elapsed time, "Input
// file is ", the count, the malformed records when there are any, a partial
// record at the input's end, "Output file is ", and the output length in
// outLengthFormat when there is one.
inline void FinishConversion(FileOpContext& ctx, RecordWriter& out, int recordSize, const ConversionInput& in,
                             const std::string& outPath, uint64_t written, const char* outLengthFormat = nullptr) {
  ctx.ListMalformed(in.path, in.malformed);
  const uint64_t outLength = outLengthFormat ? out.Length() : 0;
  if (!ctx.CloseOutputs({{out, "Output file is ", outPath, recordSize}})) return;

  ctx.ElapsedLine();
  ctx.FileLine("Input file is ", in.path);
  ctx.report.Line("Number of Hands with double Dummy data is     %ld  ", long(written));
  ctx.MalformedLines(in.malformed);
  if (in.recordSize != 0) ctx.PartialRecordLine(in.path, in.length, in.recordSize);
  ctx.FileLine("Output file is ", outPath);
  if (outLengthFormat) ctx.report.Line(outLengthFormat, U64(outLength));
}

// convert(in, &out) gives the record's status. The input is opened before the
// output is created, so a missing input leaves an existing output as it was. The
// report is FinishConversion's.
template <class From, class To, class Convert>
void ConvertRecords(FileOpContext& ctx, const std::string& inPath, const std::string& outPath, Convert convert,
                    const char* outLengthFormat) {
  if (ctx.RefuseSameFile({{"Input file is ", inPath}}, {{"Output file is ", outPath}})) return;
  RecordReader in(int(sizeof(From::bytes)));
  if (!in.Open(inPath)) return ctx.OpenFailure("Input file is ", inPath, in.lastErrno());
  RecordWriter out;
  if (!out.Open(outPath, BinaryFile::Mode::kReplace))
    return ctx.OpenFailure("Output file is ", outPath, out.lastErrno());
  ctx.SetTotal(int64_t(in.recordCount()));

  // Progress in steps: a shared counter per record costs more than the record.
  constexpr uint64_t kProgressStep = 4096;
  ConversionInput input{inPath, in.fileLength(), int(sizeof(From::bytes)), {}};
  uint64_t written = 0;
  while (const uint8_t* p = in.Next()) {
    From from;
    To to;
    std::memcpy(from.bytes, p, sizeof from.bytes);
    RecordStatus status = convert(from, &to);
    if (status == RecordStatus::kOk) {
      out.Write(to.bytes, sizeof to.bytes);
      ++written;
    } else {
      input.malformed.Add(in.recordsRead(), status);
    }
    if (in.recordsRead() % kProgressStep == 0) ctx.AddProgress(int64_t(kProgressStep));
  }
  ctx.AddProgress(int64_t(in.recordsRead() % kProgressStep));
  if constexpr (LineRecord<From>) {
    // A last line without its line end is still a record.
    constexpr uint64_t kTextBytes = sizeof(From::bytes) - From::kLineEnd;
    const uint64_t tail = in.fileLength() % sizeof(From::bytes);
    BinaryFile file;
    From from;
    To to;
    if (tail == kTextBytes && file.Open(inPath, BinaryFile::Mode::kRead) &&
        file.Seek(in.fileLength() - tail) && file.Read(from.bytes, tail) == tail) {
      input.recordSize = 0;
      std::memcpy(from.bytes + tail, &"\r\n"[2 - From::kLineEnd], From::kLineEnd);
      RecordStatus status = convert(from, &to);
      if (status == RecordStatus::kOk) {
        out.Write(to.bytes, sizeof to.bytes);
        ++written;
      } else {
        input.malformed.Add(in.recordsRead() + 1, status);
      }
    }
  }
  FinishConversion(ctx, out, int(sizeof(To::bytes)), input, outPath, written, outLengthFormat);
}

}  // namespace tosk
