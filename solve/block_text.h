// One PBN block as `tosk solve` writes it: the block's own lines, with the
// solver's tags in place of older ones and the "%%!R " solution line, each line
// ending in CR LF, then the blank line that ends the block.
#pragma once
#include <string>
#include <string_view>

#include "solve/dds.h"
#include "solve/deal_text.h"
#include "solve/pbn_blocks.h"

namespace tosk {

constexpr std::string_view kSolutionPrefix = "%%!R ";

// A "%%!R " line outside commentary.
bool IsSolutionComment(const PbnBlock& block, int line);

struct SolvedDeal {
  const SolveDeal* deal;
  const DdTrickTable* tricks;
  const ParResult* par;
};

// Appends block to out. Without solved (a block whose deal is not solved here)
// the block is copied less any old solution line, and a block of nothing else
// leaves no trace. With solved: the deal tag in this system's form where its
// own text differs; [DoubleDummyTricks], [OptimumScore], [ParContract] and the
// [OptimumResultTable] section in place of the first old tag of each name
// (later ones, and an old table's rows, dropped), the missing ones after the
// block's lines in that order; then the solution line.
void AppendBlockText(const PbnBlock& block, int dealLine, const SolvedDeal* solved,
                     std::string* out);

// The trick table of a "%%!R " line's 20 digits; false when it has none.
bool ReadSolutionLine(const PbnBlock& block, DdTrickTable* tricks);

}  // namespace tosk
