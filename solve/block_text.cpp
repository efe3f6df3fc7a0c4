/*
 * Writes one PBN block back out with the solver's results, and reads a block's solution line back.
 * AppendBlockText copies the block's lines in order, rewriting the deal tag only where its text
 * differs from the formatted deal, and putting a freshly formatted result tag where the first old
 * tag of each name stood. It drops later duplicates, and the rows under an old table, and appends
 * the result tags the block lacked. It ends with the "%%!R " line of trick digits and a blank
 * line. ReadSolutionLine turns the first such line back into a trick table.
 */
#include "solve/block_text.h"

#include <cstdio>

#include "dealfiles/pdd_record.h"
#include "solve/result_tags.h"

namespace tosk {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The enum order is the order in which missing tags are appended after the block, and kResultTags
// sizes the written[] flags, so a new tag belongs before kResultTags.
enum ResultTag { kDdTricks, kScore, kPar, kTable, kResultTags, kNotResult = -1 };

ResultTag ResultTagOf(std::string_view name) {
  if (name == "DoubleDummyTricks") return kDdTricks;
  if (name == "OptimumScore") return kScore;
  if (name == "ParContract") return kPar;
  if (name == "OptimumResultTable") return kTable;
  return kNotResult;
}

void Line(std::string* out, std::string_view s) {
  out->append(s);
  out->append(kCrLf);
}

void AppendResultTag(ResultTag which, const SolvedDeal& s, std::string* out) {
  switch (which) {
    case kDdTricks: {
      char digits[kDdTricksTextSize];
      FormatDoubleDummyTricks(*s.deal, *s.tricks, digits);
      out->append("[DoubleDummyTricks \"");
      // digits has no terminator, so exactly kDdTricksTextSize characters are appended.
      out->append(digits, kDdTricksTextSize);
      Line(out, "\"]");
      break;
    }
    case kScore:
      Line(out, "[OptimumScore \"" + OptimumScoreText(*s.par) + "\"]");
      break;
    case kPar:
      Line(out, "[ParContract \"" + ParContractText(*s.par) + "\"]");
      break;
    case kTable:
      Line(out, kOptimumResultTableTag);
      AppendOptimumResultRows(*s.deal, *s.tricks, kCrLf, out);
      break;
    default:
      break;
  }
}

// A row of a table section: anything up to the next tag, escape line or commentary.
bool IsSectionRow(const PbnBlock& b, int i) {
  // Commentary is kept as it stands, so a table's rows end at it.
  if (b.lines[i].inCommentary) return false;
  std::string_view line = b.Line(i);
  size_t k = line.find_first_not_of(" \t");
  if (k == std::string_view::npos) return false;
  return line[k] != '[' && line[k] != '%' && line[k] != '{';
}

}  // namespace

bool IsSolutionComment(const PbnBlock& b, int i) {
  return !b.lines[i].inCommentary && b.Line(i).substr(0, kSolutionPrefix.size()) == kSolutionPrefix;
}

void AppendBlockText(const PbnBlock& b, int dealLine, const SolvedDeal* solved, std::string* out) {
  if (!solved) {
    // Comparing sizes lets a block that held only a solution line produce no text at all, not even
    // the closing blank line.
    size_t before = out->size();
    for (int i = 0; i < b.lineCount(); ++i)
      if (!IsSolutionComment(b, i)) Line(out, b.Line(i));
    if (out->size() != before) out->append(kCrLf);
    return;
  }
  bool written[kResultTags] = {};
  bool inOldTable = false;
  for (int i = 0; i < b.lineCount(); ++i) {
    // Once a table tag is met, its following rows are dropped, since the new table is written in
    // full; the first line that is not a row ends the skip.
    if (inOldTable && IsSectionRow(b, i)) continue;
    inOldTable = false;
    if (IsSolutionComment(b, i)) continue;
    PbnTag t;
    bool isTag = !b.lines[i].inCommentary && ParseTagLine(b.Line(i), &t);
    // The deal line is replaced only when its value differs from the formatted text; an equal
    // value falls through and is copied unchanged.
    if (i == dealLine) {
      char text[kDealTagTextSize];
      FormatDealTag(*solved->deal, text);
      if (t.value != std::string_view(text, kDealTagTextSize)) {
        out->append("[Deal \"");
        out->append(text, kDealTagTextSize);
        Line(out, "\"]");
        continue;
      }
    } else if (isTag) {
      ResultTag which = ResultTagOf(t.name);
      if (which != kNotResult) {
        // Only the first tag of each name is replaced; later ones are still marked and dropped by
        // the continue.
        if (!written[which]) AppendResultTag(which, *solved, out);
        written[which] = true;
        inOldTable = which == kTable;
        continue;
      }
    }
    Line(out, b.Line(i));
  }
  // Tags the block never had follow its lines in enum order: tricks, score, par contract, table.
  for (int k = 0; k < kResultTags; ++k)
    if (!written[k]) AppendResultTag(ResultTag(k), *solved, out);
  char digits[kTrickDigitCount];
  EncodeTrickDigits(*solved->tricks, digits);
  out->append(kSolutionPrefix);
  Line(out, std::string_view(digits, kTrickDigitCount));
  // This second CR LF is the blank line that ends the block.
  out->append(kCrLf);
}

bool ReadSolutionLine(const PbnBlock& b, DdTrickTable* tricks) {
  for (int i = 0; i < b.lineCount(); ++i) {
    if (!IsSolutionComment(b, i)) continue;
    std::string_view digits = b.Line(i).substr(kSolutionPrefix.size());
    // Only the first solution line is read; one of the wrong length fails the whole read rather
    // than trying a later line.
    if (digits.size() != size_t(kTrickDigitCount)) return false;
    for (int g = 0; g < kTrickGroups; ++g)
      for (int d = 0; d < kDenominations; ++d) {
        int v = TrickFromDigit(digits[size_t(g * kDenominations + d)]);
        // Any digit that does not map to 0..13 rejects the whole line, and the table may then be
        // partly written.
        if (v < 0 || v > 13) return false;
        tricks->tricks[g][d] = uint8_t(v);
      }
    return true;
  }
  return false;
}

}  // namespace tosk
