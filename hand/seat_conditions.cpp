/*
 * Decides whether one seat's hand is accepted, rejected or left undecided by its pages. Main-page
 * rows from 4 on exclude and rows 0..3 include, and exclusion is tried first. When no row decides,
 * the second page's mode accepts, rejects or applies its ranges. MakeMatchPlan gathers the rows in
 * use and their numbers once, and keeps pointers to both pages, so the pages must outlive the
 * plan. SeatShortcutOf derives an HCP filter for a seat whose second page rejects the rest.
 */
#include "hand/seat_conditions.h"

#include "hand/condition.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tosk {

// Each row's ranges start wide open (HCP 0..37, special 0..9999), so only the boxes decide.
MainPage DefaultMainPage() {
  MainPage p{};
  for (int row = 0; row < kMainRows; ++row) {
    p.hcpMin[row] = 0;
    p.hcpMax[row] = 37;
    p.specialMin[row] = 0;
    p.specialMax[row] = 9999;
  }
  return p;
}

// Second-page ranges start wide open and the mode accepts the rest.
SecondPage DefaultSecondPage() {
  SecondPage p{};
  for (int s = 0; s < kSuits; ++s) {
    p.suitHcpMin[s] = 0;
    p.suitHcpMax[s] = 10;
    p.suitLengthMin[s] = 0;
    p.suitLengthMax[s] = 13;
  }
  p.hcpMin = 0;
  p.hcpMax = 37;
  for (int k = 0; k < 10; ++k) {
    p.suitsOfLengthMin[k] = 0;
    p.suitsOfLengthMax[k] = 4;
  }
  p.mode = kAcceptRest;
  return p;
}

SpecificCards DefaultSpecificCards() {
  SpecificCards c{};
  c.doNotSelect = 1;
  return c;
}

SeatConditions DefaultSeatConditions() {
  return SeatConditions{DefaultMainPage(), DefaultSecondPage(), DefaultSpecificCards()};
}

namespace {

bool RowCovers(const Hand& h, const MainPage& p, int row) {
  return h.hcp >= p.hcpMin[row] && h.hcp <= p.hcpMax[row] && h.spls >= p.specialMin[row] &&
         h.spls <= p.specialMax[row];
}

// Most rows of a page hold no condition; this is the cheap test that skips them.
bool RowEmpty(const int32_t* boxes) {
  static_assert(kBoxesPerRow == 8);
#if defined(__SSE2__)
  // The two halves are ORed lane by lane; a lane is zero only when both of its boxes are. The byte
  // mask is 0xFFFF only when all four lanes compare equal to zero.
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(boxes));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(boxes + 4));
  const __m128i any = _mm_or_si128(low, high);
  return _mm_movemask_epi8(_mm_cmpeq_epi32(any, _mm_setzero_si128())) == 0xFFFF;
#else
  int32_t any = 0;
  for (int i = 0; i < kBoxesPerRow; ++i) any |= boxes[i];
  return any == 0;
#endif
}

// Every non-empty box holds, tested left to right up to the first failure.
bool AllHold(const Hand& h, const int32_t* boxes) {
  // A zero box holds no condition and is skipped.
  for (int i = 0; i < kBoxesPerRow; ++i)
    if (boxes[i] != 0 && !TestCondition(h, boxes[i])) return false;
  return true;
}

// A row decides when its ranges hold the hand, it has a condition, and all hold.
bool RowHolds(const Hand& h, const MainPage& p, int row) {
  const int32_t* boxes = p.Boxes(row);
  // The emptiness test comes first, so a row without conditions never decides, however well its
  // ranges fit the hand.
  return !RowEmpty(boxes) && RowCovers(h, p, row) && AllHold(h, boxes);
}

// Sixteen-box mode: rows r and r + 1 as one row under row r's ranges.
bool GroupHolds(const Hand& h, const MainPage& p, int row) {
  const int32_t* first = p.Boxes(row);
  const int32_t* second = p.Boxes(row + 1);
  // The pair is empty only when both rows are. Only the first row's HCP and special ranges apply
  // to the pair.
  return !(RowEmpty(first) && RowEmpty(second)) && RowCovers(h, p, row) && AllHold(h, first) &&
         AllHold(h, second);
}

}  // namespace

