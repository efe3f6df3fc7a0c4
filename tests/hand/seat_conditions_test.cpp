/*
 * Tests the seat conditions: the defaults of the main page, second page and specific-card records,
 * how MatchMainPage weighs include and exclude rows, how MatchSeat falls back on the second page
 * when the main page leaves a hand undecided, and that a MatchPlan made from a pair of pages
 * decides each hand as the pages do. Each hand is evaluated before it is matched. The cases use
 * box numbers only through whether the two sample hands meet them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "hand/seat_conditions.h"
#include "hand_test_util.h"

namespace tosk {
namespace {

using testing::Evaluated;

// 14 HCP, 4-3-3-3, no void.
const char* const kBalanced14 = "AKQ2.K32.Q32.432";
// 9 HCP with a spade void.
const char* const kVoid9 = ".AKQ2.76543.5432";

// Matching reads evaluated metrics, so each hand goes through Evaluated with method 1 and unscaled
// adjustments.
Hand H(const char* pbn) { return Evaluated(pbn); }

MainPage Page() { return DefaultMainPage(); }

SecondPage Second(int mode) {
  SecondPage p = DefaultSecondPage();
  p.mode = mode;
  return p;
}

// Fills boxes from the first one on and leaves the rest as they were, zero on a default page; an
// empty list only sets the row's HCP range, whose default 0 to 37 is the widest.
void SetRow(MainPage& p, int row, std::initializer_list<int> boxes, int hcpMin = 0, int hcpMax = 37) {
  int i = 0;
  for (int n : boxes) p.Boxes(row)[i++] = n;
  p.hcpMin[row] = hcpMin;
  p.hcpMax[row] = hcpMax;
}

TEST(SeatConditions, FreshRecords) {
  const SeatConditions c = DefaultSeatConditions();
  for (int row = 0; row < kMainRows; ++row) {
    EXPECT_EQ(c.main.hcpMin[row], 0);
    EXPECT_EQ(c.main.hcpMax[row], 37);
    EXPECT_EQ(c.main.specialMin[row], 0);
    EXPECT_EQ(c.main.specialMax[row], 9999);
    for (int b = 0; b < kBoxesPerRow; ++b) EXPECT_EQ(c.main.Boxes(row)[b], 0);
  }
  EXPECT_EQ(c.main.shortSuits531, 0);
  EXPECT_EQ(c.second.mode, kAcceptRest);
  EXPECT_EQ(c.second.hcpMin, 0);
  EXPECT_EQ(c.second.hcpMax, 37);
  for (int s = 0; s < kSuits; ++s) {
    EXPECT_EQ(c.second.suitHcpMax[s], 10);
    EXPECT_EQ(c.second.suitLengthMax[s], 13);
    EXPECT_EQ(c.second.suitLengthMin[s], 0);
  }
  // Only the first ten suitsOfLengthMax entries are checked, each at 4.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(c.second.suitsOfLengthMax[k], 4);
  EXPECT_EQ(c.specific.doNotSelect, 1);
  // doNotSelect is 1 on a fresh record, yet InUse stays false and no card is flagged.
  EXPECT_FALSE(c.specific.InUse());
  for (int i = 0; i < kDeckSize; ++i) EXPECT_EQ(c.specific.flag[i], 0);
}

// An empty main page decides nothing, so the second page's mode gives the result; in kUseRanges
// mode the default ranges admit this hand.
TEST(MatchSeat, EmptyPagesFollowTheSecondPageMode) {
  const Hand h = H(kBalanced14);
  EXPECT_EQ(MatchMainPage(h, Page(), false), kUndecided);
  EXPECT_EQ(MatchSeat(h, Page(), Second(kAcceptRest), false), kAccept);
  EXPECT_EQ(MatchSeat(h, Page(), Second(kRejectRest), false), kReject);
  EXPECT_EQ(MatchSeat(h, Page(), Second(kUseRanges), false), kAccept);  // widest ranges
}

// One page, one hand, the expected main-page result.
struct PageCase {
  // what labels a failure, set edits a default page, and inclusive16 selects sixteen-box mode.
  const char* what;
  const char* pbn;
  void (*set)(MainPage&);
  bool inclusive16;
  MatchResult expected;
};

// As the cases show, rows 0 to 3 include and rows 4 to 7 exclude, and a met exclude row rejects
// even when an include row accepts. A row holds only when each nonzero box is met and the hand
// lies inside the row's HCP and special ranges; a maximum of -1 turns a row off.
const PageCase kPageCases[] = {
    {"exclude row with empty boxes does not exclude", kBalanced14,
     [](MainPage& p) { SetRow(p, 4, {}); }, false, kUndecided},
    {"include and exclude both hold: excluded", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 7, {104}); }, false, kReject},
    {"exclude row needs every box", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 5, {104, 4005}); }, false, kAccept},
    {"empty boxes between conditions are skipped", kBalanced14,
     [](MainPage& p) { SetRow(p, 1, {0, 104, 0, 160}); }, false, kAccept},
    {"one failing box stops the row", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {104, 109}); }, false, kUndecided},
    {"a later include row may accept", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {109}); SetRow(p, 3, {2}); }, false, kAccept},
    {"condition 2 with an HCP range: inside", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}, 14, 16); }, false, kAccept},
    {"condition 2 with an HCP range: outside", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}, 15, 17); }, false, kUndecided},
    {"special range is in tenths of spls", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); p.specialMin[0] = 9000; }, false, kUndecided},
    {"maximum -1 switches an include row off", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}, 0, -1); }, false, kUndecided},
    {"maximum -1 switches an exclude row off", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 4, {2}, 0, -1); }, false, kAccept},
    {"special maximum -1 switches a row off", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); p.specialMax[0] = -1; }, false, kUndecided},
    {"unknown number never includes", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {27}); }, false, kUndecided},
    {"unknown number never excludes", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 6, {4500}); }, false, kAccept},
    // Sixteen-box mode: rows 1+2 and 3+4 are groups judged by the first row's ranges.
    {"16: second row's boxes count under the first row's range", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {}, 10, 14); SetRow(p, 1, {2}, 20, 25); }, true, kAccept},
    {"normal mode: the same rows decide nothing", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {}, 10, 14); SetRow(p, 1, {2}, 20, 25); }, false, kUndecided},
    {"16: a failing box in the second row fails the group", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 1, {109}); }, true, kUndecided},
    {"normal mode: the first row alone accepts", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 1, {109}); }, false, kAccept},
    {"16: group of rows 3 and 4", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {}, 0, -1); SetRow(p, 2, {104}, 14, 14); SetRow(p, 3, {160}, 0, -1); }, true, kAccept},
    {"16: the first row's range leaves the group out", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {}, 0, 10); SetRow(p, 1, {2}); }, true, kUndecided},
    {"16: empty groups decide nothing", kBalanced14, [](MainPage&) {}, true, kUndecided},
    {"16: exclude rows still come first", kBalanced14,
     [](MainPage& p) { SetRow(p, 0, {2}); SetRow(p, 4, {104}); }, true, kReject},
};

// Each case starts from a fresh default page, so no setter leaks into the next case.
TEST(MatchMainPage, PrecedenceAndRows) {
  for (const PageCase& c : kPageCases) {
    MainPage p = Page();
    c.set(p);
    EXPECT_EQ(MatchMainPage(H(c.pbn), p, c.inclusive16), c.expected) << c.what;
  }
}

TEST(MatchSeat, SecondPageDecidesOnlyWhatTheMainPageLeaves) {
  const Hand voidHand = H(kVoid9);
  SecondPage noVoids = Second(kUseRanges);
  // noVoids caps the count of zero-length suits at 0, so only the void hand fails it; an accepting
  // include row overrides that cap, and an exclude row rejects even under kAcceptRest.
  noVoids.suitsOfLengthMax[0] = 0;
  EXPECT_EQ(MatchSeat(voidHand, Page(), noVoids, false), kReject);
  EXPECT_EQ(MatchSeat(H(kBalanced14), Page(), noVoids, false), kAccept);
  MainPage accepts = Page();
  SetRow(accepts, 0, {2});
  EXPECT_EQ(MatchSeat(voidHand, accepts, noVoids, false), kAccept);
  MainPage rejects = Page();
  SetRow(rejects, 4, {2});
  EXPECT_EQ(MatchSeat(voidHand, rejects, Second(kAcceptRest), false), kReject);
}

TEST(MatchSeat, EveryRangeOfTheSecondPage) {
  // This hand holds 14 HCP, 9 in spades, 3 in hearts, 2 in diamonds and none in clubs, with one
  // four-card and three three-card suits; each case moves one bound just past or onto these
  // values.
  const Hand h = H(kBalanced14);  // AKQ2.K32.Q32.432
  struct RangeCase {
    const char* what;
    void (*set)(SecondPage&);
    MatchResult expected;
  } cases[] = {
      {"hcp at the maximum", [](SecondPage& p) { p.hcpMax = 14; }, kAccept},
      {"hcp above the maximum", [](SecondPage& p) { p.hcpMax = 13; }, kReject},
      {"hcp below the minimum", [](SecondPage& p) { p.hcpMin = 15; }, kReject},
      {"spade length above", [](SecondPage& p) { p.suitLengthMax[0] = 3; }, kReject},
      {"club length below", [](SecondPage& p) { p.suitLengthMin[3] = 4; }, kReject},
      {"three suits of 3 within", [](SecondPage& p) { p.suitsOfLengthMin[3] = 3; p.suitsOfLengthMax[3] = 3; }, kAccept},
      {"too many three-card suits", [](SecondPage& p) { p.suitsOfLengthMax[3] = 2; }, kReject},
      {"too few four-card suits", [](SecondPage& p) { p.suitsOfLengthMin[4] = 2; }, kReject},
      {"spade hcp above", [](SecondPage& p) { p.suitHcpMax[0] = 8; }, kReject},
      {"diamond hcp below", [](SecondPage& p) { p.suitHcpMin[2] = 3; }, kReject},
      {"club hcp at the minimum", [](SecondPage& p) { p.suitHcpMax[3] = 0; }, kAccept},
  };
  // Each case edits a fresh kUseRanges page, so only one bound differs from the widest ranges.
  for (const RangeCase& c : cases) {
    SecondPage p = Second(kUseRanges);
    c.set(p);
    EXPECT_EQ(MatchSeat(h, Page(), p, false), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tosk

namespace tosk {
namespace {

// A plan decides every hand as the pages it was made from: random pages (boxes
// drawn from a pool that holds empty boxes, conditions often and seldom met and
// numbers that are never met; random ranges, modes and the sixteen-box mode)
// against random hands.
TEST(MatchPlan, DecidesAsThePages) {
  // Five of the seventeen entries are zero, so even a used row often has empty boxes.
  const int32_t pool[] = {0, 0, 0, 0, 0, 2, 8, 160, 4005, 4040, 8040, 5136, 1212, 230, 9999, 4111, -3};
  Rng rng(23);
  std::vector<Hand> hands;
  for (int i = 0; i < 200; ++i) {
    Deal deal;
    RandomDeal(deal, rng);
    // The evaluation method cycles 1 to 4 and suitMaskForm alternates 0 and 1 across deals, so the
    // plan meets hands evaluated each way; 200 deals give 800 hands.
    for (Hand& h : deal.seat) EvaluateHand(h, testing::Settings(1 + i % 4, i % 2));
    hands.insert(hands.end(), std::begin(deal.seat), std::end(deal.seat));
  }
  int accepted = 0, rejected = 0;
  for (int p = 0; p < 300; ++p) {
    MainPage main = DefaultMainPage();
    for (int row = 0; row < kMainRows; ++row) {
      // Each row is used with odds of one in three; an unused row keeps every box zero but still
      // gets random ranges.
      const bool used = rng.Below(3) == 0;
      for (int b = 0; b < kBoxesPerRow; ++b)
        main.Boxes(row)[b] = used ? pool[rng.Below(std::size(pool))] : 0;
      main.hcpMin[row] = int32_t(rng.Below(15));
      // One row in eight gets a maximum of -1, which switches it off; otherwise the maximum is 10
      // to 37.
      main.hcpMax[row] = rng.Below(8) == 0 ? -1 : int32_t(10 + rng.Below(28));
      main.specialMin[row] = int32_t(rng.Below(100));
      main.specialMax[row] = int32_t(100 + rng.Below(9900));
    }
    SecondPage second = DefaultSecondPage();
    // The mode is drawn from 0, 1 and 2.
    second.mode = int32_t(rng.Below(3));
    second.hcpMin = int32_t(rng.Below(12));
    const bool sixteen = rng.Below(2) == 1;
    // The plan is built once per page pair and then used for all 800 hands.
    const MatchPlan plan = MakeMatchPlan(main, second, sixteen);
    for (const Hand& h : hands) {
      const MatchResult expected = MatchSeat(h, main, second, sixteen);
      // ASSERT stops at the first disagreement, naming the page index and the hand's HCP.
      ASSERT_EQ(MatchSeat(h, plan), expected) << "page " << p << " hcp " << h.hcp;
      (expected == kAccept ? accepted : rejected) += 1;
    }
  }
  // Both outcomes come up often enough for the comparison to mean something.
  EXPECT_GT(accepted, 10000);
  // 300 page pairs against 800 hands give 240000 comparisons; any result other than kAccept counts
  // as rejected.
  EXPECT_GT(rejected, 10000);
}

}  // namespace
}  // namespace tosk
