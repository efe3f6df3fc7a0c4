// The condition families (hand/condition_table.h), decoded at compile time into
// tests: most numbers become "a field (plus a multiple of another) lies in
// [lo, hi]", so a test is a table load and two comparisons instead of a chain of
// range branches that a mix of numbers would mispredict. The few table-shaped
// tests take a slower path.
#include "hand/condition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>

#include "hand/condition_table.h"
#include "hand/pattern_bucket.h"

namespace tosk {
namespace {

enum Kind : uint8_t {
  kValue,         // lo <= value <= hi (numbers never satisfied have lo > hi)
  kBits,          // value in 0..15 and bit `value` of lo set
  kAllOfThree,    // kValue holds for spades, hearts and diamonds
  kAnyOfThree,    // kValue holds for one of them
  kLengthVsAny,   // suit length against the other three suits; factor2 is the suit
  kLengthVsAll,
  kPattern,       // lo is the pattern index
  kBalanced,      // lo is 0, 1 or 2
  kOpening,       // lo is the opening number
};

// value = word[field + suit] + factor2 * word[field2 + suit]
struct Test {
  uint8_t kind;
  uint8_t field;
  uint8_t field2;
  int8_t factor2;
  int16_t lo;
  int16_t hi;
};
static_assert(sizeof(Test) == 8);

// "No bound": no metric of a hand or partnership comes near these.
constexpr int16_t kLowest = std::numeric_limits<int16_t>::min();
constexpr int16_t kHighest = std::numeric_limits<int16_t>::max();

#define TOSK_WORD(field) uint8_t(offsetof(Hand, field) / 4)
static_assert(offsetof(Hand, ddStrain) / 4 < 256);

constexpr Test Never() { return Test{kValue, 0, 0, 0, 1, 0}; }
constexpr Test Range(uint8_t field, int lo, int hi) {
  return Test{kValue, field, field, 0, int16_t(lo), int16_t(hi)};
}
constexpr Test Equal(uint8_t field, int v) { return Range(field, v, v); }
constexpr Test AtMost(uint8_t field, int v) { return Range(field, kLowest, v); }
constexpr Test AtLeast(uint8_t field, int v) { return Range(field, v, kHighest); }
constexpr Test Combined(uint8_t field, int factor, uint8_t field2, int lo, int hi) {
  return Test{kValue, field, field2, int8_t(factor), int16_t(lo), int16_t(hi)};
}
constexpr Test Bits(uint8_t field, unsigned bits) {
  return Test{kBits, field, field, 0, int16_t(bits), 0};
}

// round10(x) = (x + 5) / 10 compared with v, turned into bounds on x itself
// (the division truncates toward zero, hence the wider band around 0).
constexpr Test TenthsEqual(uint8_t f, int v) {
  return v == 0 ? Range(f, -14, 4) : Range(f, 10 * v - 5, 10 * v + 4);
}
constexpr Test TenthsAtMost(uint8_t f, int v) { return AtMost(f, 10 * v + 4); }
constexpr Test TenthsAtLeast(uint8_t f, int v) {
  return v == 0 ? AtLeast(f, -14) : AtLeast(f, 10 * v - 5);
}

// Relation "<op>" of x - y against 0: =, <, >, <=, >=.
constexpr Test Relation(int op, Test t) {
  constexpr int16_t lo[5] = {0, kLowest, 1, kLowest, 0};
  constexpr int16_t hi[5] = {0, -1, kHighest, 0, kHighest};
  t.lo = lo[op];
  t.hi = hi[op];
  return t;
}

constexpr uint8_t MetricWord(conditions::ConditionMetric m) {
  using M = conditions::ConditionMetric;
  switch (m) {
    case M::kLosingTricks: return TOSK_WORD(losingTricks);
    case M::kControls: return TOSK_WORD(controls);
    case M::kTotalPoints: return TOSK_WORD(totalPoints);
    case M::kHcl: return TOSK_WORD(hcl);
    case M::kLongSuitPoints: return TOSK_WORD(longSuitPoints);
    case M::kShortSuitPoints: return TOSK_WORD(shortSuitPoints);
    case M::kSpecialPoints: return TOSK_WORD(specialPoints);
    case M::kSpecialWithAdj: return TOSK_WORD(specialWithAdj);
    case M::kSpl: return TOSK_WORD(spl);
    case M::kSpls: return TOSK_WORD(spls);
    case M::kSuitLength: return TOSK_WORD(suitLength);
    case M::kSuitHcp: return TOSK_WORD(suitHcp);
    case M::kTopFive: return TOSK_WORD(topFiveCount);
    case M::kTopFour: return TOSK_WORD(topFourCount);
    case M::kTopThree: return TOSK_WORD(topThreeCount);
    case M::kNone: break;
  }
  return 0;
}

// "metric relation v"; a metric in tenths is compared after rounding to points.
constexpr Test MetricTest(const conditions::ConditionFamily& f, int v) {
  using R = conditions::ConditionRelation;
  const uint8_t field = MetricWord(f.metric);
  if (conditions::InTenths(f.metric)) {
    switch (f.relation) {
      case R::kEqual: return TenthsEqual(field, v);
      case R::kAtMost: return TenthsAtMost(field, v);
      case R::kAtLeast: return TenthsAtLeast(field, v);
    }
  }
  switch (f.relation) {
    case R::kEqual: return Equal(field, v);
    case R::kAtMost: return AtMost(field, v);
    case R::kAtLeast: return AtLeast(field, v);
  }
  return Never();
}

// Stoppers and controls, as DecodeStopper reads the number.
constexpr Test StopperTest(int v) {
  constexpr uint8_t flags[5] = {TOSK_WORD(stopA), TOSK_WORD(stopB), TOSK_WORD(stopC),
                                TOSK_WORD(firstRoundControl), TOSK_WORD(secondRoundControl)};
  const conditions::StopperCondition c = conditions::DecodeStopper(v);
  return c.held ? AtLeast(flags[c.kind], 1) : Equal(flags[c.kind], 0);
}

constexpr Test DecodeHandNumber(int n) {
  using S = conditions::ConditionShape;
  const conditions::DecodedCondition d = conditions::DecodeCondition(n);
  if (!d.family || d.suit >= 0) return Never();
  const int v = d.value, base = d.family->base;
  const uint8_t len = TOSK_WORD(suitLength);
  Test t = Never();
  switch (d.family->shape) {
    // Opening condition 2, "use HCP only", holds for every hand: the one-range
    // fast path takes it (hcp - hcp = 0) without calling the opening tests.
    case S::kOpening:
      return n == 2 ? Combined(TOSK_WORD(hcp), -1, TOSK_WORD(hcp), 0, 0) : Test{kOpening, 0, 0, 0, int16_t(n), 0};
    case S::kPattern: return Test{kPattern, 0, 0, 0, int16_t(v), 0};
    case S::kFitStrain: return Equal(TOSK_WORD(fitStrain), v);
    case S::kRuleOfLongest: return Combined(TOSK_WORD(hcp), 1, TOSK_WORD(twoLongestSum), base + v, base + v);
    case S::kDdStrain: return Equal(TOSK_WORD(ddStrain), v);
    case S::kRuleOfSpades: return Combined(TOSK_WORD(hcp), 1, len, base + v, base + v);
    case S::kBalanced: return Test{kBalanced, 0, 0, 0, int16_t(v), 0};
    case S::kStoppers:
      t = StopperTest(v);
      t.kind = conditions::DecodeStopper(v).held ? kAllOfThree : kAnyOfThree;
      return t;
    case S::kMetric: return MetricTest(*d.family, v);
    case S::kLengthCompare: {
      const conditions::LengthComparison c = conditions::DecodeLengthComparison(v);
      if (c.otherSuit >= 0)
        return Relation(c.relation, Combined(uint8_t(len + c.suit), -1, uint8_t(len + c.otherSuit), 0, 0));
      t = Relation(c.relation, Combined(uint8_t(len + c.suit), -1, len, 0, 0));
      t.kind = c.everyOther ? kLengthVsAll : kLengthVsAny;
      t.factor2 = int8_t(c.suit);
      return t;
    }
    default: return Never();
  }
}

// Sub-codes of the suit tests, on the spade words; the suit index is added later.
constexpr Test DecodeSuitCode(int k) {
  using S = conditions::ConditionShape;
  const conditions::DecodedCondition d = conditions::DecodeCondition(conditions::kFirstSuitCondition + k);
  if (!d.family) return Never();
  const uint8_t hcp = TOSK_WORD(suitHcp), top = TOSK_WORD(suitTopPoints), t2 = TOSK_WORD(topTwoCount),
                t3 = TOSK_WORD(topThreeCount), t4 = TOSK_WORD(topFourCount), t5 = TOSK_WORD(topFiveCount);
  const int v = d.value;
  switch (d.family->shape) {
    case S::kMetric: return MetricTest(*d.family, v);
    case S::kStoppers: return StopperTest(v);
    case S::kHonours: break;
    default: return Never();
  }
  if (v < 10) {
    // Exact honour holdings as (top points, hcp); hcp < 16 so hcp + 16 * top is unique.
    constexpr int exact[10][2] = {{2, 3}, {3, 3}, {3, 4}, {4, 4}, {5, 5},
                                  {4, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}};
    const int value = exact[v][1] + 16 * exact[v][0];
    return Combined(hcp, 16, top, value, value);
  }
  constexpr unsigned kKing = 1u << 3 | 1u << 5 | 1u << 7 | 1u << 9;
  switch (v) {
    case 10: return Equal(top, 9);
    case 11: return AtLeast(top, 5);
    case 12: return AtLeast(top, 3);
    case 13: return AtLeast(top, 7);
    // The ace is held exactly when P = 4 or P >= 6, that is when P - 2 * T3 = 2A + K >= 2.
    case 14: return Combined(top, -2, t3, 2, kHighest);
    case 15: return Combined(top, -2, t3, kLowest, 1);
    case 16: return Bits(top, kKing);
    case 17: return Bits(top, ~kKing & 0xFFFFu);
    case 18: return Combined(t3, -1, t2, 1, 1);
    case 19: return Combined(t3, -1, t2, 0, 0);
    case 20: return Combined(hcp, -1, top, 1, 1);
    case 21: return Combined(hcp, -1, top, 0, 0);
    case 22: return Combined(t5, -1, t4, 1, 1);
    case 23: return Combined(t5, -1, t4, 0, 0);
    default: return Never();
  }
}

constexpr int kHandNumbers = conditions::kFirstSuitCondition;
constexpr int kSuitCodes = conditions::kSuitSubCodeCount;

// One table: whole-hand numbers 0..3999, then the suit sub-codes 0..499 (read
// on the suit the number names), then one entry that is never satisfied.
constexpr int kSuitBase = kHandNumbers;
constexpr int kNeverIndex = kSuitBase + kSuitCodes;

constexpr std::array<Test, kNeverIndex + 1> MakeTests() {
  std::array<Test, kNeverIndex + 1> t{};
  for (int n = 0; n < kHandNumbers; ++n) t[n] = DecodeHandNumber(n);
  for (int k = 0; k < kSuitCodes; ++k) t[kSuitBase + k] = DecodeSuitCode(k);
  t[kNeverIndex] = Never();
  return t;
}

constexpr std::array<Test, kNeverIndex + 1> kTests = MakeTests();

inline int32_t Word(const Hand& h, int index) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&h) + 4 * index, sizeof v);
  return v;
}

