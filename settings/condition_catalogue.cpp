#include "settings/condition_catalogue.h"

#include <cctype>
#include <cstdio>

namespace tosk {
namespace {

const char* const kOpening[] = {
    "1. NT no length 0 or 1 no 5 card major",
    "2. use HCP only and no conditions",
    "3. at least 5 + 5 in 3. C and D  with NT hands (1C)",
    "4. one minor suit 5+ cards , no 5 card major with NT hands (1D)",
    "5. standard American 1C with NT hands and no 5 card majors",
    "6. standard American 1D with NT hands and no 5 card majors",
    "7. one or more 5 or 6 card suits (no 7 card suit) for week 2 opening",
    "8. exactly one suit 0 or 1 long for splinters",
    "9. standard 1S 5+ cards (if H>=S and HCP >=17 open 1H)",
    "10.standard 1H 5+ cards (if S=5+ and HCP<17 open 1S)",
    "11. standard American 1C with NT hands and C > majors",
    "12. standard American 1D with NT hands and D > majors",
    "13. NT  no 5 card major and only one non-stopped doubleton",
    "14. NT  with 5 card major ",
    "15. NT  with 5 card major and only one non-stopped doubleton",
    "16. Flannery 5 H  and 4 S",
    "17. Flannery 5 or 6 H  and 4 S",
    "18. One six card suit",
    "19. One 7 card suit",
    "20. One 8 card suit",
    "21. mini Roman 4441 or 5440",
    "22. mini Roman 4441 only",
    "23. 1S no longer m",
    "24. 1H no longer m",
    "25. NT no 5 card major, no nonstopped doubleton",
    "26. NT with 5 card major no nonstopped doubleton",
};
constexpr int kOpeningCount = int(sizeof(kOpening) / sizeof(kOpening[0]));

const char* const kSuitCodes =
    "sub-code k:\n"
    "  0 to 13     length equal        20 to 33    length at most (k - 20)\n"
    "  40 to 53    length at least     60 to 73    suit HCP equal (k - 60)\n"
    "  80 to 93    suit HCP at most    100 to 113  suit HCP at least\n"
    "  120 to 129  exact honours: QJ, K, KJ, A, KQ, AJ, KQJ, AQ, AQJ, AK\n"
    "  130 all top 3   131 2 of top 3   132 1 of top 2   133 2 of top 2\n"
    "  134/135 has A / no A   136/137 K   138/139 Q   140/141 J   142/143 T\n"
    "  150 to 168  at most n of the top 5, 4 or 3 honours\n"
    "  170 to 188  at least n of the top 5, 4 or 3 honours\n"
    "  190 to 199  stopped / unstopped, first and second round control\n"
    "  200 to 218  exactly n of the top 5, 4 or 3 honours";

std::vector<ConditionEntry> Build() {
  std::vector<ConditionEntry> entries;
  for (int n = 1; n <= kOpeningCount; ++n) entries.push_back({n, n, kOpening[n - 1]});
  const ConditionEntry rest[] = {
      {100, 138,
       "hand patterns: 100 4432, 101 5332, 102 5431, 103 5422,\n"
       "104 4333, 105 6322, 106 6421, 107 6331, 108 5521, 109 4441,\n"
       "110 7321, 111 6430, 112 5440, 113 5530, 114 6511, 115 6520,\n"
       "116 7222, 117 7411, 118 7420, 119 7330, 120 8221, 121 8311,\n"
       "122 8320, 123 7510, 124 6610, 125 8410, 126 9211, 127 9310,\n"
       "128 9220, 129 7600, 130 8500, 131 10210, 132 9400,\n"
       "133 10111, 134 10300, 135 11110, 136 11200, 137 12100, 138 13000"},
      {140, 144, "trump suit of the longest fit: 140 spade, 141 heart,\n142 diamond, 143 club, 144 no trump"},
      {145, 149, "rule of 18 to 22 (HCP + two longest suits)"},
      {150, 154, "double dummy best strain: 150 spade ... 154 no trump"},
      {155, 159, "rule of 13 to 17 (HCP + spades)"},
      {160, 162, "balanced: 160 4333 4432 5332, 161 adds 5422, 162 adds 6322"},
      {190, 199, "stoppers and controls in spades, hearts and diamonds"},
      {200, 224, "losing trick count equal to n - 200"},
      {230, 254, "losing trick count at most n - 230"},
      {260, 284, "losing trick count at least n - 260"},
      {300, 312, "controls equal to n - 300 (ace 2, king 1)"},
      {330, 342, "controls at most n - 330"},
      {360, 372, "controls at least n - 360"},
      {400, 499,
       "suit length comparisons: 400 + 25 x suit + 5 x other + op\n"
       "(other: three other suits, 3 any, 4 all; op: = < > <= >=)"},
      {1000, 1299, "total points: 1000 + v equal to v, 1100 + v at most, 1200 + v at least"},
      {1300, 1599, "HCP with length points (hcl): 1300 + v equal, 1400 + v at most, 1500 + v at least"},
      {1600, 1659, "long suit points: 1600 + v equal, 1620 + v at most, 1640 + v at least"},
      {1700, 1759, "short suit points: 1700 + v equal, 1720 + v at most, 1740 + v at least"},
      {2000, 2299, "special points: 2000 + v equal, 2100 + v at most, 2200 + v at least"},
      {2300, 2599, "special points with adjustments: 2300 + v equal, 2400 + v at most,\n2500 + v at least"},
      {2600, 2899, "special points spl: 2600 + v equal, 2700 + v at most, 2800 + v at least"},
      {3000, 3299,
       "special points spls (the special range of each row): 3000 + v equal,\n3100 + v at most, 3200 + v at least"},
  };
  entries.insert(entries.end(), std::begin(rest), std::end(rest));
  static const std::string suits[] = {
      std::string("spade suit: 4000 + ") + kSuitCodes,
      std::string("heart suit: 5000 + ") + kSuitCodes,
      std::string("diamond suit: 6000 + ") + kSuitCodes,
      std::string("club suit: 7000 + ") + kSuitCodes,
      std::string("any one suit: 8000 + ") + kSuitCodes +
          "\nExample: 4005 five spades, 6087 at most 7 HCP in diamonds,\n"
          "5136 the king of hearts, 8006 some suit of exactly six cards."};
  for (int s = 0; s < 5; ++s) entries.push_back({4000 + 1000 * s, 4499 + 1000 * s, suits[s].c_str()});
  return entries;
}

char Lower(char c) { return char(std::tolower((unsigned char)c)); }

}  // namespace

bool ConditionEntry::Covers(int n) const { return n >= first && n <= last; }

std::string ConditionEntry::Lines() const {
  char head[32];
  if (first == last)
    std::snprintf(head, sizeof head, "%-12d ", first);
  else
    std::snprintf(head, sizeof head, "%-12s ", (std::to_string(first) + " to " + std::to_string(last)).c_str());
  std::string out = head;
  for (const char* c = text; *c; ++c) {
    out += *c;
    if (*c == '\n') out += std::string(13, ' ');
  }
  return out + "\n";
}

const char* ConditionSuitSubCodes() { return kSuitCodes; }

const std::vector<ConditionEntry>& ConditionCatalogue() {
  static const std::vector<ConditionEntry> entries = Build();
  return entries;
}

const char* const* OpeningConditionTexts(int* count) {
  *count = kOpeningCount;
  return kOpening;
}

const ConditionEntry* FindCondition(int n) {
  for (const ConditionEntry& e : ConditionCatalogue())
    if (e.Covers(n)) return &e;
  return nullptr;
}

std::vector<const ConditionEntry*> FindConditions(std::string_view word) {
  std::vector<const ConditionEntry*> found;
  if (word.empty()) return found;
  for (const ConditionEntry& e : ConditionCatalogue()) {
    std::string_view text = e.text;
    bool match = false;
    for (size_t i = 0; !match && i + word.size() <= text.size(); ++i) {
      size_t k = 0;
      while (k < word.size() && Lower(text[i + k]) == Lower(word[k])) ++k;
      match = k == word.size();
    }
    if (match) found.push_back(&e);
  }
  return found;
}

}  // namespace tosk