MatchResult MatchMainPage(const Hand& hand, const MainPage& main, bool inclusive16Mode) {
  // Must exclude has priority over must include.
  for (int row = 4; row < kMainRows; ++row)
    if (RowHolds(hand, main, row)) return kReject;
  if (inclusive16Mode) {
    // In sixteen-box mode the include rows pair up as (0,1) and (2,3).
    if (GroupHolds(hand, main, 0) || GroupHolds(hand, main, 2)) return kAccept;
  } else {
    for (int row = 0; row < 4; ++row)
      if (RowHolds(hand, main, row)) return kAccept;
  }
  return kUndecided;
}

namespace {

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// lo[i] <= v[i] <= hi[i] for i = 0..3.
bool Within4(const int32_t* v, const int32_t* lo, const int32_t* hi) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi));
  // The signed compares set a lane to all ones when the value lies outside its range. A zero byte
  // mask therefore means every value lies within its range.
  const __m128i outside = _mm_or_si128(_mm_cmplt_epi32(x, low), _mm_cmpgt_epi32(x, high));
  return _mm_movemask_epi8(outside) == 0;
#else
  bool ok = true;
  for (int i = 0; i < 4; ++i) ok &= v[i] >= lo[i] && v[i] <= hi[i];
  return ok;
#endif
}

bool RangesAccept(const Hand& h, const SecondPage& p) {
  const int32_t* count = h.suitsOfLength;
  // suitsOfLength has 14 counts, and the page bounds only the first ten. Counts 0..7 are checked
  // four at a time, then 8 and 9 one by one.
  return Within(h.hcp, p.hcpMin, p.hcpMax) &&
         Within4(h.suitLength, p.suitLengthMin, p.suitLengthMax) &&
         Within4(count, p.suitsOfLengthMin, p.suitsOfLengthMax) &&
         Within4(count + 4, p.suitsOfLengthMin + 4, p.suitsOfLengthMax + 4) &&
         Within(count[8], p.suitsOfLengthMin[8], p.suitsOfLengthMax[8]) &&
         Within(count[9], p.suitsOfLengthMin[9], p.suitsOfLengthMax[9]) &&
         Within4(h.suitHcp, p.suitHcpMin, p.suitHcpMax);
}

MatchResult SecondPageDecides(const Hand& hand, const SecondPage& second) {
  switch (second.mode) {
    case kRejectRest: return kReject;
    case kUseRanges: return RangesAccept(hand, second) ? kAccept : kReject;
    // kAcceptRest, and any other mode value, accepts.
    default: return kAccept;
  }
}

}  // namespace

MatchResult MatchSeat(const Hand& hand, const MainPage& main, const SecondPage& second,
                      bool inclusive16Mode) {
  const MatchResult r = MatchMainPage(hand, main, inclusive16Mode);
  return r != kUndecided ? r : SecondPageDecides(hand, second);
}

namespace {

// The numbers of the boxes that hold one, rows in order, less those that hold for
// every hand. inUse: some box holds a number.
MatchPlan::Row PlanRow(const MainPage& main, int rangeRow, int rows, bool& inUse) {
  MatchPlan::Row r{};
  r.rangeRow = int8_t(rangeRow);
  inUse = false;
  for (int row = rangeRow; row < rangeRow + rows; ++row)
    for (int i = 0; i < kBoxesPerRow; ++i) {
      const ConditionNumber n = main.Boxes(row)[i];
      if (n == 0) continue;
      inUse = true;
      // A number that holds for every hand is dropped from the test list. inUse is still set, so a
      // row with only such numbers stays in the plan and decides on its ranges alone, as RowHolds
      // would.
      if (!HoldsForEveryHand(n)) r.numbers[r.count++] = n;
    }
  return r;
}

bool PlanRowHolds(const Hand& h, const MainPage& p, const MatchPlan::Row& r) {
  // The ranges are tested before any condition.
  if (!RowCovers(h, p, r.rangeRow)) return false;
  for (int i = 0; i < r.count; ++i)
    if (!TestCondition(h, r.numbers[i])) return false;
  return true;
}

}  // namespace