inline int32_t Value(const Hand& h, const Test& t, int suit) {
  return Word(h, t.field + suit) + t.factor2 * Word(h, t.field2 + suit);
}

inline bool InRange(int32_t v, const Test& t) { return (v >= t.lo) & (v <= t.hi); }

inline bool SuitTest(const Hand& h, const Test& t, int suit) {
  const int32_t v = Value(h, t, suit);
  if (t.kind == kBits) return uint32_t(v) < 16 && (uint16_t(t.lo) >> v & 1);
  return InRange(v, t);
}

// Pattern numbers 100..138 are the pattern histogram's buckets in order; a
// 26-card partnership is in none of them.
bool PatternTest(const Hand& h, int index) { return PatternBucket(h.suitLength) == index; }

bool BalancedTest(const Hand& h, int which) {
  int sixes = 0, fives = 0, fours = 0;
  for (int s = 0; s < kSuits; ++s) {
    const int l = h.suitLength[s];
    if (l < 2 || l > 6) return false;
    sixes += l == 6;
    fives += l == 5;
    fours += l == 4;
  }
  if (sixes) return which == 2;
  if (!fives) return true;
  return which > 0 || fours == 0;
}

// Suits of exactly two cards holding neither ace nor king.
int NonStoppedDoubletons(const Hand& h) {
  int n = 0;
  for (int s = 0; s < kSuits; ++s) n += h.suitLength[s] == 2 && h.suitTopPoints[s] < 3;
  return n;
}

