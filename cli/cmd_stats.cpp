#include "cli/commands.h"

namespace tosk::cli {

void AddStatsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("stats", "(not yet available)");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "tosk stats: not yet available\n");
    exitCode = 2;
  });
}

}  // namespace tosk::cli
