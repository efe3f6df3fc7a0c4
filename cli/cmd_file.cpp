// `tosk file OPERATION [SETTINGS] [--quiet]`: one operation of the file utility.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "dealfiles/file_operation.h"
#include "run/status.h"

namespace tosk::cli {
namespace {

// Filled by CLI11 and held in a shared_ptr, so the callback can read it after AddFileCommand
// returns.
struct FileArgs {
  std::string operation;
  std::string settingsPath;
  bool quiet = false;
  bool waitLock = false;
};

// The progress bar counts these three operations in bytes/s and every other operation in hands/s.
bool CountsBytes(FileOperation op) {
  return op == FileOperation::kConvertPbnToPdd || op == FileOperation::kConvertPbnToPbb ||
         op == FileOperation::kAddAny;
}

int RunFile(const FileArgs& args) {
  const FileOperationName* op = FindFileOperation(args.operation);
  if (op == nullptr) {
    std::string names;
    // The error names every known operation, each preceded by a space, after "one of:".
    for (const FileOperationName& n : FileOperationNames()) names += std::string(" ") + n.commandName;
    std::fprintf(stderr, "tosk: unknown file operation \"%s\"; one of:%s\n", args.operation.c_str(),
                 names.c_str());
    return kExitUsage;
  }
  SettingsSet settings;
  if (!LoadSettingsArgOrComplain(args.settingsPath, settings)) return kExitUsage;

  RunControl control;
  // Locks are kept past the operation so the report is written before another run can take the
  // files.
  control.waitForLocks = args.waitLock;
  control.holdLocksAfterRun = true;  // until the report is saved
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  RunCommandOptions run;
  run.name = std::string("tosk file ") + op->commandName;
  run.progress.label = op->commandName;
  run.progress.rateUnit = CountsBytes(op->operation) ? "bytes/s" : "hands/s";
  run.quiet = args.quiet;

  // The report path is fixed before the worker starts, so the operation and the save below both
  // use the same .txt file.
  const std::string txt = OutputPath(settings.run.outputBaseName, ".txt");
  std::vector<std::string> warnings;
  int exitCode = RunOnWorker(control, run, [&] {
    FileRunResult result = RunFileOperation(op->operation, settings.files, report, control, txt);
    RunOutcome outcome;
    // The operation's own result sets the first status; each branch below can still lower it to a
    // file error.
    outcome.exitCode = result.Ok() ? kExitCompleted : kExitFileError;
    // A report that would overwrite an output, or that another run holds, is
    // not saved: nothing is touched.
    Status saved;
    if (result.reportIsOutput || result.busy) {
      outcome.exitCode = kExitFileError;
    } else if (result.beforeWork && std::filesystem::exists(txt)) {
      outcome.exitCode = kExitFileError;  // the failure is named below; the old report stays
    } else if (saved = report.SaveToTextFile(txt); saved.ok()) {
      outcome.filesWritten.push_back(txt);
    } else {
      outcome.exitCode = kExitFileError;
      // A failed save adds its message to the warnings printed after the run.
      result.warnings.push_back(saved.ToString());
    }
    for (const std::string& f : result.filesWritten) outcome.filesWritten.push_back(f);
    // The note reads "records skipped, listed below" only when the run status is kCompleted and
    // saved.ok() holds; any other case with warnings gets "see below".
    if (!result.warnings.empty())
      outcome.note = result.runStatus == RunStatus::kCompleted && saved.ok() ? "records skipped, listed below"
                                                                             : "see below";
    // The warnings are copied out so they can be printed once RunOnWorker has returned.
    warnings = result.warnings;
    return outcome;
  });
  for (const std::string& w : warnings) std::fprintf(stderr, "tosk file: %s\n", w.c_str());
  return exitCode;
}

}  // namespace

void AddFileCommand(CLI::App& app, int& exitCode) {
  std::string names;
  // The help text gets one line per operation: command name, quoted button label, then its help.
  for (const FileOperationName& n : FileOperationNames())
    names += std::string("\n  ") + n.commandName + "  (\"" + n.button + "\"): " + n.help;
  auto* cmd = app.add_subcommand(
      "file", "File utility: convert, add, merge, sort, split and check deal files; the report "
              "goes to <output_base_name>.txt. OPERATION is one of:" + names);
  auto args = std::make_shared<FileArgs>();
  cmd->add_option("OPERATION", args->operation, "the operation")->required();
  AddSettingsPositional(cmd, args->settingsPath);
  AddQuietFlag(cmd, args->quiet);
  AddWaitLockFlag(cmd, args->waitLock);
  cmd->callback([args, &exitCode] { exitCode = RunFile(*args); });
}

}  // namespace tosk::cli