bool OpeningTest(const Hand& h, int n) {
  const int S = h.suitLength[0], H = h.suitLength[1], D = h.suitLength[2], C = h.suitLength[3];
  const int hcp = h.hcp;
  // Suits of length k, from the four lengths: the openings read nothing but
  // suit lengths, HCP and top points (ReadsOnlyCountedFields).
  auto count = [&](int k) { return (S == k) + (H == k) + (D == k) + (C == k); };
  auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  auto notrump = [&] { return in(S, 2, 4) && in(H, 2, 4) && in(D, 2, 6) && in(C, 2, 6); };
  auto notrumpMajor = [&] { return in(S, 2, 5) && in(H, 2, 5) && in(D, 2, 6) && in(C, 2, 6); };
  auto clubs = [&] { return C >= 3 && C >= D && (C != D || C == 3); };
  auto diamonds = [&] { return D >= 3 && D >= C && !(C == 3 && D == 3); };
  auto overMajors = [&](int minor) { return (S < 5 || minor > S) && (H < 5 || minor > H); };
  switch (n) {
    case 1: return notrump();
    case 2: return true;
    case 3: return D >= 5 && C >= 5;
    case 4: return S <= 4 && H <= 4 && ((D >= 5) != (C >= 5));
    case 5: return S <= 4 && H <= 4 && clubs();
    case 6: return S <= 4 && H <= 4 && diamonds();
    case 7: {
      const int fiveOrSix = in(S, 5, 6) + in(H, 5, 6) + in(D, 5, 6) + in(C, 5, 6);
      return fiveOrSix > 0 && std::max({S, H, D, C}) < 7;
    }
    case 8: return (S <= 1) + (H <= 1) + (D <= 1) + (C <= 1) == 1;
    case 9: return S >= 5 && (H < S || hcp <= 16);
    case 10: return H >= 5 && (S <= 4 || hcp >= 17);
    case 11: return clubs() && overMajors(C);
    case 12: return diamonds() && overMajors(D);
    case 13: return notrump() && NonStoppedDoubletons(h) <= 1;
    case 14: return notrumpMajor();
    case 15: return notrumpMajor() && NonStoppedDoubletons(h) <= 1;
    case 16: return H == 5 && S == 4;
    case 17: return S == 4 && (H == 5 || H == 6);
    case 18: return count(6) == 1;
    case 19: return count(7) == 1;
    case 20: return count(8) == 1;
    case 21: return (S >= 4) + (H >= 4) + (D >= 4) + (C >= 4) == 3;
    case 22: return count(4) == 3;
    case 23: return S >= 5 && S >= D && S >= C && !(H >= S && hcp >= 17);
    case 24: return H >= 5 && H >= D && H >= C && !(S >= 5 && hcp <= 16);
    case 25: return notrump() && NonStoppedDoubletons(h) == 0;
    case 26: return notrumpMajor() && NonStoppedDoubletons(h) == 0;
    default: return false;
  }
}

