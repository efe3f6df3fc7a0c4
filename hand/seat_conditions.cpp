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

// Tests the boxes left to right, skipping empty ones, up to the first failure.
// Returns -1 when no box holds a condition, else 1 when all held, 0 otherwise.
int TestBoxes(const Hand& h, const int32_t* boxes, int count) {
  int tested = 0;
  for (int i = 0; i < count; ++i) {
    if (boxes[i] == 0) continue;
    if (!TestCondition(h, boxes[i])) return 0;
    ++tested;
  }
  return tested ? 1 : -1;
}

bool IncludedByGroup(const Hand& h, const MainPage& p, int firstRow) {
  if (!RowCovers(h, p, firstRow)) return false;
  const int first = TestBoxes(h, p.includeBoxes[firstRow], kBoxesPerRow);
  if (first == 0) return false;
  const int second = TestBoxes(h, p.includeBoxes[firstRow + 1], kBoxesPerRow);
  return second == 1 || (second == -1 && first == 1);
}

}  // namespace

MatchResult MatchMainPage(const Hand& hand, const MainPage& main, bool inclusive16Mode) {
  for (int row = 4; row < kMainRows; ++row)
    if (RowCovers(hand, main, row) && TestBoxes(hand, main.Boxes(row), kBoxesPerRow) == 1)
      return kReject;
  if (inclusive16Mode) {
    if (IncludedByGroup(hand, main, 0) || IncludedByGroup(hand, main, 2)) return kAccept;
  } else {
    for (int row = 0; row < 4; ++row)
      if (RowCovers(hand, main, row) && TestBoxes(hand, main.Boxes(row), kBoxesPerRow) == 1)
        return kAccept;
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
