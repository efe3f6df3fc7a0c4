#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "dealfiles/file_op_context.h"
#include "dealfiles/file_operation.h"

namespace tosk {

const std::vector<FileOperationName>& FileOperationNames() {
  static const std::vector<FileOperationName> names = {
      {FileOperation::kConvertPbnToPdd, "pbn-to-pdd", "Convert pbn to pdd"},
      {FileOperation::kConvertPbnToPbb, "pbn-to-pbb", "Convert pbn to pbb"},
      {FileOperation::kConvertGddToPdd, "gdd-to-pdd", "Convert gdd to pdd"},
      {FileOperation::kConvertPddToPbb, "pdd-to-pbb", "Convert pdd to pbb"},
      {FileOperation::kCutPbb20k, "cut-pbb", "Cut pbb into 20k files"},
      {FileOperation::kAddPdd, "add-pdd", "Add pdd"},
      {FileOperation::kAddPbb, "add-pbb", "Add pbb"},
      {FileOperation::kAddAny, "add-any", "Add any (name.typ)"},
      {FileOperation::kAddSortedPbb, "merge-sorted-pbb", "Add sorted pbb 1,2 to output"},
      {FileOperation::kCheckSortedPbbDup, "check-sorted-pbb", "Check sorted pbb  dup"},
      {FileOperation::kSortMergePbb, "sortmerge-pbb", "SortMerge pbb"},
      {FileOperation::kSortMerge10m, "sort-10m", "Sort Merge 10m"},
      {FileOperation::kSort20kPbb, "sort-20k", "Sort 20k pbb binary"},
  };
  return names;
}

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

void FileOpContext::OpenFailure(const char* label, const std::string& path) {
  report.AddLine();
  FileLine(label, path);
  report.Line("File error");
  result.status = FileRunStatus::kFileError;
}

void FileOpContext::ElapsedLine() {
  report.Line("total time is    %ld seconds ", long(NowSeconds() - startTime));
}

void FileOpContext::MalformedLine(uint64_t count) {
  if (count != 0) report.Line("Number of malformed records skipped is     %ld  ", long(count));
}

bool FileOpContext::CloseOutputs(std::initializer_list<Output> outputs) {
  const Output* failed = nullptr;
  for (const Output& o : outputs)
    if (!o.writer.Close() && !failed) failed = &o;
  if (!failed) return true;
  Warn(failed->path + ": write error: " + std::strerror(failed->writer.lastErrno()));
  OpenFailure(failed->label, failed->path);
  return false;
}

void FileOpContext::PbbInputLines(const std::string& path, uint64_t length, uint64_t records) {
  FileLine("Input file is ", path);
  report.Line("Input pbb file is %llu bytes long.", U64(length));
  report.Line("Number of Hands in original input file is     %ld  ", long(records));
}

void FileOpContext::PbbOutputLines(const std::string& path, uint64_t length) {
  FileLine("Output file is ", path);
  report.Line("Output pbb file is %llu bytes long.", U64(length));
}

void FileOpContext::TooLong(const std::string& path) {
  report.AddLine();
  FileLine("Input file is ", path);
  report.Line("File Too Long");
  result.status = FileRunStatus::kTooLong;
}

void FileOpContext::Warn(std::string text) {
  constexpr size_t kMaxWarnings = 20;
  if (result.warnings.size() < kMaxWarnings) result.warnings.push_back(std::move(text));
}

bool FileOpContext::RefuseSameFile(const LabeledPaths& inputs, const LabeledPaths& outputs) {
  for (const auto& [inLabel, in] : inputs)
    for (const auto& [outLabel, out] : outputs)
      if (SameFile(in, out)) {
        report.AddLine();
        FileLine(inLabel, in);
        FileLine(outLabel, out);
        report.Line("Output file is also an input file, nothing done");
        result.status = FileRunStatus::kRefused;
        return true;
      }
  return false;
}

FileRunResult RunFileOperation(FileOperation operation, const FileUtilityNames& names,
                               ReportBuffer& report, RunControl& control) {
  if (operation == FileOperation::kNone || FindFileOperation(operation) == nullptr) {
    FileRunResult nothing;
    nothing.status = FileRunStatus::kNothing;
    return nothing;
  }
  control.progressDone.store(1, std::memory_order_relaxed);
  report.Clear();
  int64_t start = NowSeconds();
  control.startTime.store(start, std::memory_order_relaxed);
  FileOpContext ctx{names, report, control, start, {}};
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
    case FileOperation::kNone: break;
  }
  return ctx.result;
}

}  // namespace tosk
