/*
 * Entry point of `tosk`. It builds the CLI11 app, registers every subcommand with one shared
 * exitCode, and screens the arguments for an unknown command. It then parses, which runs the
 * chosen subcommand's callback and sets exitCode. Every exit after parsing goes through
 * FinishStandardOutput, which can turn a standard-output failure into a nonzero status.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/unknown_command.h"

#ifndef TOSK_VERSION
#define TOSK_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  CLI::App app{"tosk: contract-bridge deal simulator (statistics, double-dummy analysis, deal files)", "tosk"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "tosk " TOSK_VERSION, "print the version and exit");
  // Every message names the program, as the run commands' own messages do.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return "tosk: " + std::string(e.what()) + "\nRun with --help for more information.\n";
  });
  int exitCode = 0;
  tosk::cli::AddStatsCommand(app, exitCode);
  tosk::cli::AddDdCommand(app, exitCode);
  tosk::cli::AddFileCommand(app, exitCode);
  tosk::cli::AddSolveCommand(app, exitCode);
  tosk::cli::AddConditionsCommand(app, exitCode);
  tosk::cli::AddDealerCommand(app, exitCode);
  tosk::cli::AddSettingsCommand(app, exitCode);

  // This check runs before parsing, so an unknown command gets the program's own message and
  // status 2 instead of CLI11's.
  const std::string unknown = tosk::cli::UnknownCommandMessage(app, std::vector<std::string>(argv + 1, argv + argc));
  if (!unknown.empty()) {
    std::fprintf(stderr, "tosk: %s\n", unknown.c_str());
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints help, the version, or the failure message, and returns 0 only for the first
    // two. Every parse failure is then mapped to 2, the bad-command-line status.
    int rc = app.exit(e);
    return tosk::cli::FinishStandardOutput(rc == 0 ? 0 : 2);
  }
  return tosk::cli::FinishStandardOutput(exitCode);
}
