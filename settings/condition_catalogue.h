// The condition numbers a settings row's boxes can hold, in words: the catalogue
// that `tosk conditions` prints and the condition page lists (1..26).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tosk {

struct ConditionEntry {
  int first, last;   // the numbers it describes
  const char* text;  // one line, or several separated by '\n'

  bool Covers(int n) const;
  // "160 to 162   balanced: ...", continuation lines indented under the text.
  std::string Lines() const;
};

// In number order.
const std::vector<ConditionEntry>& ConditionCatalogue();
// The opening conditions 1..26 as the condition page lists them.
const char* const* OpeningConditionTexts(int* count);

// The sub-codes added to a suit code (4000 spades ... 8000 any one suit), one per
// line after a "sub-code k:" line.
const char* ConditionSuitSubCodes();

// The entry that describes n, or nullptr (a number that is never satisfied).
const ConditionEntry* FindCondition(int n);
// The entries whose words hold word, without regard to case.
std::vector<const ConditionEntry*> FindConditions(std::string_view word);

}  // namespace tosk
