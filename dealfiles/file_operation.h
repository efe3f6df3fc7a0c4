// The operations of the file utility and how to run one. Each operation reads and
// writes the files named by FileUtilityNames (base names with the upper-case
// extension appended; "Add any" uses the names as typed), reports into a
// ReportBuffer, and drives progressDone / progressTotal of its RunControl.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/file_names.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "run/run_result.h"

namespace tosk {

// The numbers of the dialog's buttons (13 starts nothing).
enum class FileOperation : int32_t {
  kNone = 0,
  kConvertPbnToPdd = 1,
  kConvertGddToPdd = 2,
  kAddPdd = 3,
  kCheckSortedPbbDup = 4,
  kConvertPbnToPbb = 5,
  kConvertPddToPbb = 6,
  kAddPbb = 7,
  kSortMergePbb = 8,
  kConvertZrdToPbb = 9,   // Pavlicek's ".ZRD" library to ".PBB"
  kConvertPbbToZrd = 10,  // ".PBB" to ".ZRD" records
  kAddAny = 11,
  kSortMerge10m = 12,
  kCutPbb20k = 14,
  kAddSortedPbb = 15,
  kSort20kPbb = 16,
};

struct FileOperationName {
  FileOperation operation;
  const char* commandName;  // "pbn-to-pdd", ...
  const char* button;       // "Convert pbn to pdd", ...
  const char* help;         // the files read and written, by their settings keys
};

// The operations in the order of the command-line table.
const std::vector<FileOperationName>& FileOperationNames();
const FileOperationName* FindFileOperation(std::string_view commandName);
const FileOperationName* FindFileOperation(FileOperation operation);

// What the file utility says beside RunResult::runStatus, which tells how the
// run ended (completed; stopped: "SortMerge pbb" heeded the stop request, no
// report; file error: a file could not be opened, the report says which).
enum class FileRunOutcome {
  kRan,      // the operation ran: runStatus says how it ended
  kNothing,  // FileOperation 0: the dialog closed without an operation (completed)
  kTooLong,  // "File Too Long" (a file error)
  kRefused,  // an output is one of the inputs, or the report file, or another run
             // holds one: nothing touched (a file error)
};

// The shared part (RunResult: runStatus; filesWritten, paths as named in the
// order written) and what only the file utility tells.
struct FileRunResult : RunResult {
  FileRunOutcome outcome = FileRunOutcome::kRan;
  // For a front end's messages, one per line: details of skipped malformed deals
  // (the first few, then "and N more"), a partial record at the end of an input,
  // and each file error, as "PATH: reason".
  std::vector<std::string> warnings;
  // The report file is one of the outputs: the caller must not save the report.
  bool reportIsOutput = false;
  // Another run holds one of the files (the report among them, perhaps):
  // nothing done, and the caller must not save the report.
  bool busy = false;
  // The operation ended before it read or wrote anything (an input or output
  // that cannot be opened, an input too long): a report file that exists,
  // perhaps another run's, need not be replaced to say so.
  bool beforeWork = false;
};

// The common frame and one operation: progressDone = 1, the report cleared, the
// start time taken, then the operation. The caller saves the report (to
// reportPath, when given: an operation that would write that file is refused
// before anything is touched; the report is locked with the outputs, and stays
// locked after the run with control.holdLocksAfterRun) and posts the finished notice. Reentrant: all state
// lives in the arguments and locals.
FileRunResult RunFileOperation(FileOperation operation, const FileUtilityNames& names,
                               ReportBuffer& report, RunControl& control,
                               const std::string& reportPath = std::string());

}  // namespace tosk
