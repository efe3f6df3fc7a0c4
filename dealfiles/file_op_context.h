// Shared pieces of the file-utility operations: the report line patterns, the
// paths, and the check that no output is also an input. Internal to dealfiles/.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dealfiles/file_operation.h"
#include "dealfiles/malformed_records.h"
#include "dealfiles/record_file.h"
#include "run/paths.h"

namespace tosk {

struct FileOpContext {
  const FileUtilityNames& names;
  ReportBuffer& report;
  RunControl& control;
  int64_t startTime;
  // The file the caller will save the report to ("": none); no output may be it.
  std::string reportPath;
  FileRunResult result;

  // "Input file is " and the full path name.
  void FileLine(const char* label, const std::string& path);
  // WriteFileErrorLines (an empty line, the file line, "File error"), the run a
  // file error, and the failure for standard error; the operation then ends.
  void FileFailure(const char* label, const Status& failure);
  // FileFailure with the errno of the failed open (0: "cannot be opened").
  void OpenFailure(const char* label, const std::string& path, int error = 0);
  // Closes each output, puts the new files in place and lists them as written.
  // Data that did not reach the disk (disk full, quota) is a FileFailure of the
  // first output that failed, none of them listed as written, false, and the
  // operation then ends: no new file replaces an old one and a file appended
  // to is cut back to its old length, with a line that says so.
  struct Output {
    RecordWriter& writer;
    const char* label;
    const std::string& path;
    int recordSize = 0;        // 0: not a file of records
    uint64_t recordsFrom = 0;  // where its records start (the old end, when appending)
    // A second writer into another output's file (one half of a sort written from
    // its own thread): checked and closed here, listed with the output it fills.
    bool partOfAnother = false;
  };
  bool CloseOutputs(std::initializer_list<Output> outputs);
  // "total time is    %ld seconds ".
  void ElapsedLine();
  // "Number of malformed records skipped is     %ld  " when count is not 0.
  void MalformedLine(uint64_t count);
  // MalformedLine, then the first few of them: "Record N skipped: " and the fault.
  void MalformedLines(const MalformedRecords& malformed);
  static constexpr size_t kReportedMalformed = 5;
  // The malformed records of the input at path in the messages: "PATH: record N
  // skipped: " and the fault, the first few of them (Warn).
  void ListMalformed(const std::string& path, const MalformedRecords& malformed);
  // An input of length bytes that ends in a partial record, which no operation
  // reads: "PATH: N bytes, not a whole number of S-byte records: the last T bytes
  // ignored" in the report (the full path) and in the messages. Nothing when the
  // records are whole.
  void PartialRecordLine(const std::string& path, uint64_t length, int recordSize);
  // "Input file is ", "Input pbb file is %I64u bytes long.", "Number of Hands in
  // original input file is     %ld  " (whole records, malformed or not), then
  // MalformedLines and PartialRecordLine.
  void PbbInputLines(const std::string& path, uint64_t length, uint64_t records, const MalformedRecords& malformed);
  // "Output file is " and "Output pbb file is %I64u bytes long.".
  void PbbOutputLines(const std::string& path, uint64_t length);
  // An input beyond what a sort holds: an empty line, "Input file is ", "File
  // Too Long", outcome kTooLong; the operation then ends.
  void TooLong(const std::string& path);
  // A complete output, for the caller's list of files written.
  void Wrote(const std::string& path) { result.filesWritten.push_back(path); }
  // Details of skipped records, the first few of them; the rest are counted, and
  // "and N more" follows the ones listed. text() builds the message only while
  // the list has room for it.
  template <class Text>
  void Warn(Text&& text) {
    if (listedWarnings < kMaxWarnings) {
      result.warnings.push_back(text());
      ++listedWarnings;
      moreAt = result.warnings.size();
    } else {
      ++droppedWarnings;
    }
  }
  // A file error, "PATH: reason": always listed, whatever the skipped records.
  void Error(const Status& failure);
  // Ends the list of skipped records; called once, at the end of the operation.
  void FinishWarnings();
  static constexpr size_t kMaxWarnings = MalformedRecords::kNamed;
  size_t listedWarnings = 0;
  size_t moreAt = 0;  // where "and N more" goes: after the last record listed
  uint64_t droppedWarnings = 0;

  // Each (label, path) of outputs against the report file and each of inputs:
  // the same path once resolved, or the same file on disk. On a match: an empty
  // line, the input's file line, the output's file line, "Output file is also an
  // input file, nothing done", outcome kRefused, and true. The report file shows
  // as "Output file is " on both lines, and the result says reportIsOutput.
  // Otherwise the outputs and the report are locked for the run (RefuseBusy).
  using LabeledPaths = std::vector<std::pair<const char*, std::string>>;
  bool RefuseSameFile(const LabeledPaths& inputs, const LabeledPaths& outputs);
  // Refuses the operation (outcome kRefused, a file error); nothing is touched.
  void Refuse() {
    result.outcome = FileRunOutcome::kRefused;
    result.runStatus = RunStatus::kFileError;
  }
  // Locks paths (RunControl::LockFiles). Another run holding one: outcome
  // kRefused, result.busy, the file and the other process for standard error,
  // nothing in the report (which is not saved), and true.
  bool RefuseBusy(const std::vector<std::string>& paths);

  void SetProgress(int64_t done) { control.progressDone.store(done, std::memory_order_relaxed); }
  void AddProgress(int64_t n) { control.progressDone.fetch_add(n, std::memory_order_relaxed); }
  void SetTotal(int64_t total) { control.progressTotal.store(total, std::memory_order_relaxed); }
};

// Counts and lengths go into the report formats as unsigned 64-bit numbers.
inline unsigned long long U64(uint64_t v) { return (unsigned long long)v; }

inline std::string WithExtension(const std::string& base, const char* extension) { return base + extension; }

// "PATH: record N skipped: " and the fault, for the messages.
inline std::string RecordWarning(const std::string& path, uint64_t number, RecordStatus status) {
  return path + ": record " + std::to_string(number) + " skipped: " + RecordStatusText(status);
}

// "N bytes, not a whole number of S-byte records": a file that ends in a partial record.
std::string NotWholeRecords(uint64_t length, int recordSize);

// The operations (op_*.cpp), with the numbers of their dialog buttons.
void ConvertPbn(FileOpContext& ctx, bool toBinary);  // 1, 5
void ConvertGddToPdd(FileOpContext& ctx);            // 2
void ConvertPddToPbb(FileOpContext& ctx);            // 6
void AddRecords(FileOpContext& ctx, bool binary);    // 3, 7
void AddAny(FileOpContext& ctx);                     // 11
void Sort20kPbb(FileOpContext& ctx);                 // 16
void CutPbb20k(FileOpContext& ctx);                  // 14
void CheckSortedPbbDup(FileOpContext& ctx);          // 4
void AddSortedPbb(FileOpContext& ctx);               // 15
void SortMerge10m(FileOpContext& ctx);               // 12
void SortMergePbb(FileOpContext& ctx);               // 8
void ConvertZrdToPbb(FileOpContext& ctx);            // 9
void ConvertPbbToZrd(FileOpContext& ctx);            // 10

}  // namespace tosk
