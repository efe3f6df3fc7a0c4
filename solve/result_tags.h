// The tags `tosk solve` writes after a deal's solution, as the PBN 2.1 standard
// and BridgeComposer write them: [OptimumScore "NS 140"], [ParContract "NS 4H="]
// and the [OptimumResultTable] section of 20 rows; and the [Dealer] and
// [Vulnerable] values the par is computed for.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "solve/dds.h"
#include "solve/deal_text.h"

namespace tosk {

constexpr std::string_view kOptimumResultTableTag =
    "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]";

// "N", "E", "S", "W" (either case) -> its seat; nothing for anything else.
std::optional<Compass> ParseDealerTag(std::string_view value);
// "None", "Love", "-" -> 0; "All", "Both" -> 1; "NS" -> 2; "EW" -> 3 (either
// case); -1 for anything else.
int ParseVulnerableTag(std::string_view value);

// The side that makes the par contracts and its score: "NS 140", "EW -100";
// "NS 0" for a deal passed out.
std::string OptimumScoreText(const ParResult& par);

// The par contracts from the lowest bid up, joined by "; ": "NS 4H=", "E 3N+1",
// "NS 6SX-2", "NS 1H+2; NS 1S+2"; "NS Pass" for a deal passed out.
std::string ParContractText(const ParResult& par);

// The 20 rows, declarers N, S, E, W, each NT, S, H, D, C: "N NT  5", "N  S 10".
// Appends each row followed by lineEnd.
void AppendOptimumResultRows(const SolveDeal& deal, const DdTrickTable& tricks,
                             std::string_view lineEnd, std::string* out);

}  // namespace tosk
