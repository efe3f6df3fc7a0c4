#include "cli/commands.h"

namespace tosk::cli {

void AddFileCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("file", "(not yet available)");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::fprintf(stderr, "tosk file: not yet available\n");
    exitCode = 2;
  });
}

}  // namespace tosk::cli
