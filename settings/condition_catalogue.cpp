/*
 * Builds the condition catalogue's text from the family tables and turns one condition number back
 * into words. Entries groups each family row that has help text with the following rows that lack
 * it, filling its %d markers with their start numbers. Build adds one entry per suit group, each
 * carrying the shared sub-code listing. ConditionCatalogue, SubCodes and OpeningConditionTexts
 * keep their results in function-local statics, so the references and pointers they return stay
 * valid for the program's life. ConditionMeaning works from DecodeCondition's family, suit and
 * value, and ConditionVerdict appends the never-met reason.
 */
#include "settings/condition_catalogue.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "hand/condition_table.h"
#include "hand/pattern_bucket.h"

namespace tosk {
namespace {

using conditions::ConditionFamily;
using conditions::ConditionMetric;
using conditions::ConditionRelation;
using conditions::ConditionShape;

// text with each %d filled with the next of values (the others stay empty).
std::string Filled(const char* text, const std::vector<int>& values) {
  std::string out;
  size_t next = 0;
  for (const char* c = text; *c; ++c) {
    // A %d with no value left is dropped and any other '%' is copied: "%d to %d" with {10} gives
    // "10 to ".
    if (c[0] == '%' && c[1] == 'd') {
      if (next < values.size()) out += std::to_string(values[next++]);
      // Steps over the 'd' as well, so the loop's own increment lands past the marker.
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

// The entries of a table of families: each row with a text and the rows after
// it that continue it.
template <size_t N>
std::vector<ConditionEntry> Entries(const ConditionFamily (&rows)[N]) {
  std::vector<ConditionEntry> entries;
  // i advances inside the inner loop, so each head consumes its continuation rows (null help);
  // 100..109 followed by 110..119 becomes one entry 100..119 with both starts filled into the
  // head's text.
  for (size_t i = 0; i < N;) {
    const ConditionFamily& head = rows[i];
    std::vector<int> starts = {head.first};
    int last = head.last;
    for (++i; i < N && !rows[i].help; ++i) {
      starts.push_back(rows[i].first);
      last = rows[i].last;
    }
    // An opening family lists each number with its own help text, only over the head's range;
    // kOpeningConditions is 0-based, so number n reads slot n-1.
    if (head.shape == ConditionShape::kOpening) {
      for (int n = head.first; n <= head.last; ++n)
        entries.push_back({n, n, conditions::kOpeningConditions[n - 1].help});
    } else {
      entries.push_back({head.first, last, Filled(head.help, starts)});
    }
  }
  return entries;
}

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string RangeText(int first, int last) { return std::to_string(first) + " to " + std::to_string(last); }

// "sub-code k:" and a line or half a line per sub-code entry.
std::string SubCodeLines() {
  std::string out = "sub-code k:";
  const std::vector<ConditionEntry> entries = Entries(conditions::kSuitSubCodes);
  for (size_t i = 0; i < entries.size(); ++i) {
    const ConditionEntry& e = entries[i];
    // The row is found again from the entry's first number because the entry keeps neither the
    // shape nor the metric.
    const ConditionFamily* row =
        conditions::FindFamily(std::begin(conditions::kSuitSubCodes), std::end(conditions::kSuitSubCodes), e.first);
    if (row->shape == ConditionShape::kHonours) {
      // The ten exact holdings, then the tests of single honours.
      out += "\n  " + Padded(RangeText(e.first, e.first + 9), 12) + e.text;
      for (int k = 0; k < 10; ++k) out += std::string(k ? ", " : "") + conditions::kHonourNames[k];
      out +=
          "\n  130 all top 3   131 2 of top 3   132 1 of top 2   133 2 of top 2"
          "\n  134/135 has A / no A   136/137 K   138/139 Q   140/141 J   142/143 T";
    } else if (row->metric == ConditionMetric::kSuitLength || row->metric == ConditionMetric::kSuitHcp) {
      // The length and HCP entries sit two to a line.
      const bool left = i % 2 == 0;
      // Pairing goes by the entry's index in the whole list: an even index opens a line and pads
      // its text to 20 columns, an odd index finishes that line.
      out += left ? "\n  " + Padded(RangeText(e.first, e.last), 12) + Padded(e.text, 20)
                  : Padded(RangeText(e.first, e.last), 12) + e.text;
    } else {
      out += "\n  " + Padded(RangeText(e.first, e.last), 12) + e.text;
    }
  }
  return out;
}

const std::string& SubCodes() {
  // Built on the first call and kept, so the c_str() that ConditionSuitSubCodes hands out stays
  // valid.
  static const std::string text = SubCodeLines();
  return text;
}

std::vector<ConditionEntry> Build() {
  std::vector<ConditionEntry> entries = Entries(conditions::kConditionFamilies);
  for (int s = 0; s < conditions::kSuitConditionGroups; ++s) {
    // Suit groups start 1000 apart from kFirstSuitCondition, and each entry covers
    // kSuitSubCodeCount numbers from its group's start.
    const int first = conditions::kFirstSuitCondition + 1000 * s;
    std::string text = std::string(conditions::kConditionSuitNames[s]) + " suit: " + std::to_string(first) +
                       " + " + SubCodes();
    // Only the last group's entry carries the example lines.
    if (s == conditions::kSuitConditionGroups - 1)
      text +=
          "\nExample: 4005 five spades, 6087 at most 7 HCP in diamonds,\n"
          "5136 the king of hearts, 8006 some suit of exactly six cards.";
    entries.push_back({first, first + conditions::kSuitSubCodeCount - 1, std::move(text)});
  }
  return entries;
}

// The cast to unsigned char keeps tolower defined for negative char values.
char Lower(char c) { return char(std::tolower((unsigned char)c)); }

const char* RelationText(ConditionRelation r, bool countFirst) {
  switch (r) {
    // countFirst gives "exactly 2 of the top 3 honours" where the count comes first and "length
    // equal to 5" where the metric leads; any relation other than equal or at most reads "at
    // least".
    case ConditionRelation::kEqual: return countFirst ? "exactly" : "equal to";
    case ConditionRelation::kAtMost: return "at most";
    default: return "at least";
  }
}

const char* MetricName(ConditionMetric m) {
  switch (m) {
    case ConditionMetric::kLosingTricks: return "losing trick count";
    case ConditionMetric::kControls: return "controls";
    case ConditionMetric::kTotalPoints: return "total points";
    case ConditionMetric::kHcl: return "HCP with length points (hcl)";
    case ConditionMetric::kLongSuitPoints: return "long suit points";
    case ConditionMetric::kShortSuitPoints: return "short suit points";
    case ConditionMetric::kSpecialPoints: return "special points";
    case ConditionMetric::kSpecialWithAdj: return "special points with adjustments";
    case ConditionMetric::kSpl: return "special points spl";
    case ConditionMetric::kSpls: return "special points spls";
    case ConditionMetric::kSuitLength: return "length";
    case ConditionMetric::kSuitHcp: return "HCP";
    case ConditionMetric::kTopFive: return "of the top 5 honours";
    case ConditionMetric::kTopFour: return "of the top 4 honours";
    case ConditionMetric::kTopThree: return "of the top 3 honours";
    default: return "";
  }
}

std::string MetricMeaning(const ConditionFamily& f, int v) {
  // Metrics from kTopFive on in the enum read count first ("at least 3 of the top 5 honours"); the
  // rest read metric first ("HCP at most 7").
  const bool countFirst = f.metric >= ConditionMetric::kTopFive;
  const std::string value = std::to_string(v);
  if (countFirst) return std::string(RelationText(f.relation, true)) + " " + value + " " + MetricName(f.metric);
  return std::string(MetricName(f.metric)) + " " + RelationText(f.relation, false) + " " + value;
}

std::string StopperMeaning(int v) {
  const conditions::StopperCondition c = conditions::DecodeStopper(v);
  return std::string(c.held ? "" : "no ") + conditions::kStopperNames[c.kind];
}

}  // namespace

bool ConditionEntry::Covers(int n) const { return n >= first && n <= last; }

std::string ConditionEntry::Lines() const {
  char head[32];
  if (first == last)
    std::snprintf(head, sizeof head, "%-12d ", first);
  else
    std::snprintf(head, sizeof head, "%-12s ", RangeText(first, last).c_str());
  std::string out = head;
  for (char c : text) {
    out += c;
    if (c == '\n') out += std::string(13, ' ');
  }
  return out + "\n";
}

const char* ConditionSuitSubCodes() { return SubCodes().c_str(); }

const std::vector<ConditionEntry>& ConditionCatalogue() {
  static const std::vector<ConditionEntry> entries = Build();
  return entries;
}

const char* const* OpeningConditionTexts(int* count) {
  // Filled once from the opening conditions' help texts; the caller gets the array's size through
  // count.
  static const auto texts = [] {
    std::array<const char*, std::size(conditions::kOpeningConditions)> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = conditions::kOpeningConditions[i].help;
    return t;
  }();
  *count = int(texts.size());
  return texts.data();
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
    // Slides word over each entry's text and compares case-insensitively; results keep catalogue
    // order, and an empty word matches nothing.
    for (size_t i = 0; !match && i + word.size() <= text.size(); ++i) {
      size_t k = 0;
      while (k < word.size() && Lower(text[i + k]) == Lower(word[k])) ++k;
      match = k == word.size();
    }
    if (match) found.push_back(&e);
  }
  return found;
}

std::string ConditionMeaning(int n) {
  const conditions::DecodedCondition d = conditions::DecodeCondition(n);
  if (!d.family) return "";
  const ConditionFamily& f = *d.family;
  const int v = d.value;
  // A suit of 0 or more marks a per-suit condition: its shape chooses metric, stopper or honours
  // wording, and honour values below 10 are prefixed "exact honours".
  if (d.suit >= 0) {
    std::string out = std::string(conditions::kConditionSuitNames[d.suit]) + " suit ";
    switch (f.shape) {
      case ConditionShape::kMetric: return out + MetricMeaning(f, v);
      case ConditionShape::kStoppers: return out + StopperMeaning(v);
      default: return out + (v < 10 ? "exact honours " : "") + conditions::kHonourNames[v];
    }
  }
  // v chooses how many patterns count as balanced: 0 the three flattest, 1 adds 5422, 2 adds 6322
  // as well.
  static const char* const kBalanced[3] = {"4333 4432 5332", "4333 4432 5332 5422", "4333 4432 5332 5422 6322"};
  switch (f.shape) {
    case ConditionShape::kOpening: return std::string("opening condition ") + conditions::kOpeningConditions[v].help;
    case ConditionShape::kPattern: return "hand pattern " + std::to_string(kPatternLabels[v]);
    case ConditionShape::kFitStrain:
      return std::string("trump suit of the longest fit: ") + conditions::kConditionStrainNames[v];
    case ConditionShape::kRuleOfLongest:
      // Rule-of families add their base to the value, so a base of 20 and a value of 2 read "rule
      // of 22".
      return "rule of " + std::to_string(f.base + v) + " (HCP + two longest suits)";
    case ConditionShape::kDdStrain:
      return std::string("double dummy best strain: ") + conditions::kConditionStrainNames[v];
    case ConditionShape::kRuleOfSpades: return "rule of " + std::to_string(f.base + v) + " (HCP + spades)";
    case ConditionShape::kBalanced: return std::string("balanced: ") + kBalanced[v];
    case ConditionShape::kStoppers: {
      const conditions::StopperCondition c = conditions::DecodeStopper(v);
      // Held means the stopper is in each of spades, hearts and diamonds; not held means it is
      // missing in one of them.
      return c.held ? std::string(conditions::kStopperNames[c.kind]) + " in each of spades, hearts and diamonds"
                    : "no " + std::string(conditions::kStopperNames[c.kind]) + " in one of spades, hearts and diamonds";
    }
    case ConditionShape::kMetric: return MetricMeaning(f, v);
    case ConditionShape::kLengthCompare: {
      const conditions::LengthComparison c = conditions::DecodeLengthComparison(v);
      // The comparison is with a named suit when otherSuit is set; otherwise everyOther chooses
      // between every and some other suit.
      const std::string other = c.otherSuit >= 0 ? std::string(conditions::kConditionSuitNames[c.otherSuit]) + " length"
                                : c.everyOther   ? "that of every other suit"
                                                 : "that of some other suit";
      return std::string(conditions::kConditionSuitNames[c.suit]) + " length " + conditions::kRelationSigns[c.relation] +
             " " + other;
    }
    default: return "";
  }
}

// 0 is the empty box, so it never gets a reason; every other number goes to NeverMetReason.
const char* ConditionNeverMet(int n) { return n == 0 ? nullptr : conditions::NeverMetReason(n); }

std::string ConditionVerdict(int n) {
  const std::string meaning = ConditionMeaning(n);
  const char* never = ConditionNeverMet(n);
  if (!never) return meaning;
  // With no meaning the text is just "never met, " plus the reason, as for a number no condition
  // has.
  return (meaning.empty() ? "" : meaning + ": ") + "never met, " + never;
}

}  // namespace tosk
