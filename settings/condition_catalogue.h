// The condition numbers a settings row's boxes can hold, in words: the catalogue
// that `tosk conditions` prints and the condition page lists (1..26), derived
// from the condition families (hand/condition_table.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tosk {

struct ConditionEntry {
  int first, last;   // the numbers it describes
  std::string text;  // one line, or several separated by '\n'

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

// The entry that describes n, or nullptr.
const ConditionEntry* FindCondition(int n);
// The entries whose words hold word, without regard to case.
std::vector<const ConditionEntry*> FindConditions(std::string_view word);

// What condition n itself tests ("spade suit HCP at least 11"), or "" when no
// condition has the number.
std::string ConditionMeaning(int n);
// Why no hand or partnership can ever meet condition n ("a suit holds at most
// 10", "no condition has this number"), or nullptr. 0 is an empty box, not a
// condition: nullptr.
const char* ConditionNeverMet(int n);
// "spade suit HCP at least 11: never met, a suit holds at most 10", or the
// meaning alone, or "never met, no condition has this number".
std::string ConditionVerdict(int n);

}  // namespace tosk
