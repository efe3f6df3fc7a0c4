/*
 * Draws up to 48 deals as text in a fixed character grid and copies it into a report. Clear lays
 * down spaces, the band-closing dashes and the cell bars. Draw writes a deal's number and four
 * hands into the cell chosen by its number, through Put, which ignores positions outside the grid.
 * WriteTo then copies the rows out.
 */
#include "report/deal_grid.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tosk {

void DealGrid::Clear() {
  std::memset(cells_, ' ', sizeof cells_);
  // Row 13 of each 14-row band is the dash line; only bands 0..10 get one, so the last band has
  // none.
  for (int band = 0; band < 11; ++band) std::memset(cells_[band * kBandRows + 13], '-', kColumns);
  for (int r = 0; r < kRows; ++r) {
    // Bars at columns 24, 50 and 76 separate the four 26-column cells.
    cells_[r][24] = '|';
    cells_[r][50] = '|';
    cells_[r][76] = '|';
  }
}

void DealGrid::Put(int row, int column, char c) {
  if (row >= 0 && row < kRows && column >= 0 && column < kColumns) cells_[row][column] = c;
}

void DealGrid::Draw(int k, const DealCards& deal) {
  if (k < 1 || k > kDeals) return;
  // Four cells per band: deal 6 has top (5 / 4) * 14 = 14 and left (5 % 4) * 26 = 26, the second
  // cell of the second band.
  const int top = (k - 1) / 4 * kBandRows;
  const int left = (k - 1) % 4 * kCellColumns;
  char number[8];
  std::snprintf(number, sizeof number, "%2d", k);
  Put(top, left, number[0]);
  Put(top, left + 1, number[1]);
  // Row and column of each seat's first suit inside the cell, by Seat (N S E W).
  static const int kAt[kSeats][2] = {{0, 6}, {8, 6}, {4, 12}, {4, 0}};
  for (int seat = 0; seat < kSeats; ++seat) {
    const uint16_t* hand = deal.SeatHand(Seat(seat));
    for (int s = 0; s < kSuits; ++s) {
      const int row = top + kAt[seat][0] + s;
      int column = left + kAt[seat][1];
      char letters[kRanks];
      const int n = SuitLetters(hand[s], letters);
      Put(row, column++, kSuitLetters[s]);
      Put(row, column++, '-');
      // Letters run rightwards after the suit letter and dash; Put drops any that fall outside the
      // grid.
      for (int i = 0; i < n; ++i) Put(row, column++, letters[i]);
    }
  }
}

void DealGrid::WriteTo(ReportBuffer& report) const {
  report.KeepLinesTogether(kRows);
  report.currentLine.assign(1, '\x01');
  report.AddLine();
  for (int r = 0; r < kRows; ++r) {
    // Eight extra AddLine calls come before row 84, where the second half starts.
    if (r == kRows / 2)
      for (int i = 0; i < 8; ++i) report.AddLine();
    report.currentLine.assign(cells_[r], kColumns);
    report.AddLine();
  }
}

}  // namespace tosk
