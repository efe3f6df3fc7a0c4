// Duplicate scores of the highest contract that just makes, doubled-sacrifice
// penalties, and the pair values a double-dummy deal is judged by.
#pragma once
#include <cstdint>

#include "settings/dd_settings.h"
#include "dealfiles/trick_table.h"

namespace tosk {

// Everything here is by Denomination, the order of the trick tables
// (dealfiles/trick_table.h): notrump, spades, hearts, diamonds, clubs (a lower
// index ranks higher). The combined hand's ddStrain is a Strain: StrainOf.
constexpr int kTrickValues = 14;  // 0..13 tricks

// Score of every trick count in every denomination, not vulnerable and vulnerable,
// built once per run from the scoring options.
struct ContractScoreTable {
  int32_t score[kTrickValues][kDenominations][2];  // [tricks][denom][vulnerable]
};

ContractScoreTable BuildContractScoreTable(const DdSettings& settings);

// Penalty of a doubled sacrifice of n undertricks (n >= 1).
constexpr int32_t SacrificePenalty(int n, bool vulnerable) {
  if (vulnerable) return 300 * n - 100;
  return n <= 3 ? 200 * n - 100 : 300 * n - 400;
}

// A partnership's values, from the larger of the partners' tricks per denomination
// (the better declarer decides every pair value).
struct DdPairValues {
  int8_t tricks[kDenominations];
  int32_t bestTricks;      // pairBestTricks
  Denomination bestDenom;  // pairBestDenom: the highest-ranking denomination reaching bestTricks
  int32_t bestSuitTricks;  // pairBestSuitTricks
  int32_t ntTricks;        // pairNtTricks
  int32_t bestVul;         // pairBestVul, never below 0
  int32_t bestNonVul;      // pairBestNonVul, never below 0
  int32_t ntVul;           // pairNtVul (may be negative)
  int32_t suitVul;         // pairSuitVul (may be negative)
};

// first and second are the partners' trick rows (per denomination, 0..13).
void ComputePairValues(DdPairValues& pair, const uint8_t first[kDenominations], const uint8_t second[kDenominations],
                       const ContractScoreTable& scores);

// What one deal is judged by: the two pairs and the sacrifice depths.
struct DdDealResult {
  const DdPairValues* ns;
  const DdPairValues* ew;
  int32_t sacDepthNS;  // undertricks of North-South's cheapest outbidding sacrifice, or 0
  int32_t sacDepthEW;
};

void ComputeSacrificeDepths(DdDealResult& result);

}  // namespace tosk
