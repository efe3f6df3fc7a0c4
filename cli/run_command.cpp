#include "cli/run_command.h"

#include <cstdio>
#include <exception>
#include <thread>

#include "cli/interrupt.h"
#include "cli/settings_arg.h"

namespace tosk::cli {

void AddSettingsPositional(CLI::App* cmd, std::string& settingsPath) {
  cmd->add_option("SETTINGS", settingsPath,
                  "a .toml settings file or a .tos document (default: the settings of a new document)");
}

void AddThreadsOption(CLI::App* cmd, int& threads) {
  threads = DefaultThreadCount();
  cmd->add_option("--threads", threads, "worker threads (default: all cores)")
      ->check(CLI::Range(1, 1024));
}

void AddQuietFlag(CLI::App* cmd, bool& quiet) {
  cmd->add_flag("--quiet", quiet, "no progress bar on standard error");
}

int DefaultThreadCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : int(n);
}

std::string ClosingLine(const std::string& name, const RunOutcome& outcome, bool stopped) {
  std::string line = name + ": ";
  if (stopped) line += "stopped, ";
  if (outcome.exitCode == kExitFileError) line += "file error, ";
  if (outcome.filesWritten.empty()) {
    line += "wrote no files";
  } else {
    line += "wrote ";
    for (size_t i = 0; i < outcome.filesWritten.size(); ++i) {
      if (i) line += ", ";
      line += outcome.filesWritten[i];
    }
  }
  if (!outcome.note.empty()) line += " (" + outcome.note + ")";
  return line;
}

int RunOnWorker(RunControl& control, const RunCommandOptions& options,
                std::function<RunOutcome()> body) {
  RunOutcome outcome;
  InterruptGuard interrupt(control);
  ProgressBar bar(control, options.progress, !options.quiet && StderrIsTerminal());
  std::thread worker = StartWorker(control, [&] {
    try {
      outcome = body();
    } catch (const std::exception& e) {
      outcome.exitCode = kExitFileError;
      outcome.note = e.what();
    } catch (...) {
      outcome.exitCode = kExitFileError;
      outcome.note = "unexpected failure";
    }
  });
  bar.Begin();
  control.Start();
  worker.join();  // the worker posts the finished notice just before it ends
  bar.Finish();
  std::string line = ClosingLine(options.name, outcome, InterruptGuard::Interrupted());
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  return outcome.exitCode;
}

}  // namespace tosk::cli
