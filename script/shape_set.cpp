/*
 * Numbers every split of 13 cards over four suits and turns shape terms into bits of a ShapeSet.
 * PatternIndex bounds-checks its lengths and reads a table built once. ApplyShapeTerm walks every
 * pattern, keeps those whose lengths match the term's digits or 'x', and adds or removes each one,
 * once per distinct suit ordering when any order is allowed.
 */
#include "script/shape_set.h"

#include <algorithm>
#include <array>

namespace tosk::script {
namespace {

// Triples are numbered in spades-hearts-diamonds nesting order, so (0,0,0) is 0 and (0,0,1) is 1;
// clubs take the rest, so each index names one full pattern.
constexpr std::array<int16_t, 14 * 14 * 14> BuildPatternTable() {
  std::array<int16_t, 14 * 14 * 14> table{};
  int16_t next = 0;
  for (int s = 0; s <= 13; ++s)
    for (int h = 0; h <= 13; ++h)
      for (int d = 0; d <= 13; ++d)
        table[(s * 14 + h) * 14 + d] = s + h + d <= 13 ? next++ : int16_t(-1);
  return table;
}

}  // namespace

const std::array<int16_t, 14 * 14 * 14> kPatternOfLengths = BuildPatternTable();

int PatternIndex(int spades, int hearts, int diamonds) {
  if (spades < 0 || hearts < 0 || diamonds < 0 || spades > 13 || hearts > 13 || diamonds > 13) return -1;
  return kPatternOfLengths[(spades * 14 + hearts) * 14 + diamonds];
}

void ApplyShapeTerm(ShapeSet& set, const char (&lengths)[4], bool anyOrder, bool add) {
  // Every pattern matched by one ordering of the four suit terms.
  auto apply = [&](const char (&order)[4]) {
    for (int s = 0; s <= 13; ++s)
      for (int h = 0; s + h <= 13; ++h)
        for (int d = 0; s + h + d <= 13; ++d) {
          const int lens[4] = {s, h, d, 13 - s - h - d};
          bool match = true;
          for (int i = 0; i < 4 && match; ++i)
            match = order[i] == 'x' || order[i] - '0' == lens[i];
          if (!match) continue;
          const int p = PatternIndex(s, h, d);
          add ? set.Add(p) : set.Remove(p);
        }
  };
  if (!anyOrder) {
    apply(lengths);
    return;
  }
  char order[4] = {lengths[0], lengths[1], lengths[2], lengths[3]};
  // Sorting first lets next_permutation visit each distinct ordering once: "4333" gives only the
  // four orderings 3334, 3343, 3433 and 4333.
  std::sort(order, order + 4);
  do {
    apply(order);
  } while (std::next_permutation(order, order + 4));
}

}  // namespace tosk::script
