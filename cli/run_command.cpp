/*
 * Registers the command-line options the run commands share, and runs one run body on a worker
 * thread while the calling thread shows progress and waits. RunOnWorker hooks RunControl's
 * finished notice so that it wakes the wait. It starts the worker through StartWorker and releases
 * it with control.Start. After the join it reports file errors, the failure, warnings and removed
 * temporaries on standard error, then ends with the line ClosingLine builds. OutcomeOf turns a
 * RunResult into the RunOutcome a body returns.
 */
#include "cli/run_command.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <exception>
#include <thread>

#include "cli/interrupt.h"
#include "cli/settings_arg.h"
#include "run/atomic_file.h"
#include "run/threads.h"

namespace tosk::cli {

void AddSettingsPositional(CLI::App* cmd, std::string& settingsPath) {
  cmd->add_option("SETTINGS", settingsPath,
                  "a .toml settings file or a .tos document (default: the settings of a new document)");
}

void AddThreadsOption(CLI::App* cmd, int& threads) {
  // The default is stored before registration, so a command line without --threads keeps
  // WorkerThreads(); a given value must lie in 1 to 1024.
  threads = WorkerThreads();  // all cores, at least 1
  cmd->add_option("--threads", threads, "worker threads (default: all cores)")
      ->check(CLI::Range(1, 1024));
}

void AddQuietFlag(CLI::App* cmd, bool& quiet) {
  cmd->add_flag("--quiet", quiet, "no progress bar on standard error");
}

void AddWaitLockFlag(CLI::App* cmd, bool& wait) {
  cmd->add_flag("--wait-lock", wait,
                "when another tosk run is writing one of this run's files, wait for it to end "
                "(default: refuse at once, naming the file and the other process)");
}

RunOutcome OutcomeOf(const RunResult& result) {
  RunOutcome outcome;
  // Ok() decides between status 0 and 1; the failure text is copied only for a run whose status is
  // kFailed.
  outcome.exitCode = result.Ok() ? kExitCompleted : kExitFileError;
  outcome.filesWritten = result.filesWritten;
  outcome.fileErrors = result.fileErrors;
  if (result.runStatus == RunStatus::kFailed) outcome.failure = result.failure;
  return outcome;
}

std::string ClosingLine(const std::string& name, const RunOutcome& outcome, const std::string& stopped) {
  std::string line = name + ": ";
  // The pieces come in a fixed order: stop text, then failure or file error (failure wins), then
  // the files, then the note. For example, name "tosk stats", stopped "stopped after 5 of 10", a
  // failure and no files give "tosk stats: stopped after 5 of 10, failed, wrote no files".
  if (!stopped.empty()) line += stopped + ", ";
  if (!outcome.failure.empty())
    line += "failed, ";
  else if (outcome.exitCode == kExitFileError)
    line += "file error, ";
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
  // The finished notice ends the wait, as it closes a monitor window.
  std::mutex mutex;
  std::condition_variable finishedCv;
  bool finished = false;
  // The handler already on control is kept and called first, and it is put back after the join, so
  // a caller's own notice still fires and this lambda, which captures locals, is not left on
  // control after return.
  std::function<void()> previous = control.onFinished;
  control.onFinished = [&] {
    if (previous) previous();
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    finishedCv.notify_all();
  };
  std::thread worker = StartWorker(control, [&] {
    try {
      outcome = body();
    } catch (const std::exception& e) {
      outcome = RunOutcome{};
      outcome.exitCode = kExitFileError;
      // An exception with an empty what() still leaves a non-empty failure, so the closing line
      // says "failed" and the status is 1.
      outcome.failure = *e.what() ? e.what() : "unexpected failure";
    } catch (...) {
      outcome = RunOutcome{};
      outcome.exitCode = kExitFileError;
      outcome.failure = "unexpected failure";
    }
  });
  bar.Begin();
  // The worker waits for this start event; the bar is begun before it.
  control.Start();
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate also covers a notice posted before the wait began; the join follows only once
    // the finished notice has arrived.
    finishedCv.wait(lock, [&] { return finished; });
  }
  worker.join();
  control.onFinished = previous;
  bar.Finish();
  for (const Status& e : outcome.fileErrors)
    std::fprintf(stderr, "%s: %s\n", options.name.c_str(), e.ToString().c_str());
  if (!outcome.failure.empty()) std::fprintf(stderr, "%s: %s\n", options.name.c_str(), outcome.failure.c_str());
  for (const std::string& w : outcome.warnings) std::fprintf(stderr, "%s: %s\n", options.name.c_str(), w.c_str());
  for (const std::string& path : TakeRemovedTemporaries())
    std::fprintf(stderr, "%s: removed %s, left by a tosk run that was killed\n", options.name.c_str(), path.c_str());
  // A run that heeded the stop says how far it came; one that ended anyway is complete.
  const bool stopped = control.result().runStatus == RunStatus::kStopped;
  std::string stoppedText;
  if (stopped) {
    stoppedText = "stopped";
    const long long done = control.progressDone.load(), total = control.progressTotal.load();
    if (total > 0) stoppedText += " after " + std::to_string(done) + " of " + std::to_string(total);
  }
  std::string line = ClosingLine(options.name, outcome, stoppedText);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // A stop turns only a completed status into 3; a stopped run that also had a file error or a
  // failure keeps 1.
  if (stopped && outcome.exitCode == kExitCompleted) return kExitStopped;
  return outcome.exitCode;
}

}  // namespace tosk::cli
