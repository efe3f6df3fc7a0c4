/*
 * Holds the out-of-line members of the script data: whether any predeal is set, how a count table
 * is built from 13 rank values, the default tables, and whether a script prints every deal.
 */
#include "script/script.h"

namespace tosk::script {

bool Predeal::Any() const {
  for (int seat = 0; seat < kCompasses; ++seat) {
    if (cards[seat]) return true;
    // A length of -1 means none given, so a predealt length of 0 still counts.
    for (int suit = 0; suit < 4; ++suit)
      if (length[seat][suit] >= 0) return true;
  }
  return false;
}

void CountTable::Set(const int32_t (&values)[13]) {
  for (int r = 0; r < 13; ++r) rankValue[r] = values[r];
  // high[m] sums the values of the ranks 0..6 set in m; with hcp values, mask 0b101 gives 4 + 2 =
  // 6.
  for (uint32_t m = 0; m < 128; ++m) {
    high[m] = 0;
    for (int r = 0; r < 7; ++r)
      if (m >> r & 1) high[m] += values[r];
  }
  for (uint32_t m = 0; m < 64; ++m) {
    low[m] = 0;
    for (int r = 0; r < 6; ++r)
      if (m >> r & 1) low[m] += values[7 + r];
  }
}

void DefaultTables(CountTable (&tables)[kCountTables]) {
  //                          A  K  Q  J  T
  const int32_t defaults[kCountTables][13] = {
      {4, 3, 2, 1},     // hcp
      {0, 0, 0, 0, 1},  // tens
      {0, 0, 0, 1},     // jacks
      {0, 0, 1},        // queens
      {0, 1},           // kings
      {1},              // aces
      {1, 1},           // top2
      {1, 1, 1},        // top3
      {1, 1, 1, 1},     // top4
      {1, 1, 1, 1, 1},  // top5
      {6, 4, 2, 1},     // c13
  };
  // Rows shorter than 13 entries are zero-filled by aggregate initialisation.
  for (int t = 0; t < kCountTables; ++t) tables[t].Set(defaults[t]);
}

bool Script::PrintsEachDeal() const {
  for (const Action& a : actions)
    if (a.kind != ActionKind::kAverage && a.kind != ActionKind::kFrequency && a.kind != ActionKind::kFrequency2)
      return true;
  // With no actions the default printall prints every deal; a script with only average and
  // frequency actions does not.
  return actions.empty();  // printall by default
}

}  // namespace tosk::script