// The tests that are not a single range.
[[gnu::noinline]] bool TestOther(const Hand& h, const Test& t, int suit) {
  switch (t.kind) {
    case kBits: return SuitTest(h, t, suit);
    case kAllOfThree:
      return InRange(Value(h, t, 0), t) && InRange(Value(h, t, 1), t) && InRange(Value(h, t, 2), t);
    case kAnyOfThree:
      return InRange(Value(h, t, 0), t) || InRange(Value(h, t, 1), t) || InRange(Value(h, t, 2), t);
    case kLengthVsAny:
    case kLengthVsAll: {
      const int a = t.factor2;
      bool any = false, all = true;
      for (int other = 0; other < kSuits; ++other) {
        if (other == a) continue;
        const bool holds = InRange(h.suitLength[a] - h.suitLength[other], t);
        any |= holds;
        all &= holds;
      }
      return t.kind == kLengthVsAny ? any : all;
    }
    case kPattern: return PatternTest(h, t.lo);
    case kBalanced: return BalancedTest(h, t.lo);
    case kOpening: return OpeningTest(h, t.lo);
    default: return false;
  }
}

[[gnu::noinline]] bool TestAnySuit(const Hand& h, const Test& t) {
  return SuitTest(h, t, 0) || SuitTest(h, t, 1) || SuitTest(h, t, 2) || SuitTest(h, t, 3);
}

