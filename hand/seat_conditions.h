// The per-seat condition records (main page, second page, 13 specific cards)
// and the matcher. The records keep the word layout of the settings pages so
// that the document file can store them as plain integer sequences.
#pragma once
#include <cstdint>

#include "hand/evaluate.h"
#include "hand/hand.h"

namespace tosk {

constexpr int kMainRows = 8;     // rows 0..3 "must include", 4..7 "must exclude"
constexpr int kBoxesPerRow = 8;

// 100 words.
struct MainPage {
  int32_t unused0;
  int32_t hcpMax[kMainRows];      // -1..37; -1 switches a row off
  int32_t specialMax[kMainRows];  // -1..9999, tenths
  int32_t hcpMin[kMainRows];      // 0..37
  int32_t specialMin[kMainRows];  // 0..9999, tenths
  int32_t excludeBoxes[4][kBoxesPerRow];  // rows 5..8
  int32_t includeBoxes[4][kBoxesPerRow];  // rows 1..4
  int32_t shortSuits531;          // word 97: 1 selects short-suit values 5,3,1
  int32_t shortSuitsAuto;         // word 98: the page's "auto" short-suit box; not evaluated
  int32_t spare;

  // Row 0..7 in page order (include rows first).
  const int32_t* Boxes(int row) const { return row < 4 ? includeBoxes[row] : excludeBoxes[row - 4]; }
  int32_t* Boxes(int row) { return row < 4 ? includeBoxes[row] : excludeBoxes[row - 4]; }
};
static_assert(sizeof(MainPage) == 100 * 4);

enum SecondPageMode : int32_t { kAcceptRest = 0, kRejectRest = 1, kUseRanges = 2 };

// 42 words.
struct SecondPage {
  int32_t unused0;
  int32_t suitHcpMax[kSuits];
  int32_t hcpMax;
  int32_t suitHcpMin[kSuits];
  int32_t hcpMin;
  int32_t suitsOfLengthMax[10];
  int32_t suitLengthMax[kSuits];
  int32_t unused25;
  int32_t suitsOfLengthMin[10];
  int32_t suitLengthMin[kSuits];
  int32_t unused40;
  int32_t mode;  // SecondPageMode
};
static_assert(sizeof(SecondPage) == 42 * 4);

// 54 words: 52 flags indexed CardIndex(suit, rank), "Do not select any cards", spare.
struct SpecificCards {
  int32_t flag[kDeckSize];
  int32_t doNotSelect;
  int32_t spare;

  bool InUse() const { return doNotSelect == 0; }
};
static_assert(sizeof(SpecificCards) == 54 * 4);

struct SeatConditions {
  MainPage main;
  SecondPage second;
  SpecificCards specific;  // unused for the North-South partnership
};

// Records of a fresh document: no conditions, rows 0..37 HCP and 0..9999 special,
// second page "accept" with the widest ranges, no specific cards.
MainPage DefaultMainPage();
SecondPage DefaultSecondPage();
SpecificCards DefaultSpecificCards();
SeatConditions DefaultSeatConditions();

enum MatchResult : int { kAccept = 0, kReject = 1, kUndecided = 2 };

MatchResult MatchMainPage(const Hand& hand, const MainPage& main, bool inclusive16Mode);
// kAccept (0) or kReject (1).
MatchResult MatchSeat(const Hand& hand, const MainPage& main, const SecondPage& second,
                      bool inclusive16Mode);

// A seat's pages made ready for matching many hands: the rows that hold a
// condition and, for each, its condition numbers without the empty boxes and
// without those that hold for every hand (a sixteen-box group's two rows as one
// list; a row left with no number is decided by its ranges). MatchSeat on a plan
// decides as MatchSeat on the pages it was made from; the plan points into them.
struct MatchPlan {
  struct Row {
    int8_t rangeRow;  // whose HCP and special ranges apply
    int8_t count;
    int32_t numbers[2 * kBoxesPerRow];
  };
  Row exclude[4];
  Row include[4];
  int8_t excludeCount = 0;
  int8_t includeCount = 0;
  // Every test of the plan reads only the counted fields of a hand
  // (ReadsOnlyCountedFields), so a hand evaluated with EvaluateCounted will do.
  bool readsOnlyCounted = true;
  const MainPage* main = nullptr;
  const SecondPage* second = nullptr;
};

MatchPlan MakeMatchPlan(const MainPage& main, const SecondPage& second, bool inclusive16Mode);
MatchResult MatchSeat(const Hand& hand, const MatchPlan& plan);

// No box of the main page holds a condition, which leaves every hand undecided,
// and the second page accepts the rest: every hand is accepted.
bool AcceptsEveryHand(const SeatConditions& conditions);

// What matching needs to know about one seat's pages before any hand is dealt.
struct SeatShortcut {
  // No condition box set and the second page takes all remaining hands: every hand
  // is accepted, so matching is skipped.
  bool acceptsAll = false;
  // The second page rejects the remaining hands: only a hand whose HCP lies in the
  // range of an include row (or group) holding a condition can be accepted, so a
  // hand outside every such range is rejected before it is evaluated.
  bool hcpFilter = false;
  uint64_t hcpAllowed = 0;  // bit h: HCP h can be accepted
  // The HCP filter decides alone: no row excludes, the include rows test nothing
  // but their ranges (their conditions hold for every hand, as "use HCP only"
  // does) and their special ranges hold the spls of every hand. A hand that
  // passes the filter is accepted without being matched.
  bool hcpDecides = false;

  // Whether a hand the HCP filter lets through still goes to the matcher.
  bool Matches() const { return !acceptsAll && !hcpDecides; }
};

// eval: the settings the seat's hands are evaluated with (their spls).
SeatShortcut SeatShortcutOf(const SeatConditions& conditions, bool inclusive16Mode, const EvalSettings& eval);

}  // namespace tosk
