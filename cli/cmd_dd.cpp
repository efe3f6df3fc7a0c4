#include "cli/commands.h"

namespace tosk::cli {

void AddDdCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("dd", "(not yet available)");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "tosk dd: not yet available\n");
    exitCode = 2;
  });
}

}  // namespace tosk::cli
