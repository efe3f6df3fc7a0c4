// The condition families: every number a settings box can hold, what it tests,
// and its words. The matcher (hand/condition.cpp), the catalogue that
// `tosk conditions` and the condition help print (settings/condition_catalogue)
// and the condition words at the head of a report (report/condition_summary) are
// all derived from these tables, so a number means the same thing in each.
#pragma once
#include <cstdint>
#include <iterator>

namespace tosk::conditions {

// How the numbers of a family decode; v is the number less the family's first.
enum class ConditionShape : uint8_t {
  kOpening,        // opening condition n
  kPattern,        // the hand pattern bucket v (the pattern histogram's order)
  kFitStrain,      // the strain of the longest fit is v (0 spades .. 4 no trump)
  kRuleOfLongest,  // HCP + the lengths of the two longest suits = base + v
  kDdStrain,       // the double-dummy best strain is v
  kRuleOfSpades,   // HCP + spades = base + v
  kBalanced,       // balanced: v 0 (4333 4432 5332), 1 (and 5422), 2 (and 6322)
  kStoppers,       // v / 2: which stopper or control; v even held, odd missing
  kMetric,         // metric `relation` v
  kLengthCompare,  // v = 25 suit + 5 other + relation (=, <, >, <=, >=)
  kSuit,           // 1000 s + sub-code of the suit table (s 4: any one suit)
  kHonours,        // suit sub-codes only: the honour tests 120..143
};

enum class ConditionMetric : uint8_t {
  kNone,
  kLosingTricks,
  kControls,
  kTotalPoints,
  kHcl,
  kLongSuitPoints,
  kShortSuitPoints,
  kSpecialPoints,  // the four special metrics are held in tenths
  kSpecialWithAdj,
  kSpl,
  kSpls,
  kSuitLength,  // the suit metrics, read on the suit the number names
  kSuitHcp,
  kTopFive,
  kTopFour,
  kTopThree,
};

constexpr bool InTenths(ConditionMetric m) {
  return m >= ConditionMetric::kSpecialPoints && m <= ConditionMetric::kSpls;
}

enum class ConditionRelation : uint8_t { kEqual, kAtMost, kAtLeast };

// One run of numbers that decode alike. Rows are in number order; numbers in no
// row are never satisfied.
struct ConditionFamily {
  int16_t first, last;
  ConditionShape shape;
  ConditionMetric metric = ConditionMetric::kNone;
  ConditionRelation relation = ConditionRelation::kEqual;
  int8_t base = 0;
  // The catalogue entry: its text, each %d filled with the first number of this
  // row and of the rows that continue the entry. nullptr: this row continues the
  // entry of the row before it.
  const char* help = nullptr;
  // The report words: for whole-hand kMetric rows a prefix followed by the value
  // ("%2d "), for suit metrics a format of the value, for the other families a
  // format of the number and the value's word (a strain, the rule's total, the
  // pattern label).
  const char* words = nullptr;
};

// Short names for the rows below.
using Shape = ConditionShape;
using Metric = ConditionMetric;
using Relation = ConditionRelation;

// The whole-hand numbers 1..3999.
inline constexpr ConditionFamily kConditionFamilies[] = {
    {1, 26, Shape::kOpening},
    {100, 138, Shape::kPattern, Metric::kNone, Relation::kEqual, 0,
     "hand patterns: 100 4432, 101 5332, 102 5431, 103 5422,\n"
     "104 4333, 105 6322, 106 6421, 107 6331, 108 5521, 109 4441,\n"
     "110 7321, 111 6430, 112 5440, 113 5530, 114 6511, 115 6520,\n"
     "116 7222, 117 7411, 118 7420, 119 7330, 120 8221, 121 8311,\n"
     "122 8320, 123 7510, 124 6610, 125 8410, 126 9211, 127 9310,\n"
     "128 9220, 129 7600, 130 8500, 131 10210, 132 9400,\n"
     "133 10111, 134 10300, 135 11110, 136 11200, 137 12100, 138 13000",
     "%d. hand pattern %d"},
    {140, 144, Shape::kFitStrain, Metric::kNone, Relation::kEqual, 0,
     "trump suit of the longest fit: 140 spade, 141 heart,\n142 diamond, 143 club, 144 no trump", "%d. %s"},
    {145, 149, Shape::kRuleOfLongest, Metric::kNone, Relation::kEqual, 18,
     "rule of 18 to 22 (HCP + two longest suits)", "%d. rule of %d"},
    {150, 154, Shape::kDdStrain, Metric::kNone, Relation::kEqual, 0,
     "double dummy best strain: 150 spade ... 154 no trump", "%d. DD %s"},
    {155, 159, Shape::kRuleOfSpades, Metric::kNone, Relation::kEqual, 13, "rule of 13 to 17 (HCP + spades)",
     "%d. rule of %d"},
    {160, 162, Shape::kBalanced, Metric::kNone, Relation::kEqual, 0,
     "balanced: 160 4333 4432 5332, 161 adds 5422, 162 adds 6322", "%d. balance"},
    {190, 199, Shape::kStoppers, Metric::kNone, Relation::kEqual, 0,
     "stoppers and controls in spades, hearts and diamonds"},
    {200, 224, Shape::kMetric, Metric::kLosingTricks, Relation::kEqual, 0, "losing trick count equal to n - %d",
     "Losing trick count = "},
    {230, 254, Shape::kMetric, Metric::kLosingTricks, Relation::kAtMost, 0, "losing trick count at most n - %d",
     "Losing trick count <= "},
    {260, 284, Shape::kMetric, Metric::kLosingTricks, Relation::kAtLeast, 0, "losing trick count at least n - %d",
     "Losing trick count >= "},
    {300, 312, Shape::kMetric, Metric::kControls, Relation::kEqual, 0, "controls equal to n - %d (ace 2, king 1)",
     "Control count = "},
    {330, 342, Shape::kMetric, Metric::kControls, Relation::kAtMost, 0, "controls at most n - %d", "Control count <= "},
    {360, 372, Shape::kMetric, Metric::kControls, Relation::kAtLeast, 0, "controls at least n - %d",
     "Control count >= "},
    {400, 499, Shape::kLengthCompare, Metric::kNone, Relation::kEqual, 0,
     "suit length comparisons: %d + 25 x suit + 5 x other + op\n"
     "(other: three other suits, 3 any, 4 all; op: = < > <= >=)"},
    {1000, 1099, Shape::kMetric, Metric::kTotalPoints, Relation::kEqual, 0,
     "total points: %d + v equal to v, %d + v at most, %d + v at least", "Total point = "},
    {1100, 1199, Shape::kMetric, Metric::kTotalPoints, Relation::kAtMost, 0, nullptr, "Total point <= "},
    {1200, 1299, Shape::kMetric, Metric::kTotalPoints, Relation::kAtLeast, 0, nullptr, "Total point >= "},
    {1300, 1399, Shape::kMetric, Metric::kHcl, Relation::kEqual, 0,
     "HCP with length points (hcl): %d + v equal, %d + v at most, %d + v at least", "HCL = "},
    {1400, 1499, Shape::kMetric, Metric::kHcl, Relation::kAtMost, 0, nullptr, "HCL <= "},
    {1500, 1599, Shape::kMetric, Metric::kHcl, Relation::kAtLeast, 0, nullptr, "HCL >= "},
    {1600, 1619, Shape::kMetric, Metric::kLongSuitPoints, Relation::kEqual, 0,
     "long suit points: %d + v equal, %d + v at most, %d + v at least", "Long suit point = "},
    {1620, 1639, Shape::kMetric, Metric::kLongSuitPoints, Relation::kAtMost, 0, nullptr, "Long suit point <= "},
    {1640, 1659, Shape::kMetric, Metric::kLongSuitPoints, Relation::kAtLeast, 0, nullptr, "Long suit point >= "},
    {1700, 1719, Shape::kMetric, Metric::kShortSuitPoints, Relation::kEqual, 0,
     "short suit points: %d + v equal, %d + v at most, %d + v at least", "short suit point = "},
    {1720, 1739, Shape::kMetric, Metric::kShortSuitPoints, Relation::kAtMost, 0, nullptr, "short suit point <= "},
    {1740, 1759, Shape::kMetric, Metric::kShortSuitPoints, Relation::kAtLeast, 0, nullptr, "short suit point >= "},
    {2000, 2099, Shape::kMetric, Metric::kSpecialPoints, Relation::kEqual, 0,
     "special points: %d + v equal, %d + v at most, %d + v at least", "Special point = "},
    {2100, 2199, Shape::kMetric, Metric::kSpecialPoints, Relation::kAtMost, 0, nullptr, "Special point <= "},
    {2200, 2299, Shape::kMetric, Metric::kSpecialPoints, Relation::kAtLeast, 0, nullptr, "Special point >= "},
    {2300, 2399, Shape::kMetric, Metric::kSpecialWithAdj, Relation::kEqual, 0,
     "special points with adjustments: %d + v equal, %d + v at most,\n%d + v at least", "Special with adj = "},
    {2400, 2499, Shape::kMetric, Metric::kSpecialWithAdj, Relation::kAtMost, 0, nullptr, "Special with adj <= "},
    {2500, 2599, Shape::kMetric, Metric::kSpecialWithAdj, Relation::kAtLeast, 0, nullptr, "Special with adj >= "},
    {2600, 2699, Shape::kMetric, Metric::kSpl, Relation::kEqual, 0,
     "special points spl: %d + v equal, %d + v at most, %d + v at least", "SPL = "},
    {2700, 2799, Shape::kMetric, Metric::kSpl, Relation::kAtMost, 0, nullptr, "SPL <= "},
    {2800, 2899, Shape::kMetric, Metric::kSpl, Relation::kAtLeast, 0, nullptr, "SPL >= "},
    {3000, 3099, Shape::kMetric, Metric::kSpls, Relation::kEqual, 0,
     "special points spls (the special range of each row): %d + v equal,\n%d + v at most, %d + v at least",
     "SPLS = "},
    {3100, 3199, Shape::kMetric, Metric::kSpls, Relation::kAtMost, 0, nullptr, "SPLS <= "},
    {3200, 3299, Shape::kMetric, Metric::kSpls, Relation::kAtLeast, 0, nullptr, "SPLS >= "},
};

// The suit numbers: 4000 spades, 5000 hearts, 6000 diamonds, 7000 clubs and 8000
// any one suit, each plus a sub-code of this table.
constexpr int kFirstSuitCondition = 4000;
constexpr int kSuitConditionGroups = 5;
inline constexpr ConditionFamily kSuitSubCodes[] = {
    {0, 13, Shape::kMetric, Metric::kSuitLength, Relation::kEqual, 0, "length equal", " length == %d"},
    {20, 33, Shape::kMetric, Metric::kSuitLength, Relation::kAtMost, 0, "length at most (k - %d)", " length <= %d"},
    {40, 53, Shape::kMetric, Metric::kSuitLength, Relation::kAtLeast, 0, "length at least", " length >= %d"},
    {60, 73, Shape::kMetric, Metric::kSuitHcp, Relation::kEqual, 0, "suit HCP equal (k - %d)", " Hcp == %d"},
    {80, 93, Shape::kMetric, Metric::kSuitHcp, Relation::kAtMost, 0, "suit HCP at most", " Hcp <= %d"},
    {100, 113, Shape::kMetric, Metric::kSuitHcp, Relation::kAtLeast, 0, "suit HCP at least", " Hcp >= %d"},
    {120, 143, Shape::kHonours, Metric::kNone, Relation::kEqual, 0, "exact honours: "},
    {150, 155, Shape::kMetric, Metric::kTopFive, Relation::kAtMost, 0, "at most n of the top 5, 4 or 3 honours",
     " <= %d of top 5"},
    {160, 164, Shape::kMetric, Metric::kTopFour, Relation::kAtMost, 0, nullptr, " <= %d of top 4"},
    {165, 168, Shape::kMetric, Metric::kTopThree, Relation::kAtMost, 0, nullptr, " <= %d of top 3"},
    {170, 175, Shape::kMetric, Metric::kTopFive, Relation::kAtLeast, 0, "at least n of the top 5, 4 or 3 honours",
     " >= %d of top 5"},
    {180, 184, Shape::kMetric, Metric::kTopFour, Relation::kAtLeast, 0, nullptr, " >= %d of top 4"},
    {185, 188, Shape::kMetric, Metric::kTopThree, Relation::kAtLeast, 0, nullptr, " >= %d of top 3"},
    {190, 199, Shape::kStoppers, Metric::kNone, Relation::kEqual, 0,
     "stopped / unstopped, first and second round control"},
    {200, 205, Shape::kMetric, Metric::kTopFive, Relation::kEqual, 0, "exactly n of the top 5, 4 or 3 honours",
     " = %d of top 5"},
    {210, 214, Shape::kMetric, Metric::kTopFour, Relation::kEqual, 0, nullptr, " = %d of top 4"},
    {215, 218, Shape::kMetric, Metric::kTopThree, Relation::kEqual, 0, nullptr, " = %d of top 3"},
};
constexpr int kSuitSubCodeCount = 500;  // sub-codes 0..499; those in no row are never satisfied

// The honour tests 120..143 of a suit: the holding in words.
inline constexpr const char* kHonourNames[24] = {
    "QJ",    "K",     "KJ",    "A",     "KQ",    "AJ",    "KQJ",       "AQ",
    "AQJ",   "AK",    "All top 3", "2 of top 3", "1 of top 2", "2 of top 2", "has A", "no A",
    "has K", "no K",  "has Q", "no Q",  "has J", "no J",  "has T",     "no T",
};

// The stoppers and controls of the numbers 190..199 and the sub-codes 190..199:
// v / 2 picks the kind, an even v wants it held, an odd v missing.
inline constexpr const char* kStopperNames[5] = {"stopper a", "stopper b", "stopper c",
                                                 "first round control", "second round control"};
// Their words in a report, for the whole hand (three suits) and for one suit.
inline constexpr const char* kStopperWords[10] = {
    " 190. no unstopped",      " 191. one unstopped",       " 192. no unstopped",
    " 193. one unstopped",     " 194. no unstopped",        " 195. one unstopped",
    " 196. 1st round stopped", " 197. 1st round unstopped", " 198. 2nd round stopped",
    " 199. 2nd round unstopped",
};
inline constexpr const char* kSuitStopperWords[10] = {
    " a no unstopped",   " a one unstopped",     " b no unstopped",    " b one unstopped",
    " c no unstopped",   " c one unstopped",     " 1st round stopped", " 1st round unstopped",
    " 2nd round stopped", " 2nd round unstopped",
};

// Suits in the order of the suit numbers and of the length comparisons; the
// fifth is the any-suit group of the suit numbers and no trump of the strains.
inline constexpr const char* kConditionSuitNames[5] = {"spade", "heart", "diamond", "club", "any one"};
inline constexpr const char* kConditionStrainNames[5] = {"spade", "heart", "diamond", "club", "no trump"};
// A strain in a report's words.
inline constexpr const char* kStrainWords[5] = {"spade trump", "heart trump", "diamond trump", "club trump",
                                                "no trump"};
// The suits and the relations of the length comparisons in a report's words.
inline constexpr const char* kSuitLetters[4] = {"S", "H", "D", "C"};
inline constexpr const char* kRelationSigns[5] = {"=", "<", ">", "<=", ">="};

// The opening conditions 1..26: as the help and the condition page list them,
// and as a report's head names them.
struct OpeningCondition {
  const char* help;
  const char* words;
};
inline constexpr OpeningCondition kOpeningConditions[26] = {
    {"1. NT no length 0 or 1 no 5 card major", "1.NT no 5+ Major"},
    {"2. use HCP only and no conditions", "2. use HCP only"},
    {"3. at least 5 + 5 in 3. C and D  with NT hands (1C)", "3. at least 5 + 5 in C and D with NT hand "},
    {"4. one minor suit 5+ cards , no 5 card major with NT hands (1D)", "4. one minor D or C 5+ cards with NT hand"},
    {"5. standard American 1C with NT hands and no 5 card majors", "5. 1C with NT hand (no 5 card Major)"},
    {"6. standard American 1D with NT hands and no 5 card majors", "6. 1D with NT hand (no 5 card Major)"},
    {"7. one or more 5 or 6 card suits (no 7 card suit) for week 2 opening", "7. one or more 5 or 6 card suits"},
    {"8. exactly one suit 0 or 1 long for splinters", "8. exactly one suit 0 or 1 long for splinter"},
    {"9. standard 1S 5+ cards (if H>=S and HCP >=17 open 1H)", "9.1S 5+ (If H >= S and HCP >=17 open 1H)(has longer m)"},
    {"10.standard 1H 5+ cards (if S=5+ and HCP<17 open 1S)", "10. 1H 5+ (If S = 5+ HCP <17 open 1S)(has longer m)"},
    {"11. standard American 1C with NT hands and C > majors", "11. 1C with NT hand, C > major(5 card) "},
    {"12. standard American 1D with NT hands and D > majors", "12. 1D with NT hand, D > major(5 card) "},
    {"13. NT  no 5 card major and only one non-stopped doubleton",
     "13. NT no 5 card major  and no two nonstop doubletons"},
    {"14. NT  with 5 card major ", "14. NT with 5 card major "},
    {"15. NT  with 5 card major and only one non-stopped doubleton",
     "15. NT with 5 card Major and no two nonstop doubletons"},
    {"16. Flannery 5 H  and 4 S", "16. Flannery 4 S and 5 H"},
    {"17. Flannery 5 or 6 H  and 4 S", "17. Flannery 4 S and 5 or 6 H"},
    {"18. One six card suit", "18. One six card suit"},
    {"19. One 7 card suit", "19. One seven card suit"},
    {"20. One 8 card suit", "20. One eight card suit"},
    {"21. mini Roman 4441 or 5440", "21. mini Roman 4441 or 5440"},
    {"22. mini Roman 4441 only", "22. mini Roman 4441 only"},
    {"23. 1S no longer m", "23.1S 5+ (If H >= S and HCP >=17 open 1H)(no longer m)"},
    {"24. 1H no longer m", "24. 1H 5+ (If S = 5+ HCP <17 open 1S)(no longer m)"},
    {"25. NT no 5 card major, no nonstopped doubleton", "25. NT no 5 card major  and no nonstop doubletons"},
    {"26. NT with 5 card major no nonstopped doubleton", "26. NT with 5 card Major and no nonstop doubletons"},
};

// What a number decodes to: the row, the suit (0..3, 4 any one suit, also when
// the sub-code is in no row; -1 for a whole-hand number) and v.
struct DecodedCondition {
  const ConditionFamily* family;  // nullptr: the number is never satisfied
  int suit;
  int value;
};

constexpr const ConditionFamily* FindFamily(const ConditionFamily* begin, const ConditionFamily* end, int n) {
  for (const ConditionFamily* f = begin; f != end; ++f)
    if (n >= f->first && n <= f->last) return f;
  return nullptr;
}

constexpr DecodedCondition DecodeCondition(int n) {
  if (n < 1 || n > 9999) return {nullptr, -1, 0};
  if (n < kFirstSuitCondition) {
    const ConditionFamily* f = FindFamily(std::begin(kConditionFamilies), std::end(kConditionFamilies), n);
    return {f, -1, f ? n - f->first : 0};
  }
  const int suit = n / 1000 - kFirstSuitCondition / 1000, code = n % 1000;
  if (suit >= kSuitConditionGroups) return {nullptr, -1, 0};
  const ConditionFamily* f = FindFamily(std::begin(kSuitSubCodes), std::end(kSuitSubCodes), code);
  return {f, suit, f ? code - f->first : 0};
}

// A length comparison's v: 25 x suit + 5 x side + relation (kRelationSigns).
// Side 0..2 is one of the three other suits in suit order, 3 any other suit,
// 4 every other suit.
struct LengthComparison {
  int suit;
  int otherSuit;  // 0..3, or -1 for any other (side 3) and every other (side 4)
  bool everyOther;
  int relation;
};
constexpr LengthComparison DecodeLengthComparison(int v) {
  const int suit = v / 25, side = v % 25 / 5, relation = v % 5;
  const int other = side >= 3 ? -1 : side < suit ? side : side + 1;
  return {suit, other, side == 4, relation};
}

// A stopper number's v: which stopper or control (kStopperNames), and whether
// it is wanted held (even v) or missing (odd v).
struct StopperCondition {
  int kind;
  bool held;
};
constexpr StopperCondition DecodeStopper(int v) { return {v / 2, v % 2 == 0}; }

// Largest value a metric takes on any hand or partnership, where a number
// asking for more can never be met, with the reason; other metrics give -1.
struct MetricCeiling {
  int most;
  const char* reason;
};
constexpr MetricCeiling CeilingOf(ConditionMetric m) {
  switch (m) {
    case ConditionMetric::kSuitHcp: return {10, "a suit holds at most 10"};
    case ConditionMetric::kSuitLength: return {13, "a suit holds at most 13 cards"};
    default: return {-1, nullptr};
  }
}

// Why condition n can never be met by any hand or partnership, or nullptr.
constexpr const char* NeverMetReason(int n) {
  const DecodedCondition d = DecodeCondition(n);
  if (!d.family) return "no condition has this number";
  if (d.family->shape != ConditionShape::kMetric) return nullptr;
  const MetricCeiling c = CeilingOf(d.family->metric);
  if (c.most >= 0 && d.value > c.most && d.family->relation != ConditionRelation::kAtMost) return c.reason;
  return nullptr;
}

}  // namespace tosk::conditions
