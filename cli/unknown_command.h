// A mistyped command ("tosk stat", "tosk settings shw") gets a message of its
// own instead of the argument parser's "not expected", with the nearest command
// when one is close.
#pragma once
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace tosk::cli {

// "unknown command 'stat'; did you mean 'stats'?" when the first word after
// the program or after a command that takes commands (settings) names none of
// them; "" when every such word is known (the parser then does the rest).
std::string UnknownCommandMessage(CLI::App& app, const std::vector<std::string>& args);

// The name among names nearest to word when it is close enough to be a typing
// slip (an edit distance of at most a third of its length, or a prefix); "".
std::string NearestName(const std::string& word, const std::vector<std::string>& names);

}  // namespace tosk::cli
