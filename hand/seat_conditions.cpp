#include "hand/seat_conditions.h"

#include "hand/condition.h"

namespace tosk {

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
  int32_t any = 0;
  for (int i = 0; i < kBoxesPerRow; ++i) any |= boxes[i];
  return any == 0;
}

// Every non-empty box holds, tested left to right up to the first failure.
bool AllHold(const Hand& h, const int32_t* boxes) {
  for (int i = 0; i < kBoxesPerRow; ++i)
    if (boxes[i] != 0 && !TestCondition(h, boxes[i])) return false;
  return true;
}

// A row decides when its ranges hold the hand, it has a condition, and all hold.
bool RowHolds(const Hand& h, const MainPage& p, int row) {
  const int32_t* boxes = p.Boxes(row);
  return !RowEmpty(boxes) && RowCovers(h, p, row) && AllHold(h, boxes);
}

// Sixteen-box mode: rows r and r + 1 as one row under row r's ranges.
bool GroupHolds(const Hand& h, const MainPage& p, int row) {
  const int32_t* first = p.Boxes(row);
  const int32_t* second = p.Boxes(row + 1);
  return !(RowEmpty(first) && RowEmpty(second)) && RowCovers(h, p, row) && AllHold(h, first) &&
         AllHold(h, second);
}

}  // namespace

MatchResult MatchMainPage(const Hand& hand, const MainPage& main, bool inclusive16Mode) {
  // Must exclude has priority over must include.
  for (int row = 4; row < kMainRows; ++row)
    if (RowHolds(hand, main, row)) return kReject;
  if (inclusive16Mode) {
    if (GroupHolds(hand, main, 0) || GroupHolds(hand, main, 2)) return kAccept;
  } else {
    for (int row = 0; row < 4; ++row)
      if (RowHolds(hand, main, row)) return kAccept;
  }
  return kUndecided;
}

namespace {

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool RangesAccept(const Hand& h, const SecondPage& p) {
  if (!Within(h.hcp, p.hcpMin, p.hcpMax)) return false;
  for (int s = 0; s < kSuits; ++s)
    if (!Within(h.suitLength[s], p.suitLengthMin[s], p.suitLengthMax[s])) return false;
  for (int k = 0; k < 10; ++k)
    if (!Within(h.suitsOfLength[k], p.suitsOfLengthMin[k], p.suitsOfLengthMax[k])) return false;
  for (int s = 0; s < kSuits; ++s)
    if (!Within(h.suitHcp[s], p.suitHcpMin[s], p.suitHcpMax[s])) return false;
  return true;
}

}  // namespace

MatchResult MatchSeat(const Hand& hand, const MainPage& main, const SecondPage& second,
                      bool inclusive16Mode) {
  const MatchResult r = MatchMainPage(hand, main, inclusive16Mode);
  if (r != kUndecided) return r;
  switch (second.mode) {
    case kRejectRest: return kReject;
    case kUseRanges: return RangesAccept(hand, second) ? kAccept : kReject;
    default: return kAccept;
  }
}

}  // namespace tosk
