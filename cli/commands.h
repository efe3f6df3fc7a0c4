// The subcommands of `tosk`. Each Add*Command registers its subcommand; its
// callback runs the command and stores the process exit status in exitCode
// (0 completed, 1 file error, 2 bad command line or settings).
#pragma once
#include <CLI/CLI.hpp>

namespace tosk::cli {

void AddStatsCommand(CLI::App& app, int& exitCode);
void AddSettingsCommand(CLI::App& app, int& exitCode);
void AddFileCommand(CLI::App& app, int& exitCode);
void AddDdCommand(CLI::App& app, int& exitCode);
void AddSolveCommand(CLI::App& app, int& exitCode);
void AddConditionsCommand(CLI::App& app, int& exitCode);
void AddDealerCommand(CLI::App& app, int& exitCode);

}  // namespace tosk::cli
