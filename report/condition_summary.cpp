/*
 * Turns condition numbers and the two condition pages into English lines at the head of a report.
 * Words decodes a number through the condition table and picks its wording by the family's shape,
 * passing suit numbers to SuitWords. ConditionWords wraps Words and counts the numbers it could
 * name. RowLine writes one main-page row of ranges and boxes, and WriteConditionSummary writes the
 * eight rows and then the second page according to its mode.
 */
#include "report/condition_summary.h"

#include <cstdio>

#include "hand/condition_table.h"
#include "report/accumulator_record.h"

namespace tosk {
namespace {

namespace ct = conditions;

// snprintf returns the length the full text would need, so a longer result is cut to the 63
// characters actually in buf. A negative return or empty text appends nothing.
void AppendFormatted(std::string& target, const char* format, int v) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, format, v);
  if (n > 0) target.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

void AppendFormatted(std::string& target, const char* format, int n, const char* word) {
  char buf[64];
  int length = std::snprintf(buf, sizeof buf, format, n, word);
  if (length > 0) target.append(buf, size_t(length) < sizeof buf ? size_t(length) : sizeof buf - 1);
}

// The suit name and " suit" are appended before the family is checked, so an unknown sub-code
// within a suit leaves the suit name behind while returning false.
bool SuitWords(std::string& target, const ct::DecodedCondition& d) {
  target += ct::kConditionSuitNames[d.suit];
  target += " suit";
  if (!d.family) return false;
  const int v = d.value;
  // Metric families print their value through the family's own format, stoppers take per-value
  // words, and every other suit shape is read as an honour name.
  switch (d.family->shape) {
    case ct::ConditionShape::kMetric: AppendFormatted(target, d.family->words, v); break;
    case ct::ConditionShape::kStoppers: target += ct::kSuitStopperWords[v]; break;
    default:
      target += " ";
      target += ct::kHonourNames[v];
      break;
  }
  return true;
}

bool Words(std::string& target, int n) {
  // A number among the suit numbers names its suit even when its sub-code is
  // none of the suit tests.
  const ct::DecodedCondition d = ct::DecodeCondition(n);
  if (d.suit >= 0) return SuitWords(target, d);
  if (!d.family) return false;
  const ct::ConditionFamily& f = *d.family;
  const int v = d.value;
  char buf[64];
  switch (f.shape) {
    case ct::ConditionShape::kOpening: target += ct::kOpeningConditions[v].words; break;
    case ct::ConditionShape::kPattern:
      // snprintf truncates the pattern wording to fit buf before it is appended.
      std::snprintf(buf, sizeof buf, f.words, n, kPatternLabels[v]);
      target += buf;
      break;
    case ct::ConditionShape::kFitStrain:
    case ct::ConditionShape::kDdStrain: AppendFormatted(target, f.words, n, ct::kStrainWords[v]); break;
    case ct::ConditionShape::kRuleOfLongest:
    case ct::ConditionShape::kRuleOfSpades:
      // For these two rules the printed number is f.base plus the decoded value.
      std::snprintf(buf, sizeof buf, f.words, n, f.base + v);
      target += buf;
      break;
    case ct::ConditionShape::kBalanced: AppendFormatted(target, f.words, n); break;
    case ct::ConditionShape::kStoppers: target += ct::kStopperWords[v]; break;
    case ct::ConditionShape::kMetric:
      target += f.words;
      AppendFormatted(target, "%2d ", v);
      break;
    case ct::ConditionShape::kLengthCompare: {
      const ct::LengthComparison c = ct::DecodeLengthComparison(v);
      // The comparison names a second suit letter when it has one; otherwise it names "all" when
      // it compares with every other suit, and "any" if not.
      const char* other = c.otherSuit >= 0 ? ct::kSuitLetters[c.otherSuit] : c.everyOther ? "all" : "any";
      target += " ";
      target += ct::kSuitLetters[c.suit];
      target += " ";
      target += ct::kRelationSigns[c.relation];
      target += " ";
      target += other;
      target += " ";
      break;
    }
    // Shapes without wording return false, so the caller's counter is not advanced.
    default: return false;
  }
  return true;
}

// One main-page row: the HCP and special ranges, then each box's words. " AND " follows any named
// box except the last, and "none" appears only when the last box is not named.
void RowLine(ReportBuffer& r, const MainPage& main, int row) {
  r.Append("HCP %2d to %2d special %4d to %4d . ", main.hcpMin[row], main.hcpMax[row],
           main.specialMin[row], main.specialMax[row]);
  const int32_t* boxes = main.Boxes(row);
  for (int i = 0; i < kBoxesPerRow; ++i) {
    int known = 0;
    ConditionWords(r.currentLine, known, boxes[i]);
    if (i < kBoxesPerRow - 1 && known) r.AppendText(" AND ");
    if (i == kBoxesPerRow - 1 && !known) r.AppendText("none");
  }
  r.AddLine();
}

}  // namespace

void ConditionWords(std::string& target, int& counter, int n) {
  if (Words(target, n)) ++counter;
}

// Rows 0..3 are written as inclusive conditions and rows 4..7 as exclusive ones. The second page
// then adds its range lines, a take-all or reject-all line, or nothing for any other mode.
void WriteConditionSummary(ReportBuffer& r, const MainPage& main, const SecondPage& second) {
  r.Line("inclusive conditions");
  for (int row = 0; row < 4; ++row) RowLine(r, main, row);
  r.Line("exclusive conditions");
  for (int row = 4; row < 8; ++row) RowLine(r, main, row);
  switch (second.mode) {
    case kUseRanges: {
      static const char* const kHcpLabels[4] = {
          "total HCP   for S is between ", "total HCP   for H is between ",
          "total HCP   for D is between ", "total HCP   for C is between "};
      static const char* const kLengthLabels[4] = {
          "total length for S is between ", "total length for H is between ",
          "total length for D is between ", "total length for C is between "};
      r.Line("take hands with the following specific conditions ");
      for (int s = 0; s < 4; ++s)
        r.Line("%s %2d and %2d", kHcpLabels[s], second.suitHcpMin[s], second.suitHcpMax[s]);
      r.Line("total HCP   is between  %2d and %2d", second.hcpMin, second.hcpMax);
      for (int s = 0; s < 4; ++s)
        r.Line("%s %2d and %2d", kLengthLabels[s], second.suitLengthMin[s],
               second.suitLengthMax[s]);
      // Ten lines, for suit lengths 0 through 9.
      for (int k = 0; k < 10; ++k)
        r.Line("number of suits with length %1d is between %2d and %2d", k,
               second.suitsOfLengthMin[k], second.suitsOfLengthMax[k]);
      break;
    }
    case kAcceptRest:
      r.Line("no specific hand conditions , take all remaining hands");
      break;
    case kRejectRest:
      r.Line("no specific hand conditions , reject all remaining hands");
      break;
    default:
      break;
  }
}

}  // namespace tosk
