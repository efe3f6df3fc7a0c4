#include "cli/commands.h"

namespace tosk::cli {

void AddSolveCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("solve", "(not yet available)");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "tosk solve: not yet available\n");
    exitCode = 2;
  });
}

}  // namespace tosk::cli
