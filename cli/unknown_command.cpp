/*
 * Walks the leading words of a command line down the command tree. At the first word that names no
 * subcommand, it builds an "unknown command" message with the closest name found by NearestName.
 * Stopping at the first option, or at a command without subcommands, leaves everything else to the
 * parser.
 */
#include "cli/unknown_command.h"

#include <algorithm>

namespace tosk::cli {
namespace {

// Optimal string alignment distance: a swapped pair counts as one slip.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // The transposition step makes "tsat" against "stat" cost 1 here instead of 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string NearestName(const std::string& word, const std::vector<std::string>& names) {
  std::string best;
  // Only distances below this start value are accepted, that is at most max(1, ceil(len/3)):
  // "stat" (4 letters) takes up to 2, "shw" (3 letters) up to 1.
  size_t bestDistance = std::max<size_t>(1, (word.size() + 2) / 3) + 1;
  for (const std::string& name : names) {
    size_t d = EditDistance(word, name);
    // A name that begins with a word of two or more letters counts as distance 1. Because the test
    // below is strict, the first of equally near names wins.
    if (word.size() >= 2 && name.compare(0, word.size(), word) == 0) d = std::min<size_t>(d, 1);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}

std::string UnknownCommandMessage(CLI::App& app, const std::vector<std::string>& args) {
  CLI::App* current = &app;
  for (const std::string& arg : args) {
    if (arg.empty() || arg[0] == '-') return "";  // options: the parser's business
    std::vector<CLI::App*> commands = current->get_subcommands([](CLI::App*) { return true; });
    // A command with no subcommands takes positional arguments, so the remaining words are not
    // checked as commands.
    if (commands.empty()) return "";
    std::vector<std::string> names;
    CLI::App* next = nullptr;
    for (CLI::App* c : commands) {
      names.push_back(c->get_name());
      if (c->check_name(arg)) next = c;
    }
    if (!next) {
      std::string message = "unknown command '" + arg + "'";
      const std::string nearest = NearestName(arg, names);
      if (!nearest.empty()) message += "; did you mean '" + nearest + "'?";
      return message;
    }
    current = next;
  }
  return "";
}

}  // namespace tosk::cli
