/*
 * Prints the condition catalogue for the `conditions` subcommand, in a form chosen by the query.
 * With no query every entry is printed; an all-digit query prints the number's own verdict and
 * then its family's entry; any other query prints each entry FindConditions matches. Zero, an
 * unknown number or a word with no match goes to standard error with the usage status.
 */
#include <cstdio>
#include <string>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "settings/condition_catalogue.h"

namespace tosk::cli {
namespace {

void Print(const ConditionEntry& e) {
  std::string lines = e.Lines();
  std::fwrite(lines.data(), 1, lines.size(), stdout);
}

bool AllDigits(const std::string& s) {
  // The nine-digit cap keeps std::stoi from overflowing (999999999 still fits an int), so a query
  // such as "12345678901" is searched for as a word instead.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int List(const std::string& query) {
  if (query.empty()) {
    std::printf("Condition numbers for the eight boxes of each row (0 = no condition)\n\n");
    for (const ConditionEntry& e : ConditionCatalogue()) Print(e);
  } else if (AllDigits(query)) {
    const int number = std::stoi(query);
    if (number == 0) {
      std::fprintf(stderr, "tosk conditions: 0: an empty box, no condition\n");
      return kExitUsage;
    }
    const ConditionEntry* e = FindCondition(number);
    if (!e) {
      std::fprintf(stderr, "tosk conditions: %s: no condition has this number; a box holding it is never satisfied\n",
                   query.c_str());
      return kExitUsage;
    }
    // What the number itself tests, then the entry of its family.
    std::printf("condition %d: %s\n", number, ConditionVerdict(number).c_str());
    Print(*e);
  } else {
    std::vector<const ConditionEntry*> found = FindConditions(query);
    if (found.empty()) {
      std::fprintf(stderr, "tosk conditions: %s: no condition matches\n", query.c_str());
      return kExitUsage;
    }
    for (const ConditionEntry* e : found) Print(*e);
  }
  return kExitCompleted;  // what reaches standard output is checked as the command ends
}

}  // namespace

void AddConditionsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand(
      "conditions", "List the condition numbers the settings rows take: all, the entry of a number, or the "
                    "entries that hold a word");
  // The query sits in a shared_ptr captured by the callback, so it stays alive after this function
  // returns, when CLI11 fills it and runs the callback.
  auto query = std::make_shared<std::string>();
  cmd->add_option("N|WORD", *query, "a condition number, or a word such as balanced");
  cmd->callback([&exitCode, query] { exitCode = List(*query); });
}

}  // namespace tosk::cli
