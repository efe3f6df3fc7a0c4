/*
 * Checks TestCondition, which maps a condition number to a yes or no answer on an evaluated Hand,
 * against Oracle, a plain restatement of the numbering range by range. Hands come from random
 * deals run through EvaluateHand and BuildPartnership under four settings and two flags, and from
 * RandomRecord, which sets the fields directly. ReadsOnlyCountedFields is checked by evaluating
 * only the counted fields over memory filled with poison bytes and comparing the answers with the
 * fully evaluated hand. HoldsForEveryHand is checked by testing its claimed numbers on many dealt
 * hands. Two tables, one of single-field changes to a reset Hand and one of PBN hands, pin the
 * edges of each range and the gaps between ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>
#include <cstring>

#include "hand/condition.h"
#include "hand/counted.h"
#include "hand/deal.h"
#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "hand_test_util.h"

namespace tosk {
namespace {

using testing::Evaluated;
using testing::Settings;

// The catalogue written out range by range, as plainly as possible: the oracle
// the decoded tables are checked against for every number.
int Round10(int x) { return (x + 5) / 10; }

// Splits n - start into three blocks of width numbers: the first tests equality, the second at
// most, and the third at least. For example, 1105 with start 1000 and width 100 gives part 1 and v
// 5, so the test is value <= 5. And 1643 with width 20 gives part 2 and v 3, so the test is value
// >= 3.
bool Cmp3(int n, int start, int width, int value) {  // "=", "<=", ">=" sub-ranges
  const int part = (n - start) / width, v = (n - start) % width;
  return part == 0 ? value == v : part == 1 ? value <= v : value >= v;
}

// Tests one suit s against the suit-level number k, which is n % 1000 of a suit condition. Length
// comes first (equal, at most, at least), then suit HCP, then the fixed combinations of P and V,
// the top-card counts and the flag pairs. Any k outside these ranges is false.
bool OracleSuit(const Hand& h, int s, int k) {
  const int L = h.suitLength[s], V = h.suitHcp[s], P = h.suitTopPoints[s];
  const int T2 = h.topTwoCount[s], T3 = h.topThreeCount[s], T4 = h.topFourCount[s],
            T5 = h.topFiveCount[s];
  const int flag[5] = {h.stopA[s], h.stopB[s], h.stopC[s], h.firstRoundControl[s],
                       h.secondRoundControl[s]};
  if (k >= 0 && k <= 13) return L == k;
  if (k >= 20 && k <= 33) return L <= k - 20;
  if (k >= 40 && k <= 53) return L >= k - 40;
  if (k >= 60 && k <= 73) return V == k - 60;
  if (k >= 80 && k <= 93) return V <= k - 80;
  if (k >= 100 && k <= 113) return V >= k - 100;
  switch (k) {
    case 120: return P == 2 && V == 3;
    case 121: return P == 3 && V == 3;
    case 122: return P == 3 && V == 4;
    case 123: return P == 4 && V == 4;
    case 124: return P == 5 && V == 5;
    case 125: return P == 4 && V == 5;
    case 126: return P == 5 && V == 6;
    case 127: return P == 6 && V == 6;
    case 128: return P == 6 && V == 7;
    case 129: return P == 7 && V == 7;
    case 130: return P == 9;
    case 131: return P >= 5;
    case 132: return P >= 3;
    case 133: return P >= 7;
    case 134: return P == 4 || P >= 6;
    case 135: return !(P == 4 || P >= 6);
    case 136: return P == 3 || P == 5 || P == 7 || P == 9;
    case 137: return !(P == 3 || P == 5 || P == 7 || P == 9);
    case 138: return T3 - T2 == 1;
    case 139: return T3 == T2;
    case 140: return V - P == 1;
    case 141: return V == P;
    case 142: return T5 - T4 == 1;
    case 143: return T5 == T4;
  }
  if (k >= 150 && k <= 155) return T5 <= k - 150;
  if (k >= 160 && k <= 164) return T4 <= k - 160;
  if (k >= 165 && k <= 168) return T3 <= k - 165;
  if (k >= 170 && k <= 175) return T5 >= k - 170;
  if (k >= 180 && k <= 184) return T4 >= k - 180;
  if (k >= 185 && k <= 188) return T3 >= k - 185;
  // The ten numbers pair up over the five flags at index (k - 190) / 2. An even k needs the flag
  // to be at least 1 and an odd k needs it to be 0. For example, 197 is firstRoundControl equal to
  // 0.
  if (k >= 190 && k <= 199) return k % 2 == 0 ? flag[(k - 190) / 2] >= 1 : flag[(k - 190) / 2] == 0;
  if (k >= 200 && k <= 205) return T5 == k - 200;
  if (k >= 210 && k <= 214) return T4 == k - 210;
  if (k >= 215 && k <= 218) return T3 == k - 215;
  return false;
}

bool Oracle(const Hand& h, int n) {
  const int S = h.suitLength[0], H = h.suitLength[1], D = h.suitLength[2], C = h.suitLength[3];
  const int len[4] = {S, H, D, C};
  auto count = [&](auto pred) { return int(std::count_if(len, len + 4, pred)); };
  auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
  // Counts doubletons whose suitTopPoints is below 3.
  auto nonStopped = [&] {
    int k = 0;
    for (int s = 0; s < 4; ++s) k += len[s] == 2 && h.suitTopPoints[s] < 3;
    return k;
  };
  // nt allows two to four cards in each major and two to six in each minor; nt5 also allows
  // five-card majors.
  const bool nt = in(S, 2, 4) && in(H, 2, 4) && in(D, 2, 6) && in(C, 2, 6);
  const bool nt5 = in(S, 2, 5) && in(H, 2, 5) && in(D, 2, 6) && in(C, 2, 6);
  // Numbers outside 1 to 9999 are never true, which covers 0, negatives and 10000.
  if (n < 1 || n > 9999) return false;
  switch (n) {
    case 1: return nt;
    case 2: return true;
    case 3: return D >= 5 && C >= 5;
    case 4: return S <= 4 && H <= 4 && ((D >= 5 && C < 5) || (C >= 5 && D < 5));
    case 5: return S <= 4 && H <= 4 && C >= 3 && C >= D && (C != D || (C == 3 && D == 3));
    case 6: return S <= 4 && H <= 4 && D >= 3 && D >= C && !(C == 3 && D == 3);
    case 7: return count([](int l) { return l == 5 || l == 6; }) >= 1 && count([](int l) { return l >= 7; }) == 0;
    case 8: return count([](int l) { return l <= 1; }) == 1;
    case 9: return S >= 5 && (H < S || h.hcp <= 16);
    case 10: return H >= 5 && (S <= 4 || h.hcp >= 17);
    case 11: return C >= 3 && C >= D && (C != D || C == 3) && (S < 5 || C > S) && (H < 5 || C > H);
    case 12: return D >= 3 && D >= C && !(C == 3 && D == 3) && (S < 5 || D > S) && (H < 5 || D > H);
    case 13: return nt && nonStopped() <= 1;
    case 14: return nt5;
    case 15: return nt5 && nonStopped() <= 1;
    case 16: return H == 5 && S == 4;
    case 17: return S == 4 && (H == 5 || H == 6);
    case 18: return count([](int l) { return l == 6; }) == 1;
    case 19: return count([](int l) { return l == 7; }) == 1;
    case 20: return count([](int l) { return l == 8; }) == 1;
    case 21: return count([](int l) { return l >= 4; }) == 3;
    case 22: return count([](int l) { return l == 4; }) == 3;
    case 23: return S >= 5 && S >= D && S >= C && !(H >= S && h.hcp >= 17);
    case 24: return H >= 5 && H >= D && H >= C && !(S >= 5 && h.hcp <= 16);
    case 25: return nt && nonStopped() == 0;
    case 26: return nt5 && nonStopped() == 0;
  }
  if (n >= 100 && n <= 138) {
    // Each string gives the suit lengths in descending order, and lengths above 9 are written as
    // the letters A to D. The pattern for n is at index n - 100, so 104 is 4-3-3-3.
    static const char* kPatterns[] = {
        "4432", "5332", "5431", "5422", "4333", "6322", "6421", "6331", "5521", "4441",
        "7321", "6430", "5440", "5530", "6511", "6520", "7222", "7411", "7420", "7330",
        "8221", "8311", "8320", "7510", "6610", "8410", "9211", "9310", "9220", "7600",
        "8500", "A210", "9400", "A111", "A300", "B110", "B200", "C100", "D000"};
    int sorted[4] = {S, H, D, C};
    // Sorting the lengths makes the pattern ignore which suit holds which length.
    std::sort(sorted, sorted + 4, std::greater<int>());
    const char* p = kPatterns[n - 100];
    for (int i = 0; i < 4; ++i)
      if (sorted[i] != (p[i] <= '9' ? p[i] - '0' : p[i] - 'A' + 10)) return false;
    return true;
  }
  if (n >= 140 && n <= 144) return h.fitStrain == n - 140;
  // The sum must be n - 127, so 145 to 149 cover 18 to 22. For example, 145 holds for 10 HCP plus
  // 8.
  if (n >= 145 && n <= 149) return h.hcp + h.twoLongestSum == n - 127;
  if (n >= 150 && n <= 154) return h.ddStrain == n - 150;
  // The sum must be n - 142, so 155 to 159 cover 13 to 17. For example, 155 holds for 8 HCP with
  // five spades.
  if (n >= 155 && n <= 159) return h.hcp + S == n - 142;
  // Any suit shorter than 2 or longer than 6 fails all three numbers. A six-card suit allows only
  // 162, a hand with no five-card suit passes all three, and a hand with a five-card suit passes
  // 161 and 162 but passes 160 only when it has no four-card suit. So 5-4-2-2 is 161 and not 160.
  if (n >= 160 && n <= 162) {
    if (count([](int l) { return l < 2 || l > 6; }) > 0) return false;
    if (count([](int l) { return l == 6; }) > 0) return n == 162;
    if (count([](int l) { return l == 5; }) == 0) return true;
    return n != 160 || count([](int l) { return l == 4; }) == 0;
  }
  if (n >= 190 && n <= 199) {
    const int32_t* flags[5] = {h.stopA, h.stopB, h.stopC, h.firstRoundControl, h.secondRoundControl};
    const int32_t* f = flags[(n - 190) / 2];
    // Only the first three suits are examined. An even number needs all three flags set, and an
    // odd number needs at least one of them unset.
    const bool all = f[0] >= 1 && f[1] >= 1 && f[2] >= 1;
    return n % 2 == 0 ? all : !all;
  }
  // Losing tricks and controls each take three blocks: equal, at most and at least, counted from
  // the block start.
  if (n >= 200 && n <= 224) return h.losingTricks == n - 200;
  if (n >= 230 && n <= 254) return h.losingTricks <= n - 230;
  if (n >= 260 && n <= 284) return h.losingTricks >= n - 260;
  if (n >= 300 && n <= 312) return h.controls == n - 300;
  if (n >= 330 && n <= 342) return h.controls <= n - 330;
  if (n >= 360 && n <= 372) return h.controls >= n - 360;
  if (n >= 400 && n <= 499) {
    // a is the suit compared and op the relation. b selects one of the other three suits in order
    // (0 to 2), any of them (3), or all of them (4). For example, 426 gives a = 1, b = 0 and op =
    // 1, so hearts shorter than spades. And 441 gives b = 3, so hearts shorter than some other
    // suit.
    const int a = (n - 400) / 25, b = (n - 400) % 25 / 5, op = (n - 400) % 5;
    auto rel = [&](int x, int y) {
      switch (op) {
        case 0: return x == y;
        case 1: return x < y;
        case 2: return x > y;
        case 3: return x <= y;
        default: return x >= y;
      }
    };
    int others[3], k = 0;
    for (int s = 0; s < 4; ++s)
      if (s != a) others[k++] = s;
    if (b < 3) return rel(len[a], len[others[b]]);
    int holds = 0;
    for (int o : others) holds += rel(len[a], len[o]);
    return b == 3 ? holds > 0 : holds == 3;
  }
  if (n >= 1000 && n <= 1299) return Cmp3(n, 1000, 100, h.totalPoints);
  if (n >= 1300 && n <= 1599) return Cmp3(n, 1300, 100, h.hcl);
  if (n >= 1600 && n <= 1659) return Cmp3(n, 1600, 20, h.longSuitPoints);
  if (n >= 1700 && n <= 1759) return Cmp3(n, 1700, 20, h.shortSuitPoints);
  // Round10 rounds to the nearest ten before comparing: 4 becomes 0, 5 becomes 1 and 985 becomes
  // 99.
  if (n >= 2000 && n <= 2299) return Cmp3(n, 2000, 100, Round10(h.specialPoints));
  if (n >= 2300 && n <= 2599) return Cmp3(n, 2300, 100, Round10(h.specialWithAdj));
  if (n >= 2600 && n <= 2899) return Cmp3(n, 2600, 100, Round10(h.spl));
  if (n >= 3000 && n <= 3299) return Cmp3(n, 3000, 100, Round10(h.spls));
  // 4000 to 7499 test one suit, from group n / 1000 - 4. 8000 to 8499 hold when any suit passes.
  // Numbers whose remainder is 500 or more are false. For example, 6087 is suit 2 with suit HCP at
  // most 7.
  if (n >= 4000 && n <= 8499 && n % 1000 < 500) {
    const int group = n / 1000 - 4, k = n % 1000;
    if (group < 4) return OracleSuit(h, group, k);
    for (int s = 0; s < 4; ++s)
      if (OracleSuit(h, s, k)) return true;
    return false;
  }
  return false;
}

// A record with every field the catalogue reads set at random, within and a
// little beyond what real hands and partnerships produce.
Hand RandomRecord(Rng& rng) {
  // Returns an integer from lo to hi, both included.
  auto pick = [&](int lo, int hi) { return lo + int(rng.Below(uint32_t(hi - lo + 1))); };
  Hand h;
  ResetHand(h, false);
  for (int s = 0; s < 4; ++s) {
    h.suitLength[s] = pick(0, 13);
    // The lengths are drawn on their own, so they need not sum to 13, and suitsOfLength counts
    // them to match.
    h.suitsOfLength[h.suitLength[s]]++;
    // One draw for each of the top five honours. suitTopPoints weighs the first three 4, 3 and 2,
    // suitHcp adds j, and the top counts are cumulative, so the fields stay consistent with each
    // other.
    const int a = pick(0, 1), k = pick(0, 1), q = pick(0, 1), j = pick(0, 1), t = pick(0, 1);
    h.suitTopPoints[s] = 4 * a + 3 * k + 2 * q;
    h.suitHcp[s] = h.suitTopPoints[s] + j;
    h.topTwoCount[s] = a + k;
    h.topThreeCount[s] = a + k + q;
    h.topFourCount[s] = a + k + q + j;
    h.topFiveCount[s] = a + k + q + j + t;
    // Flags range over 0 to 2, so both the at-least-1 form and the equal-to-0 form are exercised
    // with values above 1.
    h.stopA[s] = pick(0, 2);
    h.stopB[s] = pick(0, 2);
    h.stopC[s] = pick(0, 2);
    h.firstRoundControl[s] = pick(0, 2);
    h.secondRoundControl[s] = pick(0, 2);
  }
  h.hcp = pick(0, 40);
  h.twoLongestSum = pick(0, 26);
  h.losingTricks = pick(0, 30);
  h.controls = pick(0, 15);
  h.totalPoints = pick(0, 110);
  h.hcl = pick(0, 110);
  h.longSuitPoints = pick(0, 22);
  h.shortSuitPoints = pick(-2, 22);
  h.specialPoints = pick(-20, 1100);
  h.specialWithAdj = pick(-20, 1100);
  h.spl = pick(-20, 1100);
  h.spls = pick(-20, 1100);
  h.fitStrain = pick(0, 4);
  h.ddStrain = pick(0, 4);
  return h;
}

void ExpectAgreesEverywhere(const Hand& h, const char* what) {
  int failures = 0;
  // Scans five numbers past each end of the catalogue and stops after five failures to keep the
  // output short.
  for (int n = -5; n <= 10005 && failures < 5; ++n) {
    if (TestCondition(h, n) != Oracle(h, n)) {
      ++failures;
      ADD_FAILURE() << what << ": condition " << n << " gives " << TestCondition(h, n);
    }
  }
}

TEST(TestCondition, AgreesWithPlainCatalogueOnEveryNumber) {
  Rng rng(7);
  for (int i = 0; i < 300; ++i) {
    Deal deal;
    RandomDeal(deal, rng);
    // The settings cycle through four values, with the flag alternating, so every combination
    // recurs.
    for (int s = 0; s < kSeats; ++s) EvaluateHand(deal.seat[s], Settings(1 + i % 4, i % 2));
    BuildPartnership(deal.northSouth, deal.seat[0], deal.seat[1], Settings(1 + i % 4, i % 2));
    ExpectAgreesEverywhere(deal.seat[0], HandToPbn(deal.seat[0]).c_str());
    ExpectAgreesEverywhere(deal.northSouth, "partnership");
  }
  for (int i = 0; i < 1000; ++i) ExpectAgreesEverywhere(RandomRecord(rng), "random record");
}

// A hand whose counted fields alone are evaluated (the rest poisoned with
// `poison` bytes) decides every condition that claims to read only those
// fields as the fully evaluated hand does; and the claim is not made for
// conditions that read the other fields.
TEST(ReadsOnlyCountedFields, CountedHandDecidesAsTheFullOne) {
  Rng rng(11);
  std::vector<int> mismatches;
  for (int i = 0; i < 100; ++i) {
    Deal deal;
    RandomDeal(deal, rng);
    const EvalSettings st = Settings(1 + i % 4, i % 2);
    for (int s = 0; s < kSeats; ++s) {
      Hand& full = deal.seat[s];
      EvaluateHand(full, st);
      // Three fill patterns make any read of a field that EvaluateCounted does not set likely to
      // change some answer.
      for (unsigned char poison : {0x00, 0x7F, 0xA5}) {
        Hand counted;
        std::memset(&counted, poison, sizeof counted);
        EvaluateCounted(counted, PackedSuitMasks(full), full.shortSuitValues, st);
        for (int n = 1; n <= 9999; ++n)
          if (ReadsOnlyCountedFields(n) && TestCondition(counted, n) != TestCondition(full, n))
            mismatches.push_back(n);
      }
    }
  }
  std::sort(mismatches.begin(), mismatches.end());
  mismatches.erase(std::unique(mismatches.begin(), mismatches.end()), mismatches.end());
  // gtest builds the message only when the expectation fails, so front() is reached only on a
  // non-empty vector.
  EXPECT_TRUE(mismatches.empty()) << "first: " << mismatches.front() << ", " << mismatches.size() << " numbers";

  // Lengths, HCP and points only (openings among them); then the strains of a
  // partnership, the rule of the two longest suits, stoppers (the all-three
  // form and a suit's) and the top-card counts.
  for (int n : {2, 8, 13, 18, 22, 100, 160, 4011, 8005, 10000, 0})
    EXPECT_TRUE(ReadsOnlyCountedFields(n)) << n;
  for (int n : {140, 145, 150, 190, 4134, 4150, 4190, 8210})
    EXPECT_FALSE(ReadsOnlyCountedFields(n)) << n;
}

// A number that claims to hold for every hand holds on every hand tried, and
// the claim is made for "use HCP only" alone.
TEST(HoldsForEveryHand, HoldsOnEveryHandTried) {
  std::vector<int> claimed;
  // Scans one number past each end of the catalogue, so numbers outside the range are also checked
  // for a false claim.
  for (int n = -1; n <= 10000; ++n)
    if (HoldsForEveryHand(n)) claimed.push_back(n);
  EXPECT_EQ(claimed, std::vector<int>{2});
  Rng rng(17);
  Deal deal;
  for (int i = 0; i < 500; ++i) {
    RandomDeal(deal, rng);
    for (Hand& h : deal.seat) {
      EvaluateHand(h, Settings(1 + i % 4, i % 2));
      for (int n : claimed) ASSERT_TRUE(TestCondition(h, n)) << n;
    }
  }
}

// Records for the boundary table: a base and one change.
struct Boundary {
  // The condition number tested.
  int n;
  // Applied to Base to build the hand for the case.
  std::function<void(Hand&)> set;
  bool expected;
};

// The table relies on the values this reset leaves. For example, 4000 and 400 hold on it, so the
// spade length is 0 and spades equal hearts, and 200 and 300 hold, so losing tricks and controls
// are 0.
Hand Base() {
  Hand h;
  ResetHand(h, false);
  return h;
}

TEST(TestCondition, FirstLastAndGapNumbers) {
  // Worked cases: 2013 needs Round10 equal to 13, and 125 rounds to 13. 2299 needs at least 99,
  // and 985 rounds to 99 but 984 to 98. 3199 needs at most 99, and 995 rounds to 100. 26 on
  // 5-2-3-3 fails unless the heart doubleton has suitTopPoints of 3. 8020 needs some suit of
  // length 0.
  const Boundary kCases[] = {
      {0, [](Hand&) {}, false},
      {-1, [](Hand&) {}, false},
      {INT_MIN, [](Hand&) {}, false},
      {10000, [](Hand&) {}, false},
      {INT_MAX, [](Hand&) {}, false},
      {2, [](Hand&) {}, true},
      {26, [](Hand& h) { h.suitLength[0] = 5; h.suitLength[1] = 2; h.suitLength[2] = 3; h.suitLength[3] = 3; h.suitTopPoints[1] = 3; }, true},
      {26, [](Hand& h) { h.suitLength[0] = 5; h.suitLength[1] = 2; h.suitLength[2] = 3; h.suitLength[3] = 3; }, false},
      {27, [](Hand&) {}, false},
      {99, [](Hand&) {}, false},
      {100, [](Hand& h) { h.suitLength[0] = 2; h.suitLength[1] = 4; h.suitLength[2] = 3; h.suitLength[3] = 4; }, true},
      {138, [](Hand& h) { h.suitLength[3] = 13; }, true},
      {139, [](Hand& h) { h.suitLength[3] = 13; }, false},
      {140, [](Hand& h) { h.fitStrain = 0; }, true},
      {144, [](Hand&) {}, true},  // a single hand keeps strain 4
      {143, [](Hand&) {}, false},
      {145, [](Hand& h) { h.hcp = 10; h.twoLongestSum = 8; }, true},
      {149, [](Hand& h) { h.hcp = 12; h.twoLongestSum = 10; }, true},
      {149, [](Hand& h) { h.hcp = 12; h.twoLongestSum = 11; }, false},
      {150, [](Hand& h) { h.ddStrain = 0; h.fitStrain = 1; }, true},
      {154, [](Hand&) {}, true},
      {155, [](Hand& h) { h.hcp = 8; h.suitLength[0] = 5; }, true},
      {159, [](Hand& h) { h.hcp = 11; h.suitLength[0] = 6; }, true},
      {160, [](Hand& h) { for (int s = 0; s < 4; ++s) h.suitLength[s] = s == 0 ? 4 : 3; }, true},
      {162, [](Hand& h) { h.suitLength[0] = 6; h.suitLength[1] = 3; h.suitLength[2] = 2; h.suitLength[3] = 2; }, true},
      {161, [](Hand& h) { h.suitLength[0] = 6; h.suitLength[1] = 3; h.suitLength[2] = 2; h.suitLength[3] = 2; }, false},
      {163, [](Hand&) {}, false},
      {189, [](Hand&) {}, false},
      {190, [](Hand& h) { h.stopA[0] = h.stopA[1] = h.stopA[2] = 1; }, true},
      {191, [](Hand& h) { h.stopA[0] = h.stopA[1] = h.stopA[2] = 1; }, false},  // clubs not examined
      {199, [](Hand& h) { h.secondRoundControl[0] = h.secondRoundControl[2] = 1; }, true},
      {200, [](Hand&) {}, true},
      {224, [](Hand& h) { h.losingTricks = 24; }, true},
      {225, [](Hand& h) { h.losingTricks = 25; }, false},
      {229, [](Hand&) {}, false},
      {230, [](Hand& h) { h.losingTricks = 1; }, false},
      {235, [](Hand& h) { h.losingTricks = 5; }, true},
      {254, [](Hand& h) { h.losingTricks = 24; }, true},
      {255, [](Hand&) {}, false},
      {260, [](Hand&) {}, true},
      {265, [](Hand& h) { h.losingTricks = 5; }, true},
      {265, [](Hand& h) { h.losingTricks = 4; }, false},
      {284, [](Hand& h) { h.losingTricks = 24; }, true},
      {285, [](Hand&) {}, false},
      {299, [](Hand&) {}, false},
      {300, [](Hand&) {}, true},
      {312, [](Hand& h) { h.controls = 12; }, true},
      {313, [](Hand& h) { h.controls = 13; }, false},
      {330, [](Hand&) {}, true},
      {342, [](Hand& h) { h.controls = 12; }, true},
      {343, [](Hand&) {}, false},
      {360, [](Hand&) {}, true},
      {372, [](Hand& h) { h.controls = 12; }, true},
      {373, [](Hand&) {}, false},
      {399, [](Hand&) {}, false},
      {400, [](Hand&) {}, true},  // S = H
      {401, [](Hand& h) { h.suitLength[1] = 1; }, true},
      {426, [](Hand& h) { h.suitLength[1] = 3; h.suitLength[0] = 4; }, true},
      {441, [](Hand& h) { h.suitLength[3] = 2; h.suitLength[1] = 1; }, true},
      {470, [](Hand&) {}, true},
      {499, [](Hand& h) { h.suitLength[3] = 4; h.suitLength[0] = 4; }, true},
      {499, [](Hand& h) { h.suitLength[3] = 4; h.suitLength[0] = 5; }, false},
      {500, [](Hand&) {}, false},
      {999, [](Hand&) {}, false},
      {1000, [](Hand&) {}, true},
      {1105, [](Hand& h) { h.totalPoints = 5; }, true},
      {1299, [](Hand& h) { h.totalPoints = 99; }, true},
      {1300, [](Hand&) {}, true},
      {1599, [](Hand& h) { h.hcl = 98; }, false},
      {1600, [](Hand&) {}, true},
      {1643, [](Hand& h) { h.longSuitPoints = 3; }, true},
      {1659, [](Hand& h) { h.longSuitPoints = 19; }, true},
      {1660, [](Hand&) {}, false},
      {1699, [](Hand&) {}, false},
      {1700, [](Hand&) {}, true},
      {1759, [](Hand& h) { h.shortSuitPoints = 19; }, true},
      {1760, [](Hand&) {}, false},
      {1999, [](Hand&) {}, false},
      {2000, [](Hand& h) { h.specialPoints = 4; }, true},
      {2000, [](Hand& h) { h.specialPoints = 5; }, false},
      {2013, [](Hand& h) { h.specialPoints = 125; }, true},
      {2012, [](Hand& h) { h.specialPoints = 125; }, false},
      {2299, [](Hand& h) { h.specialPoints = 985; }, true},
      {2299, [](Hand& h) { h.specialPoints = 984; }, false},
      {2300, [](Hand&) {}, true},
      {2599, [](Hand& h) { h.specialWithAdj = 985; }, true},
      {2600, [](Hand&) {}, true},
      {2899, [](Hand& h) { h.spl = 1200; }, true},
      {2900, [](Hand&) {}, false},
      {2950, [](Hand&) {}, false},
      {2999, [](Hand&) {}, false},
      {3000, [](Hand&) {}, true},
      {3199, [](Hand& h) { h.spls = 994; }, true},
      {3199, [](Hand& h) { h.spls = 995; }, false},
      {3299, [](Hand& h) { h.spls = 985; }, true},
      {3300, [](Hand&) {}, false},
      {3999, [](Hand&) {}, false},
      {4000, [](Hand&) {}, true},
      {4013, [](Hand& h) { h.suitLength[0] = 13; }, true},
      {4013, [](Hand& h) { h.suitLength[0] = 12; }, false},
      {4033, [](Hand& h) { h.suitLength[0] = 13; }, true},
      {4040, [](Hand&) {}, true},
      {4130, [](Hand& h) { h.suitTopPoints[0] = 9; }, true},
      {4218, [](Hand& h) { h.topThreeCount[0] = 3; }, true},
      {4219, [](Hand&) {}, false},
      {4499, [](Hand&) {}, false},
      {4500, [](Hand&) {}, false},
      {4999, [](Hand&) {}, false},
      {5000, [](Hand& h) { h.suitLength[1] = 1; }, false},
      {5136, [](Hand& h) { h.suitTopPoints[1] = 3; }, true},
      {5136, [](Hand& h) { h.suitTopPoints[0] = 3; }, false},
      {5500, [](Hand&) {}, false},
      {6087, [](Hand& h) { h.suitHcp[2] = 7; }, true},
      {6087, [](Hand& h) { h.suitHcp[2] = 8; }, false},
      {6500, [](Hand&) {}, false},
      {7000, [](Hand&) {}, true},
      {7218, [](Hand& h) { h.topThreeCount[3] = 3; }, true},
      {7500, [](Hand&) {}, false},
      {7999, [](Hand&) {}, false},
      {8005, [](Hand& h) { h.suitLength[2] = 5; }, true},
      {8005, [](Hand& h) { h.suitLength[2] = 6; }, false},
      {8020, [](Hand& h) { for (int s = 0; s < 4; ++s) h.suitLength[s] = s + 1; }, false},
      {8020, [](Hand& h) { for (int s = 0; s < 4; ++s) h.suitLength[s] = s; }, true},
      {8218, [](Hand& h) { h.topThreeCount[3] = 3; }, true},
      {8499, [](Hand&) {}, false},
      {8500, [](Hand&) {}, false},
      {9999, [](Hand&) {}, false},
  };
  // Each case starts from a fresh Base, so changes never carry over from one row to the next.
  for (const Boundary& c : kCases) {
    Hand h = Base();
    c.set(h);
    EXPECT_EQ(TestCondition(h, c.n), c.expected) << "condition " << c.n;
  }
}

// Examples on real hands.
struct HandCase {
  const char* pbn;
  int n;
  bool expected;
};

TEST(TestCondition, HandExamples) {
  const HandCase kCases[] = {
      {"AKQJT98765432...", 4013, true},
      {"AKQ2.K32.Q32.432", 130, false},  // 130 is the 8-5-0-0 pattern
      {"AKQ2.K32.Q32.432", 4130, true},
      {"AKQ2.K32.Q32.432", 4131, true},
      {"AKQ2.K32.Q32.432", 5121, true},  // exactly the king
      {"AKQ2.K32.Q32.432", 5136, true},
      {"AKQ2.K32.Q32.432", 6138, true},
      {"AKQ2.K32.Q32.432", 7139, true},
      {"AKQ2.K32.Q32.432", 104, true},  // 4-3-3-3
      {"AKQ2.K32.Q32.432", 160, true},
      {"AKQJ2.K32.Q3.432", 190, false},  // Q3 doubleton not stopped
      {"AKQJ2.K32.Q3.432", 191, true},
      {"AKQJ2.K32.QJ3.43", 191, false},  // only clubs unstopped
      {".AKQ2.76543.5432", 8020, true},
      {"2.AKQ2.6543.5432", 8020, false},
      {"AKQ2.AKQ.AKQ.AKQ", 12, false},
      {"AKQ32..AKQ432.32", 12, true},    // S 5, H 0, D 6, C 2
      {"AKQ432..AKQ43.32", 12, false},   // S 6, H 0, D 5, C 2
      {"AQ.KT9.8765.5432", 161, true},   // 4-4-3-2
      {"AKQ32.T9.8765.54", 160, false},  // 5-4-2-2 is 161, not 160
      {"AKQ32.T9.8765.54", 161, true},
  };
  for (const HandCase& c : kCases) {
    // Each PBN hand is evaluated under one fixed setting. In AKQ2.K32.Q32.432, spades score 4 + 3
    // + 2 = 9 top points, which gives 4130. Hearts hold only the king, which gives 5121.
    Hand h = Evaluated(c.pbn, Settings(3, 1));
    EXPECT_EQ(TestCondition(h, c.n), c.expected) << c.pbn << " condition " << c.n;
  }
}

}  // namespace
}  // namespace tosk
