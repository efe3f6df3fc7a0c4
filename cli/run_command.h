// Running one run from the command line: the worker thread under RunControl, the
// progress bar, Ctrl-C, and the closing line that names the files written.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/progress_bar.h"
#include "run/run_control.h"
#include "run/run_result.h"

namespace tosk::cli {

// Options shared by the run commands. Register only those a command takes.
void AddSettingsPositional(CLI::App* cmd, std::string& settingsPath);  // [SETTINGS]
void AddThreadsOption(CLI::App* cmd, int& threads);                    // --threads N (N >= 1)
void AddQuietFlag(CLI::App* cmd, bool& quiet);                         // --quiet
void AddWaitLockFlag(CLI::App* cmd, bool& wait);                       // --wait-lock

// What a run body hands back.
struct RunOutcome {
  int exitCode = 0;  // kExitCompleted, kExitFileError, or kExitUsage for a request that cannot be met
  std::vector<std::string> filesWritten;  // in the order written, as the user names them
  std::string note;  // optional text for the closing line, e.g. "seed 12345"
  std::vector<Status> fileErrors;  // each one line "NAME: PATH: reason"
  std::string failure;  // a run that failed: one line "NAME: failure"
  std::vector<std::string> warnings;  // what the user should know of a run that went on: "NAME: text"
};
// The outcome of a run's result: its files, its failures, exit status 1 for a
// file error or a failed run.
RunOutcome OutcomeOf(const RunResult& result);

struct RunCommandOptions {
  std::string name;       // "tosk stats", "tosk dd bridge2", ...: prefix of the closing line
  ProgressSpec progress;  // what the bar shows
  bool quiet = false;     // --quiet: no bar (the closing line is still written)
};

// Starts body on a worker (StartWorker: waits for the start event, posts the
// finished notice), releases it, shows the bar on standard error while it runs,
// turns the first Ctrl-C (or SIGTERM, SIGHUP) into control.RequestStop() and a
// second Ctrl-C into an immediate exit, waits for the finished notice, writes a
// line for each failure and then the closing line:
//   "tosk stats: wrote ravezidiv.txt, ravezidiv.PBN (seed 42)"
//   "tosk stats: stopped after 1234 of 1000000, wrote ..."  after a Ctrl-C
//   "tosk stats: file error; wrote ravezidiv.txt"  when exitCode is 1
//   "... wrote no files" when the list is empty.
// Returns the body's exitCode (kExitFileError when body throws: "failed, "),
// kExitStopped for a run that completed nothing worse than being stopped.
// Temporaries of killed runs that the run removed are named, one line each.
int RunOnWorker(RunControl& control, const RunCommandOptions& options,
                std::function<RunOutcome()> body);

// The closing line without the newline (exposed for tests). stopped: "" for a
// run that was not stopped, else how far it came ("stopped after N of M").
std::string ClosingLine(const std::string& name, const RunOutcome& outcome, const std::string& stopped);

}  // namespace tosk::cli
