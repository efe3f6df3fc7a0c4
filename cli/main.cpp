#include <CLI/CLI.hpp>

#include "cli/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"tosk: contract-bridge deal simulator (statistics, double-dummy analysis, deal files)", "tosk"};
  app.require_subcommand(1);
  int exitCode = 0;
  tosk::cli::AddStatsCommand(app, exitCode);
  tosk::cli::AddDdCommand(app, exitCode);
  tosk::cli::AddFileCommand(app, exitCode);
  tosk::cli::AddSolveCommand(app, exitCode);
  tosk::cli::AddSettingsCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }
  return exitCode;
}
