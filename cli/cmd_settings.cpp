#include "cli/commands.h"

namespace tosk::cli {

void AddSettingsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("settings", "(not yet available)");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "tosk settings: not yet available\n");
    exitCode = 2;
  });
}

}  // namespace tosk::cli
