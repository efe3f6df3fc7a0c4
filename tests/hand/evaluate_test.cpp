#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "hand/counted.h"
#include "hand/deal.h"
#include "hand/evaluate.h"
#include "hand/evaluate_kernel.h"
#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "hand_test_util.h"
#include "reference_eval.h"

namespace tosk {
namespace {

using testing::Evaluated;
using testing::HandOf;
using testing::MetricDifferences;
using testing::Settings;

#define F(expr) [](const Hand& h) { return int(h.expr); }

struct MetricCase {
  const char* pbn;
  bool fiveThreeOne;
  int (*get)(const Hand&);
  const char* what;
  int expected;
};

// Each row is checked in both forms.
const MetricCase kHandCases[] = {
    // AKQJ of spades and nine small cards.
    {"AKQJ.876.5432.32", false, F(topFourCount[0]), "AKQJ top four", 4},
    {"AKQJ.876.5432.32", false, F(suitTopPoints[0]), "AKQJ top points", 9},
    {"AKQJ.876.5432.32", false, F(losingTricks), "AKQJ 1 + 3 + 3 + 2 losers", 9},
    // Singleton king: no short-suit value, one loser, second-round control only.
    {"K.AQ32.76543.432", false, F(shortSuitPoints), "Kx singleton short points", 0},
    {"K.AQ32.76543.432", false, F(shortSuitAdj), "K singleton short adj", 0},
    {"K.AQ32.76543.432", false, F(losingTricks), "K singleton 1 + 1 + 3 + 3", 8},
    {"K.AQ32.76543.432", false, F(secondRoundControl[0]), "K singleton 2nd round", 1},
    {"K.AQ32.76543.432", false, F(stopA[0]), "K singleton stop", 0},
    // Doubleton queen: nothing for shortness, two losers, not stopped.
    {"Q2.AK32.7654.432", false, F(shortSuitPoints), "Qx short points", 0},
    {"Q2.AK32.7654.432", false, F(shortSuitAdj), "Qx short adj", 0},
    {"Q2.AK32.7654.432", false, F(losingTricks), "Qx 2 + 1 + 3 + 3", 9},
    {"Q2.AK32.7654.432", false, F(stopA[0]), "Qx stop", 0},
    // 4-3-3-3.
    {"AK32.Q54.J87.T96", false, F(suitsOfLength[4]), "4333 fours", 1},
    {"AK32.Q54.J87.T96", false, F(suitsOfLength[3]), "4333 threes", 3},
    {"AK32.Q54.J87.T96", false, F(twoLongestSum), "4333 two longest", 7},
    {"AK32.Q54.J87.T96", false, F(longSuitPoints), "4333 long points", 0},
    {"AK32.Q54.J87.T96", false, F(stopB[2]), "J87 stopB", 0},
    {"AK32.Q54.J87.T96", false, F(stopA[1]), "Q54 stopA", 1},
    {"AK32.Q54.J87.T96", false, F(losingTricks), "4333 1 + 2 + 3 + 3", 9},
    // A void: length and points 0, both round controls.
    {".AKQ2.76543.5432", false, F(suitLength[0]), "void length", 0},
    {".AKQ2.76543.5432", false, F(suitHcp[0]), "void hcp", 0},
    {".AKQ2.76543.5432", false, F(firstRoundControl[0]), "void 1st round", 1},
    {".AKQ2.76543.5432", false, F(secondRoundControl[0]), "void 2nd round", 1},
    {".AKQ2.76543.5432", false, F(shortSuitPoints), "void 3", 3},
    {".AKQ2.76543.5432", true, F(shortSuitPoints), "void 5", 5},
    {".AKQ2.76543.5432", false, F(shortSuitAdj), "void adj", 30},
    {".AKQ2.76543.5432", false, F(longSuitPoints), "five-card suit", 1},
    {".AKQ2.76543.5432", false, F(longSuitAdj), "five-card suit adj", 10},
    {".AKQ2.76543.5432", false, F(totalPoints), "9 hcp + 1 long + 3 short", 13},
    // Singletons with 5,3,1: ace 3, queen 1, jack 2; adjustments 20, 0, 10.
    {"A.KQ32.7654.5432", true, F(shortSuitPoints), "singleton ace 5,3,1", 3},
    {"A.KQ32.7654.5432", true, F(shortSuitAdj), "singleton ace adj", 20},
    {"A.KQ32.7654.5432", false, F(losingTricks), "singleton ace no loser", 0 + 1 + 3 + 3},
    {"Q.KJ32.7654.5432", true, F(shortSuitPoints), "singleton queen 5,3,1", 1},
    {"Q.KJ32.7654.5432", false, F(shortSuitPoints), "singleton queen 3,2,1", 0},
    {"Q.KJ32.7654.5432", true, F(shortSuitAdj), "singleton queen adj", 0},
    {"J.KQ32.7654.5432", true, F(shortSuitPoints), "singleton jack 5,3,1", 2},
    {"J.KQ32.7654.5432", true, F(shortSuitAdj), "singleton jack adj", 10},
    {"T.KQ32.7654.AJ32", false, F(shortSuitPoints), "small singleton", 2},
    // Doubletons: Kx stops, AK no loser, QJ nothing for shortness.
    {"K2.QJ.76543.AQ32", false, F(stopA[0]), "Kx stop", 1},
    {"K2.QJ.76543.AQ32", false, F(secondRoundControl[0]), "Kx 2nd round", 1},
    {"K2.QJ.76543.AQ32", false, F(shortSuitPoints), "Kx 1 + QJ 0", 1},
    {"K2.QJ.76543.AQ32", false, F(losingTricks), "Kx 1 + QJ 2 + 3 + 1", 7},
    {"AK.QJ.76543.AQ32", false, F(losingTricks), "AK 0 + QJ 2 + 3 + 1", 6},
    // Four-card suits: the jack gives stopB, any four cards stopC.
    {"J432.5432.AKQ.AK", false, F(stopB[0]), "J432 stopB", 1},
    {"J432.5432.AKQ.AK", false, F(stopA[0]), "J432 stopA", 0},
    {"J432.5432.AKQ.AK", false, F(stopC[1]), "5432 stopC", 1},
    {"J432.5432.AKQ.AK", false, F(stopB[1]), "5432 stopB", 0},
    {"J432.5432.AKQ.AK", false, F(losingTricks), "3 + 3 + AKQ 1 + AK 0", 7},
    {"J432.5432.AKQ.AK", false, F(controls), "controls", 6},
};

TEST(EvaluateHand, EdgeCasesInBothForms) {
  for (const MetricCase& c : kHandCases) {
    for (int mask = 0; mask <= 1; ++mask) {
      Hand h = Evaluated(c.pbn, Settings(1, mask), c.fiveThreeOne);
      EXPECT_EQ(c.get(h), c.expected) << c.what << " (" << c.pbn << ", form " << mask << ")";
    }
  }
}

TEST(EvaluateHand, MethodSevenEvaluatesLikeMethodOne) {
  for (int mask = 0; mask <= 1; ++mask) {
    Hand one = Evaluated("AQJT98.K9.Q87.J2", Settings(1, mask));
    Hand seven = Evaluated("AQJT98.K9.Q87.J2", Settings(7, mask));
    EXPECT_EQ(MetricDifferences(one, seven), "");
  }
}

TEST(EvaluateHand, SpecialPointTablesAndTruncatingPercentages) {
  // Method 3 counts the ten, nine and eight: A 60 + Q 18 + K 40 + T 4 + 9 2 + 8 1.
  for (int mask = 0; mask <= 1; ++mask) {
    Hand h = Evaluated("AQ.KT9.8765.5432", Settings(3, mask, 50));
    EXPECT_EQ(h.specialPoints, 125);
    EXPECT_EQ(h.specialWithAdj, 62);
    Hand m4 = Evaluated("AKQJT.987.65.432", Settings(4, mask));
    EXPECT_EQ(m4.suitSpecialPoints[0], 45 + 30 + 15 + 7 + 3);
    Hand m2 = Evaluated("AKQJT.987.65.432", Settings(2, mask));
    EXPECT_EQ(m2.suitSpecialPoints[0], 60 + 40 + 20 + 10);
    // Long and short adjustments scale separately; spls adds them up.
    Hand p = Evaluated("AKQJ32.5432.543.", Settings(1, mask, 100, 37, 150));
    EXPECT_EQ(p.longSuitAdj, 20 * 37 / 100);
    EXPECT_EQ(p.shortSuitAdj, 30 * 150 / 100);
    EXPECT_EQ(p.spl, p.specialWithAdj + p.longSuitAdj);
    EXPECT_EQ(p.spls, p.spl + p.shortSuitAdj);
  }
}

TEST(EvaluateHand, KeepsShortValuesAndStrains) {
  Hand h = HandOf("AKQJ.876.5432.32", true);
  h.fitStrain = 2;
  h.ddStrain = 3;
  EvaluateHand(h, Settings(1, 1));
  EXPECT_EQ(h.shortSuitValues[0], 5);
  EXPECT_EQ(h.shortSuitValues[1], 3);
  EXPECT_EQ(h.shortSuitValues[2], 1);
  EXPECT_EQ(h.fitStrain, 2);
  EXPECT_EQ(h.ddStrain, 3);
}

TEST(EvaluateHand, FormsReadOnlyTheirOwnRepresentation) {
  Hand h = HandOf("AKQJ.876.5432.32");
  Hand cardsOnly = h;
  for (auto& m : cardsOnly.suitMask) m = 0;
  EvaluateHand(cardsOnly, Settings(1, 0));
  EXPECT_EQ(cardsOnly.hcp, 10);
  EXPECT_EQ(cardsOnly.suitMask[0], 0xF);  // brought in step with the list
  Hand masksOnly = h;
  masksOnly.cardCount = 0;
  EvaluateHand(masksOnly, Settings(1, 1));
  EXPECT_EQ(masksOnly.hcp, 10);
}

TEST(EvaluateHand, BadCodesNeverIndexOutsideTheTables) {
  Hand h = HandOf("AKQJ.876.5432.32");
  h.suitMask[0] = 0xE00F;  // bits past the two
  EvaluateHand(h, Settings(1, 1));
  EXPECT_EQ(h.suitLength[0], 4);
  Hand c = HandOf("AKQJ.876.5432.32");
  c.cards[0] = Card{9, 40};
  c.cardCount = 200;
  EvaluateHand(c, Settings(1, 0));
  EXPECT_LE(c.suitLength[0] + c.suitLength[1] + c.suitLength[2] + c.suitLength[3], 52);
}

// No hand's spls leaves HandSplsBounds: random hands and the hands that push
// each of its parts (special points, long suits, short suits) up, under every
// special-point table and percentages up to the largest the settings take.
TEST(HandSplsBounds, HoldEveryHand) {
  const char* const extremes[] = {"AKQJT98765432...", "AKQJ.AKQ.AKQ.AKQ", "AK.AK.AK.AKQJT98",
                                  "A.K.Q.JT98765432", "AKQJT9876.AKQJ..", "...AKQJT98765432"};
  const int percents[][3] = {{10, 10, 10}, {100, 100, 100}, {500, 500, 500}, {37, 150, 499}};
  Rng rng(5);
  Deal deal;
  for (int method = 1; method <= 10; ++method)
    for (const auto& p : percents) {
      const EvalSettings st = Settings(method, 1, p[0], p[1], p[2]);
      const SplsBounds bounds = HandSplsBounds(st);
      // The special range of a fresh row, 0..9999, holds them all.
      EXPECT_GE(bounds.lo, 0);
      EXPECT_LE(bounds.hi, 9999);
      std::vector<Hand> hands;
      for (const char* pbn : extremes) hands.push_back(Evaluated(pbn, st));
      for (int i = 0; i < 300; ++i) {
        RandomDeal(deal, rng);
        for (Hand& h : deal.seat) {
          EvaluateHand(h, st);
          hands.push_back(h);
        }
      }
      for (const Hand& h : hands) {
        ASSERT_GE(h.spls, bounds.lo) << "method " << method << " " << HandToPbn(h);
        ASSERT_LE(h.spls, bounds.hi) << "method " << method << " " << HandToPbn(h);
      }
    }
  // A negative percentage can make spls anything.
  const SplsBounds open = HandSplsBounds(Settings(1, 1, 100, -50, 100));
  EXPECT_EQ(open.lo, INT32_MIN);
  EXPECT_EQ(open.hi, INT32_MAX);
}

// Every holding of one suit, with the other suits empty or holding the rest of
// the suit's cards, checked field by field against the reference in both forms.
TEST(EvaluateHand, EverySuitHoldingMatchesReference) {
  int failures = 0;
  for (int method = 1; method <= 4 && failures < 5; ++method) {
    const EvalSettings cards = Settings(method, 0, 37, 150, 499);
    const EvalSettings masks = Settings(method, 1, 37, 150, 499);
    for (uint32_t m = 0; m < 8192 && failures < 5; ++m) {
      Hand base;
      ResetHand(base, m % 2 == 1);
      const int suit = int(m % 4);
      for (int r = 0; r < kRanks; ++r) {
        if (m >> r & 1) AddCard(base, suit, r);
        else AddCard(base, (suit + 1) % 4, r);  // the complement in the next suit
      }
      MasksFromCards(base);
      Hand ref = base, byCards = base, byMasks = base;
      testing::ReferenceEvaluateHand(ref, cards);
      EvaluateHand(byCards, cards);
      EvaluateHand(byMasks, masks);
      const std::string a = MetricDifferences(byCards, ref), b = MetricDifferences(byMasks, ref);
      if (!a.empty() || !b.empty()) {
        ++failures;
        ADD_FAILURE() << "method " << method << " " << HandToPbn(base) << "\ncard form: " << a
                      << "\nmask form: " << b;
      }
    }
  }
}

// Every metric field of both forms against the rule-by-rule reference on random
// deals, single hands and partnerships, with uneven percentages.
TEST(EvaluateHand, FormsMatchReferenceOnRandomDeals) {
  const int kDeals = 100000;
  const int percents[3][3] = {{37, 150, 499}, {150, 499, 37}, {499, 37, 150}};
  for (int method = 1; method <= 4; ++method) {
    Rng rng(1000 + method);
    int failures = 0;
    for (int i = 0; i < kDeals && failures < 5; ++i) {
      const int* p = percents[i % 3];
      Deal deal;
      RandomDeal(deal, rng);
      Hand cards[4], masks[4];
      for (int s = 0; s < kSeats; ++s) {
        Hand base = deal.seat[s];  // half of them get the 5,3,1 short values
        base.shortSuitValues[0] = (i + s) % 2 ? 5 : 3;
        base.shortSuitValues[1] = (i + s) % 2 ? 3 : 2;
        Hand ref = base;
        cards[s] = base;
        masks[s] = base;
        for (auto& m : cards[s].suitMask) m = 0;  // each form gets only its own representation
        masks[s].cardCount = 0;
        testing::ReferenceEvaluateHand(ref, Settings(method, 0, p[0], p[1], p[2]));
        EvaluateHand(cards[s], Settings(method, 0, p[0], p[1], p[2]));
        EvaluateHand(masks[s], Settings(method, 1, p[0], p[1], p[2]));
        const std::string a = MetricDifferences(cards[s], ref);
        const std::string b = MetricDifferences(masks[s], ref);
        if (!a.empty() || !b.empty()) {
          ++failures;
          ADD_FAILURE() << "method " << method << " hand " << HandToPbn(base) << "\ncard form: " << a
                        << "\nmask form: " << b;
        }
      }
      for (int side = 0; side < 2; ++side) {
        const int first = 2 * side, second = 2 * side + 1;
        Hand pairCards, pairMasks, pairRef;
        ResetHand(pairCards, false);
        ResetHand(pairMasks, false);
        ResetHand(pairRef, false);
        BuildPartnership(pairCards, cards[first], cards[second], Settings(method, 0, p[0], p[1], p[2]));
        BuildPartnership(pairMasks, masks[first], masks[second], Settings(method, 1, p[0], p[1], p[2]));
        // The reference partnership: both card lists, the rules, the partners' sums.
        AppendCards(pairRef, cards[first]);
        AppendCards(pairRef, cards[second]);
        testing::ReferenceEvaluateHand(pairRef, Settings(method, 0, p[0], p[1], p[2]));
        pairRef.longSuitPoints = cards[first].longSuitPoints + cards[second].longSuitPoints;
        pairRef.longSuitAdj = cards[first].longSuitAdj + cards[second].longSuitAdj;
        pairRef.hcl = cards[first].hcl + cards[second].hcl;
        EvaluatePair(pairRef, cards[first], cards[second], Settings(method, 0, p[0], p[1], p[2]));
        EXPECT_EQ(pairCards.cardCount, 26);
        EXPECT_EQ(pairMasks.cardCount, 26);
        const std::string a = MetricDifferences(pairCards, pairRef);
        const std::string b = MetricDifferences(pairMasks, pairRef);
        if (!a.empty() || !b.empty()) {
          ++failures;
          ADD_FAILURE() << "method " << method << " pair " << HandToPbn(cards[first]) << " + "
                        << HandToPbn(cards[second]) << "\ncard form: " << a << "\nmask form: " << b;
        }
      }
    }
  }
}

// The processor-specific kernel and the portable one are the same code; check
// that they agree wherever the processor runs both.
TEST(EvaluateHand, KernelsAgree) {
  if (!HasAvx2Kernel()) GTEST_SKIP() << "no AVX2 on this processor";
  Rng rng(5);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t masks = rng.Next();  // any bits, including past the two
    const EvalSettings st = Settings(1 + i % 10, 1, 10 + i % 491, 500 - i % 491, 37 + i % 100);
    Hand a, b;
    ResetHand(a, i % 2 == 0);
    ResetHand(b, i % 2 == 0);
    EvaluateSuitMasksPortable(a, masks, st);
    EvaluateSuitMasksAvx2(b, masks, st);
    ASSERT_EQ(MetricDifferences(a, b), "") << std::hex << masks;
  }
}

// The counted values that differ from the evaluated record's fields, by name.
std::string CountedDifferences(const CountedValues& v, const Hand& h, bool partnership) {
  std::string out;
  auto one = [&](const std::string& name, int x, int y) {
    if (x != y) out += name + " " + std::to_string(x) + "!=" + std::to_string(y) + "; ";
  };
  static const char* const kSuitNames[kSuits] = {"spades", "hearts", "diamonds", "clubs"};
  for (int s = 0; s < kSuits; ++s) {
    const std::string suit = kSuitNames[s];
    one("suitLength " + suit, v.suitLength[s], h.suitLength[s]);
    one("suitHcp " + suit, v.suitHcp[s], h.suitHcp[s]);
    if (!partnership) {
      one("suitTopPoints " + suit, v.suitTopPoints[s], h.suitTopPoints[s]);
      one("suitSpecialPoints " + suit, v.suitSpecialPoints[s], h.suitSpecialPoints[s]);
    }
  }
#define TOSK_ONE(f) one(#f, v.f, h.f)
  TOSK_ONE(hcp);
  TOSK_ONE(longSuitPoints);
  TOSK_ONE(hcl);
  TOSK_ONE(shortSuitPoints);
  TOSK_ONE(totalPoints);
  TOSK_ONE(controls);
  TOSK_ONE(losingTricks);
  TOSK_ONE(specialPoints);
  TOSK_ONE(specialWithAdj);
  TOSK_ONE(spl);
  TOSK_ONE(spls);
  TOSK_ONE(longSuitAdj);
  TOSK_ONE(shortSuitAdj);
  if (partnership) {
    TOSK_ONE(fitStrain);
    TOSK_ONE(ddStrain);
  }
#undef TOSK_ONE
  return out;
}

// The counted values of hands and both partnerships are the fields the full
// evaluation gives, in every method, with odd percentages and both short-suit
// scales.
TEST(CountedValues, AsTheFullEvaluation) {
  Rng rng(11);
  for (int i = 0; i < 4000; ++i) {
    Deal deal;
    RandomDeal(deal, rng);
    const EvalSettings st = Settings(1 + i % 10, 1, 10 + i % 491, 500 - i % 491, 37 + i % 100);
    Hand full[kSeats];
    CountedValues counted[kSeats];
    for (int seat = 0; seat < kSeats; ++seat) {
      ResetHand(full[seat], i % 3 == 0);  // short-suit values 5, 3, 1 or 3, 2, 1
      for (int s = 0; s < kSuits; ++s) full[seat].suitMask[s] = deal.seat[seat].suitMask[s];
      EvaluateHand(full[seat], st);
      EvaluateCounted(counted[seat], PackedSuitMasks(full[seat]), full[seat].shortSuitValues, st);
      ASSERT_EQ(CountedDifferences(counted[seat], full[seat], false), "") << "hand " << i;
    }
    for (int side = 0; side < 2; ++side) {
      const int first = side == 0 ? kNorth : kEast, second = side == 0 ? kSouth : kWest;
      Hand pair;
      ResetHand(pair, false);
      BuildPartnership(pair, full[first], full[second], st);
      const CountedValues v = CountedPartnershipOf(counted[first], counted[second], st);
      ASSERT_EQ(CountedDifferences(v, pair, true), "") << "partnership " << side << ", deal " << i;
    }
  }
}

// Partnerships: first partner, second partner, method, ruffing value, ruffing
// count, strain.
struct PairCase {
  const char* first;
  const char* second;
  int method;
  int ruff;
  int count;
  int strain;
  const char* what;
};

const PairCase kPairCases[] = {
    // Spades 5-4: the five-card holder scores with the three-trump table (small
    // doubleton 10), the four-card holder with the four-trump table (void 50).
    {"AK432.KQJ.AKQ.32", "QJ65.A5432.5432.", 1, 60, 6, 0, "5-4 fit"},
    // Four trumps opposite five: singleton queen / jack constants per method;
    // the five-card holder's AK doubleton adds 10.
    {"AK32.Q.75432.432", "QJ654.432.AK.765", 1, 12 + 10, 2, 0, "singleton queen m1"},
    {"AK32.Q.75432.432", "QJ654.432.AK.765", 2, 10 + 10, 2, 0, "singleton queen m2"},
    {"AK32.Q.75432.432", "QJ654.432.AK.765", 4, 15 + 10, 2, 0, "singleton queen m4"},
    {"AK32.J.75432.432", "QT654.432.AK.765", 1, 22 + 10, 3, 0, "singleton jack m1"},
    {"AK32.J.75432.432", "QT654.432.AK.765", 2, 20 + 10, 3, 0, "singleton jack m2"},
    {"AK32.J.75432.432", "QT654.432.AK.765", 4, 23 + 10, 3, 0, "singleton jack m4"},
    // Three trumps: Ax (70 - 60) and Kx (50 - 40); the partner's singleton ace 20.
    {"A32.A2.K2.765432", "KQJ54.K543.A43.A", 1, 10 + 10 + 20, 4, 0, "Ax Kx m1"},
    {"A32.A2.K2.765432", "KQJ54.K543.A43.A", 4, 10 + 10 + 20, 4, 0, "Ax Kx m4"},
    // Method 3 counts the nine: A9 is 70 - 62, 9 singleton 10 - 2 (two ruffs).
    {"A32.A9.K2.765432", "KQJ54.K543.A43.9", 3, 8 + 10 + 8, 4, 0, "A9 and singleton 9 m3"},
    // One trump and a void: 10; spades win the tie with diamonds at eight cards.
    {"2.AKQJT.9876543.", "AKQJT98.32.A.AKQ", 1, 10 + 10 + 20, 4, 0, "one trump"},
    // Two trumps and a void 20; the six-trump partner's voids 30 each.
    {"32..A5432.AKQJT9", "AKQJT9.AKQJT98..", 1, 20 + 30 + 30, 8, 0, "two trumps"},
    // Longest combined suit of seven: no trump, no ruffing value.
    {"AK32.K32.K32.K32", "654.AQ54.Q54.Q54", 1, 0, 0, 4, "7-7-6-6"},
    // Hearts the longest fit.
    {"32.AK432.K32.432", "54.QJ65.A54.AK65", 1, 10 + 10, 2, 1, "hearts fit"},
};

TEST(EvaluatePair, RuffingValuesInBothForms) {
  for (const PairCase& c : kPairCases) {
    for (int mask = 0; mask <= 1; ++mask) {
      const EvalSettings st = Settings(c.method, mask, 100, 100, 37);
      Hand first = Evaluated(c.first, st), second = Evaluated(c.second, st);
      Hand pair;
      ResetHand(pair, false);
      BuildPartnership(pair, first, second, st);
      EXPECT_EQ(pair.shortSuitAdj, c.ruff) << c.what << " form " << mask;
      EXPECT_EQ(pair.shortSuitPoints, c.count) << c.what;
      EXPECT_EQ(pair.fitStrain, c.strain) << c.what;
      EXPECT_EQ(pair.ddStrain, c.strain) << c.what;
      EXPECT_EQ(pair.totalPoints, first.hcl + second.hcl + c.count) << c.what;
      EXPECT_EQ(pair.spls, first.spl + second.spl + c.ruff) << c.what;
      EXPECT_EQ(pair.hcp, first.hcp + second.hcp) << c.what;
      EXPECT_EQ(pair.losingTricks, first.losingTricks + second.losingTricks) << c.what;
      EXPECT_EQ(pair.suitLength[0] + pair.suitLength[1] + pair.suitLength[2] + pair.suitLength[3], 26);
      for (int s = 0; s < kSuits; ++s) {
        EXPECT_EQ(pair.stopA[s], first.stopA[s] + second.stopA[s]);
        EXPECT_EQ(pair.secondRoundControl[s], first.secondRoundControl[s] + second.secondRoundControl[s]);
      }
    }
  }
}

TEST(EvaluatePair, PreparationUsesPartnersSums) {
  for (int mask = 0; mask <= 1; ++mask) {
    const EvalSettings st = Settings(1, mask, 100, 150, 100);
    Hand first = Evaluated("AK432.KQJ.AKQ.32", st), second = Evaluated("QJ65.A5432.5432.", st);
    Hand pair;
    ResetHand(pair, false);
    PreparePair(pair, first, second, st);
    // Nine combined spades would give 5 long points; the partners have 1 + 1.
    EXPECT_EQ(pair.longSuitPoints, 2);
    EXPECT_EQ(pair.longSuitAdj, 15 + 15);
    EXPECT_EQ(pair.hcl, first.hcl + second.hcl);
    EXPECT_EQ(pair.suitLength[0], 9);
  }
}

}  // namespace
}  // namespace tosk