MatchPlan MakeMatchPlan(const MainPage& main, const SecondPage& second, bool inclusive16Mode) {
  MatchPlan plan;
  plan.main = &main;
  plan.second = &second;
  for (int row = 4; row < kMainRows; ++row) {
    bool inUse = false;
    const MatchPlan::Row r = PlanRow(main, row, 1, inUse);
    if (inUse) plan.exclude[plan.excludeCount++] = r;
  }
  // In sixteen-box mode each plan row spans two page rows and takes the ranges of the first.
  const int step = inclusive16Mode ? 2 : 1;
  for (int row = 0; row < 4; row += step) {
    bool inUse = false;
    const MatchPlan::Row r = PlanRow(main, row, step, inUse);
    if (inUse) plan.include[plan.includeCount++] = r;
  }
  // The rows' ranges read HCP and special points; the second page's ranges read
  // the counts of suits of each length, which are not counted fields.
  plan.readsOnlyCounted = second.mode != kUseRanges;
  auto check = [&plan](const MatchPlan::Row& row) {
    // The flag stays true only if every number kept in the plan reads counted fields. Dropped
    // numbers are not checked.
    for (int i = 0; i < row.count; ++i) plan.readsOnlyCounted = plan.readsOnlyCounted && ReadsOnlyCountedFields(row.numbers[i]);
  };
  for (int i = 0; i < plan.excludeCount; ++i) check(plan.exclude[i]);
  for (int i = 0; i < plan.includeCount; ++i) check(plan.include[i]);
  return plan;
}

MatchResult MatchSeat(const Hand& hand, const MatchPlan& plan) {
  // Must exclude has priority over must include.
  for (int i = 0; i < plan.excludeCount; ++i)
    if (PlanRowHolds(hand, *plan.main, plan.exclude[i])) return kReject;
  for (int i = 0; i < plan.includeCount; ++i)
    if (PlanRowHolds(hand, *plan.main, plan.include[i])) return kAccept;
  return SecondPageDecides(hand, *plan.second);
}

// True only when every box is empty and the second page accepts the rest.
bool AcceptsEveryHand(const SeatConditions& c) {
  for (int row = 0; row < kMainRows; ++row)
    for (int box = 0; box < kBoxesPerRow; ++box)
      if (c.main.Boxes(row)[box] != 0) return false;
  return c.second.mode == kAcceptRest;
}

SeatShortcut SeatShortcutOf(const SeatConditions& c, bool inclusive16Mode, const EvalSettings& eval) {
  SeatShortcut out;
  out.acceptsAll = AcceptsEveryHand(c);
  // Only when the second page rejects the rest can a hand be accepted solely through an include
  // row. An HCP value outside every used include row's range is then surely rejected.
  if (c.second.mode != kRejectRest) return out;
  out.hcpFilter = true;
  bool excludes = false;
  for (int row = 4; row < kMainRows; ++row) excludes = excludes || !RowEmpty(c.main.Boxes(row));
  // HCP can decide alone only when no exclusion row holds a condition.
  out.hcpDecides = !excludes;
  const SplsBounds spls = HandSplsBounds(eval);
  // Rows (or, in the sixteen-box mode, groups of two rows judged by the first
  // row's ranges) that can include a hand at all.
  const int step = inclusive16Mode ? 2 : 1;
  for (int row = 0; row < 4; row += step) {
    bool holds = false, testsOnlyRanges = true;
    for (int r = row; r < row + step; ++r)
      for (int i = 0; i < kBoxesPerRow; ++i) {
        const ConditionNumber n = c.main.includeBoxes[r][i];
        holds = holds || n != 0;
        testsOnlyRanges = testsOnlyRanges && (n == 0 || HoldsForEveryHand(n));
      }
    if (!holds) continue;
    // A row with hcpMin 12 and hcpMax 14 sets bits 12, 13 and 14; values past 37 add no bits.
    for (int h = 0; h <= 37; ++h)
      if (h >= c.main.hcpMin[row] && h <= c.main.hcpMax[row]) out.hcpAllowed |= uint64_t(1) << h;
    // HCP still decides alone only if every used include row tests nothing beyond conditions that
    // hold for every hand. Its special range must also contain the whole span from spls.lo to
    // spls.hi.
    out.hcpDecides = out.hcpDecides && testsOnlyRanges && c.main.specialMin[row] <= spls.lo &&
                     c.main.specialMax[row] >= spls.hi;
  }
  return out;
}

}  // namespace tosk