// The test of condition n and the suit it reads: 4000..8499 are spade, heart,
// diamond, club or any-suit (suit 4) tests, with a sub-code below 500. Numbers
// below 1 or above 9999 get the test that is never satisfied.
struct TestOf {
  int index;
  int suit;
};
inline TestOf Locate(ConditionNumber n) {
  if (uint32_t(n) - 1u > 9998u) return TestOf{kNeverIndex, 0};
  const int group = n / 1000;
  const int code = n - 1000 * group;
  const bool suitTest = n >= kHandNumbers;
  const bool known = group <= 8 && code < kSuitCodes;
  return TestOf{!suitTest ? n : known ? kSuitBase + code : kNeverIndex, suitTest ? group - 4 : 0};
}

// Whether word w of a Hand is one that EvaluateCounted fills.
constexpr bool IsCountedWord(int w) {
  auto in = [w](int first, int count) { return w >= first && w < first + count; };
  return in(TOSK_WORD(suitLength), kSuits) || in(TOSK_WORD(suitHcp), kSuits) || in(TOSK_WORD(suitTopPoints), kSuits) ||
         in(TOSK_WORD(suitSpecialPoints), kSuits) || w == TOSK_WORD(hcp) || w == TOSK_WORD(longSuitPoints) ||
         w == TOSK_WORD(hcl) || w == TOSK_WORD(shortSuitPoints) || w == TOSK_WORD(totalPoints) ||
         w == TOSK_WORD(controls) || w == TOSK_WORD(losingTricks) || w == TOSK_WORD(specialPoints) ||
         w == TOSK_WORD(specialWithAdj) || w == TOSK_WORD(spl) || w == TOSK_WORD(spls) ||
         w == TOSK_WORD(longSuitAdj) || w == TOSK_WORD(shortSuitAdj);
}

// The words test t reads on suits firstSuit..lastSuit are all counted ones.
constexpr bool ReadsCountedWords(const Test& t, int firstSuit, int lastSuit) {
  for (int s = firstSuit; s <= lastSuit; ++s) {
    if (!IsCountedWord(t.field + s)) return false;
    if (t.factor2 != 0 && !IsCountedWord(t.field2 + s)) return false;
  }
  return true;
}

constexpr bool TestReadsOnlyCounted(const Test& t, int suit) {
  switch (t.kind) {
    case kValue:
      if (t.lo > t.hi) return true;  // never satisfied: reads nothing
      [[fallthrough]];
    case kBits: return suit == 4 ? ReadsCountedWords(t, 0, 3) : ReadsCountedWords(t, suit, suit);
    case kAllOfThree:
    case kAnyOfThree: return ReadsCountedWords(t, 0, 2);
    case kLengthVsAny:
    case kLengthVsAll:
    case kPattern:
    case kBalanced:
    case kOpening: return true;  // suit lengths, HCP and top points
    default: return false;
  }
}

}  // namespace

bool ReadsOnlyCountedFields(ConditionNumber n) {
  const TestOf located = Locate(n);
  return TestReadsOnlyCounted(kTests[located.index], located.suit);
}

bool HoldsForEveryHand(ConditionNumber n) {
  const TestOf located = Locate(n);
  const Test& t = kTests[located.index];
  // A field less itself lies in a range that holds 0.
  return t.kind == kValue && t.field == t.field2 && t.factor2 == -1 && t.lo <= 0 && t.hi >= 0;
}

bool TestCondition(const Hand& hand, ConditionNumber n) {
  const TestOf located = Locate(n);
  const Test& t = kTests[located.index];
  const int suit = located.suit;
  if (t.kind == kValue && suit < 4) return InRange(Value(hand, t, suit), t);
  if (suit == 4) return TestAnySuit(hand, t);
  return TestOther(hand, t, suit);
}

}  // namespace tosk
