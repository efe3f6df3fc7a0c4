/*
 * Holds the command-line table of file operations with lookups by command name and by button
 * number, the report and warning helpers of FileOpContext, and RunFileOperation, which drives one
 * run. RunFileOperation takes the start time, clears the report, builds a FileOpContext and hands
 * it to one operation. The operation writes report lines and warnings through the context, calls
 * RefuseSameFile before it touches an output, and calls CloseOutputs at its end. Afterwards the
 * driver locks the report path if nothing is locked yet, places the "and N more" line once, and
 * releases the locks unless the caller keeps them.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "dealfiles/file_op_context.h"
#include "dealfiles/file_operation.h"
#include "dealfiles/pbb_record.h"
#include "run/status.h"

namespace tosk {

// Built once, on the first call. kNone and button 13 have no entry, so both lookups return nullptr
// for them.
const std::vector<FileOperationName>& FileOperationNames() {
  static const std::vector<FileOperationName> names = {
      {FileOperation::kConvertPbnToPdd, "pbn-to-pdd", "Convert pbn to pdd",
       "pbn_input.PBN -> convert_output.PDD"},
      {FileOperation::kConvertPbnToPbb, "pbn-to-pbb", "Convert pbn to pbb",
       "pbn_input.PBN -> convert_output.PBB"},
      {FileOperation::kConvertGddToPdd, "gdd-to-pdd", "Convert gdd to pdd",
       "input3.GDD -> output3.PDD; GIB's library text form (Library.asc) and the research sets in that form, LF or CR LF line ends"},
      {FileOperation::kConvertPddToPbb, "pdd-to-pbb", "Convert pdd to pbb",
       "input3.PDD -> output3.PBB"},
      {FileOperation::kCutPbb20k, "cut-pbb", "Cut pbb into 20k files",
       "input3.PBB -> output3<k>.PBB and .TMP, 20000 sorted records each"},
      {FileOperation::kAddPdd, "add-pdd", "Add pdd",
       "input2.PDD appended to add_to.PDD"},
      {FileOperation::kAddPbb, "add-pbb", "Add pbb",
       "input2.PBB appended to add_to.PBB"},
      {FileOperation::kAddAny, "add-any", "Add any (name.typ)",
       "input2 appended to add_to, names as typed"},
      {FileOperation::kAddSortedPbb, "merge-sorted-pbb", "Add sorted pbb 1,2 to output",
       "input2.PBB and input1.PBB merged into add_to.PBB, duplicates to add_to.DUP"},
      {FileOperation::kCheckSortedPbbDup, "check-sorted-pbb", "Check sorted pbb  dup",
       "input1.PBB -> output1.PBB, .TMP, duplicates to output1.DUP"},
      {FileOperation::kSortMergePbb, "sortmerge-pbb", "SortMerge pbb",
       "input1.PBB -> output1.PBB sorted without duplicates, any size; duplicates to output1.DUP"},
      {FileOperation::kSortMerge10m, "sort-10m", "Sort Merge 10m",
       "input1.PBB -> output1.PBB and .TMP, sorted, up to 10,000,000 records"},
      {FileOperation::kSort20kPbb, "sort-20k", "Sort 20k pbb binary",
       "input1.PBB -> output1.PBB and .TMP, sorted, up to 20,000 records"},
      {FileOperation::kConvertZrdToPbb, "zrd-to-pbb", "Convert zrd to pbb",
       "input3.ZRD (or .zrd) -> output3.PBB; Richard Pavlicek's solved-deal library, hands North, East, South, West"},
      {FileOperation::kConvertPbbToZrd, "pbb-to-zrd", "Convert pbb to zrd",
       "input3.PBB -> output3.ZRD, its first hand taken as North"},
  };
  return names;
}

// A linear search in which the first matching entry wins; an unknown name gives nullptr.
const FileOperationName* FindFileOperation(std::string_view commandName) {
  for (const FileOperationName& n : FileOperationNames())
    if (commandName == n.commandName) return &n;
  return nullptr;
}

const FileOperationName* FindFileOperation(FileOperation operation) {
  for (const FileOperationName& n : FileOperationNames())
    if (operation == n.operation) return &n;
  return nullptr;
}

void FileOpContext::FileLine(const char* label, const std::string& path) {
  report.Line("%s%s", label, FullPathName(path).c_str());
}

// Error adds the failure to the warnings outside Warn's limit, so a file error is listed even
// after many skipped records.
void FileOpContext::FileFailure(const char* label, const Status& failure) {
  WriteFileErrorLines(report, label, failure);
  result.runStatus = RunStatus::kFileError;
  Error(failure);
}

// beforeWork tells the caller that nothing was read or written. An error of 0 gives the text
// "cannot be opened" instead of an errno message.
void FileOpContext::OpenFailure(const char* label, const std::string& path, int error) {
  result.beforeWork = true;
  FileFailure(label, error != 0 ? Status::IOError(path, error) : Status::IOError(path, "cannot be opened"));
}

void FileOpContext::ElapsedLine() {
  report.Line("total time is    %ld seconds ", long(NowSeconds() - startTime));
}

void FileOpContext::MalformedLine(uint64_t count) {
  if (count != 0) report.Line("Number of malformed records skipped is     %ld  ", long(count));
}

// The report names at most kReportedMalformed (5) records, or fewer when fewer were kept; the
// count line covers all of them.
void FileOpContext::MalformedLines(const MalformedRecords& malformed) {
  MalformedLine(malformed.count);
  for (size_t i = 0; i < std::min(malformed.named(), kReportedMalformed); ++i)
    report.Line("Record %llu skipped: %s", U64(malformed.first[i].number), RecordStatusText(malformed.first[i].status));
}

// Each kept record goes through Warn, which lists it while the shared limit has room and counts it
// otherwise. Records that were counted but not kept go straight into droppedWarnings, so "and N
// more" includes both.
void FileOpContext::ListMalformed(const std::string& path, const MalformedRecords& malformed) {
  for (size_t i = 0; i < malformed.named(); ++i)
    Warn([&] { return RecordWarning(path, malformed.first[i].number, malformed.first[i].status); });
  droppedWarnings += malformed.count - malformed.named();
}

std::string NotWholeRecords(uint64_t length, int recordSize) {
  return std::to_string(length) + " bytes, not a whole number of " + std::to_string(recordSize) + "-byte records";
}

// Example: length 100 and recordSize 42 give a tail of 16, so the line reads "100 bytes, not a
// whole number of 42-byte records: the last 16 bytes ignored". A tail of 1 gives "byte".
void FileOpContext::PartialRecordLine(const std::string& path, uint64_t length, int recordSize) {
  const uint64_t tail = length % uint64_t(recordSize);
  if (tail == 0) return;
  const std::string what = NotWholeRecords(length, recordSize) + ": the last " + std::to_string(tail) +
                           (tail == 1 ? " byte ignored" : " bytes ignored");
  report.Line("%s: %s", FullPathName(path).c_str(), what.c_str());
  Error(Status::Corrupt(path, what));
}

bool FileOpContext::CloseOutputs(std::initializer_list<Output> outputs) {
  // Every output complete first; only then does any new file take its place.
  const Output* failed = nullptr;
  // Every writer is closed before any is committed, and even after one fails; failed keeps the
  // first output that failed.
  for (const Output& o : outputs)
    if (!o.writer.Close() && !failed) failed = &o;
  if (!failed)
    for (const Output& o : outputs)
      if (!o.writer.Commit() && !failed) failed = &o;
  // Outputs marked partOfAnother are not listed, so a file filled by two writers appears once in
  // filesWritten.
  if (!failed) {
    for (const Output& o : outputs)
      if (!o.partOfAnother) Wrote(o.path);
    return true;
  }
  FileFailure(failed->label, Status::IOError(failed->path, "write error: " + ErrorText(failed->writer.lastErrno())));
  // A new file goes; a file appended to is cut back to the length it had.
  for (const Output& o : outputs) {
    // Abandon runs on every output, not only the one that failed, with recordsFrom as the length
    // to keep.
    o.writer.Abandon(o.recordsFrom);
    // Only an appended file that held earlier data gets this line; a replaced file, or one
    // appended to from length 0, gets none.
    if (!o.writer.replacing() && o.recordsFrom != 0)
      report.Line("Output file left as it was, %llu bytes long: %s", U64(o.recordsFrom), FullPathName(o.path).c_str());
  }
  return false;
}

void FileOpContext::PbbInputLines(const std::string& path, uint64_t length, uint64_t records,
                                  const MalformedRecords& malformed) {
  // Fixed order: path, length, whole records, malformed records, then any partial tail measured
  // against the pbb record size.
  FileLine("Input file is ", path);
  report.Line("Input pbb file is %llu bytes long.", U64(length));
  report.Line("Number of Hands in original input file is     %ld  ", long(records));
  MalformedLines(malformed);
  PartialRecordLine(path, length, kPbbRecordSize);
}

void FileOpContext::PbbOutputLines(const std::string& path, uint64_t length) {
  FileLine("Output file is ", path);
  report.Line("Output pbb file is %llu bytes long.", U64(length));
}

// beforeWork is set as well, because the input is refused before anything is read or written.
void FileOpContext::TooLong(const std::string& path) {
  report.AddLine();
  FileLine("Input file is ", path);
  report.Line("File Too Long");
  result.outcome = FileRunOutcome::kTooLong;
  result.runStatus = RunStatus::kFileError;
  result.beforeWork = true;
  Error(Status::Refused(path, "File Too Long for this sort"));
}

// Pushes straight onto the warnings and leaves moreAt unchanged, so the error lands after the
// records listed so far.
void FileOpContext::Error(const Status& failure) {
  result.warnings.push_back(failure.ToString());
}

// A file error after the skipped records does not come between them and their count.
void FileOpContext::FinishWarnings() {
  if (droppedWarnings != 0)
    result.warnings.insert(result.warnings.begin() + std::ptrdiff_t(moreAt),
                           "and " + std::to_string(droppedWarnings) + " more");
}

// The first match ends the check, so only one pair is reported.
bool FileOpContext::RefuseSameFile(const LabeledPaths& inputs, const LabeledPaths& outputs) {
  // The report is checked first: an operation that would write over it touches nothing.
  if (!reportPath.empty())
    for (const auto& [outLabel, out] : outputs)
      if (SameFile(reportPath, out)) {
        report.AddLine();
        FileLine("Output file is ", reportPath);
        FileLine("Output file is ", out);
        report.Line("Output file is also an input file, nothing done");
        Refuse();
        result.reportIsOutput = true;
        result.warnings.push_back(reportPath + ": the report file is also an output of the operation, nothing done");
        return true;
      }
  // Inputs form the outer loop, so the first input that matches any output is the one named.
  for (const auto& [inLabel, in] : inputs)
    for (const auto& [outLabel, out] : outputs)
      if (SameFile(in, out)) {
        report.AddLine();
        FileLine(inLabel, in);
        FileLine(outLabel, out);
        report.Line("Output file is also an input file, nothing done");
        Refuse();
        Error(Status::Refused(out, "an output that is also an input (" + in + "), nothing done"));
        return true;
      }
  // With no match, the report path and every output are locked together, and RefuseBusy's answer
  // becomes this method's answer.
  std::vector<std::string> written{reportPath};
  for (const auto& [outLabel, out] : outputs) written.push_back(out);
  return RefuseBusy(written);
}

// A status that is not ok refuses the run and becomes its warning.
bool FileOpContext::RefuseBusy(const std::vector<std::string>& paths) {
  const Status locked = control.LockFiles(paths);
  if (locked.ok()) return false;
  Refuse();
  result.busy = true;
  Error(locked);
  return true;
}

FileRunResult RunFileOperation(FileOperation operation, const FileUtilityNames& names,
                               ReportBuffer& report, RunControl& control, const std::string& reportPath) {
  // kNone, or a number missing from the table, returns at once: control, the report and the locks
  // stay untouched.
  if (operation == FileOperation::kNone || FindFileOperation(operation) == nullptr) {
    FileRunResult nothing;
    nothing.outcome = FileRunOutcome::kNothing;
    return nothing;
  }
  // The prologue every run shares; the file utility's monitor counts from 1.
  const int64_t start = control.Begin(0);
  control.progressDone.store(1, std::memory_order_relaxed);
  report.Clear();
  FileOpContext ctx{names, report, control, start, reportPath, {}};
  switch (operation) {
    case FileOperation::kConvertPbnToPdd: ConvertPbn(ctx, false); break;
    case FileOperation::kConvertPbnToPbb: ConvertPbn(ctx, true); break;
    case FileOperation::kConvertGddToPdd: ConvertGddToPdd(ctx); break;
    case FileOperation::kConvertPddToPbb: ConvertPddToPbb(ctx); break;
    case FileOperation::kAddPdd: AddRecords(ctx, false); break;
    case FileOperation::kAddPbb: AddRecords(ctx, true); break;
    case FileOperation::kAddAny: AddAny(ctx); break;
    case FileOperation::kSort20kPbb: Sort20kPbb(ctx); break;
    case FileOperation::kCutPbb20k: CutPbb20k(ctx); break;
    case FileOperation::kCheckSortedPbbDup: CheckSortedPbbDup(ctx); break;
    case FileOperation::kAddSortedPbb: AddSortedPbb(ctx); break;
    case FileOperation::kSortMerge10m: SortMerge10m(ctx); break;
    case FileOperation::kSortMergePbb: SortMergePbb(ctx); break;
    case FileOperation::kConvertZrdToPbb: ConvertZrdToPbb(ctx); break;
    case FileOperation::kConvertPbbToZrd: ConvertPbbToZrd(ctx); break;
    case FileOperation::kNone: break;
  }
  // An operation that ended before it named its outputs still keeps the report
  // from another run's hands while the caller saves it.
  if (!control.locks.held() && !ctx.result.busy && !reportPath.empty()) ctx.RefuseBusy({reportPath});
  // Called once, after the operation's last Error, so "and N more" falls in its place.
  ctx.FinishWarnings();
  // With holdLocksAfterRun set, the locks stay held for the caller while it saves the report.
  if (!control.holdLocksAfterRun) control.locks.Release();
  return control.End(ctx.result);
}

}  // namespace tosk
