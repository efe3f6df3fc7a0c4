// Helpers shared by the hand tests.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "hand/evaluate.h"
#include "hand/pbn_text.h"

namespace tosk::testing {

// A hand from PBN text ("AK5.QJ3.T98.7642"), holding both the card list and the masks.
inline Hand HandOf(std::string_view pbn, bool fiveThreeOne = false) {
  // HandFromPbn fills both the card list and the masks; a failed parse records a test failure and
  // falls back to a default Hand, so the caller keeps running.
  std::optional<Hand> h = HandFromPbn(pbn);
  EXPECT_TRUE(h.has_value()) << pbn;
  Hand out = h.value_or(Hand{});
  EXPECT_EQ(out.cardCount, 13) << pbn;
  // Only the void and singleton values are set: 5 and 3 when fiveThreeOne, otherwise 3 and 2, the
  // pairs ResetHand gives for true and false; the doubleton value stays as parsed.
  out.shortSuitValues[0] = fiveThreeOne ? 5 : 3;
  out.shortSuitValues[1] = fiveThreeOne ? 3 : 2;
  return out;
}

// The defaults of 100 percent leave each adjusted total equal to its unadjusted one, since
// adjustments are scaled by percent / 100.
inline EvalSettings Settings(int method = 1, int mask = 0, int special = 100, int longSuit = 100,
                             int shortSuit = 100) {
  EvalSettings st;
  st.evalMethod = method;
  st.suitMaskForm = mask;
  st.specialAdjPercent = special;
  st.longSuitAdjPercent = longSuit;
  st.shortSuitAdjPercent = shortSuit;
  return st;
}

inline Hand Evaluated(std::string_view pbn, const EvalSettings& st = Settings(),
                      bool fiveThreeOne = false) {
  Hand h = HandOf(pbn, fiveThreeOne);
  EvaluateHand(h, st);
  return h;
}

// Every metric field of the record, by name, as "name=value" pairs that differ.
inline std::string MetricDifferences(const Hand& a, const Hand& b) {
  std::string out;
  // The metrics are taken to run from topTwoCount to the end of Hand, so one memcmp over that tail
  // answers the common case of matching records with an empty string.
  const size_t start = offsetof(Hand, topTwoCount);
  if (std::memcmp(reinterpret_cast<const char*>(&a) + start, reinterpret_cast<const char*>(&b) + start,
                  sizeof(Hand) - start) == 0)
    return out;
  // Appends "name x!=y; " only for differing values; arr does the same per index, with names such
  // as "suitLength[2]".
  auto one = [&](const char* name, int x, int y) {
    if (x != y) out += std::string(name) + " " + std::to_string(x) + "!=" + std::to_string(y) + "; ";
  };
  auto arr = [&](const char* name, const int32_t* x, const int32_t* y, int n) {
    for (int i = 0; i < n; ++i)
      one((std::string(name) + "[" + std::to_string(i) + "]").c_str(), x[i], y[i]);
  };
// #f turns the field name into the label, so each line below reads the same field of a and b.
#define TOSK_ARR(f, n) arr(#f, a.f, b.f, n)
#define TOSK_ONE(f) one(#f, a.f, b.f)
  TOSK_ARR(topTwoCount, 4);
  TOSK_ARR(topThreeCount, 4);
  TOSK_ARR(topFourCount, 4);
  TOSK_ARR(topFiveCount, 4);
  TOSK_ARR(stopA, 4);
  TOSK_ARR(stopB, 4);
  TOSK_ARR(stopC, 4);
  TOSK_ARR(firstRoundControl, 4);
  TOSK_ARR(secondRoundControl, 4);
  TOSK_ARR(suitLength, 4);
  TOSK_ARR(suitHcp, 4);
  TOSK_ONE(twoLongestSum);
  TOSK_ARR(suitTopPoints, 4);
  TOSK_ONE(hcp);
  TOSK_ONE(longSuitPoints);
  TOSK_ONE(hcl);
  TOSK_ONE(shortSuitPoints);
  TOSK_ONE(totalPoints);
  TOSK_ONE(controls);
  TOSK_ONE(losingTricks);
  TOSK_ARR(shortSuitValues, 3);
  TOSK_ARR(suitSpecialPoints, 4);
  TOSK_ONE(specialPoints);
  TOSK_ONE(specialWithAdj);
  TOSK_ONE(spl);
  TOSK_ONE(spls);
  TOSK_ONE(longSuitAdj);
  TOSK_ONE(shortSuitAdj);
  // Indexed by suit length 0 to 13, hence 14 entries.
  TOSK_ARR(suitsOfLength, 14);
  TOSK_ONE(fitStrain);
  TOSK_ONE(ddStrain);
#undef TOSK_ARR
#undef TOSK_ONE
  return out;
}

}  // namespace tosk::testing
