// The deal-diagram grid of a report: 48 deals drawn as text in 12 bands of four
// 26-column cells (168 rows of 104 characters).
#pragma once
#include <vector>

#include "report/deal_cards.h"
#include "run/report_buffer.h"

namespace tosk {

class DealGrid {
 public:
  static constexpr int kRows = 168;
  static constexpr int kColumns = 104;
  static constexpr int kBandRows = 14;
  static constexpr int kCellColumns = 26;
  static constexpr int kDeals = 48;

  DealGrid() { Clear(); }
  // Spaces, the dashed line closing each of the first 11 bands, the cell bars.
  void Clear();
  // Deal number k (1..48) into its cell; other numbers are ignored. Text that
  // would run past the right edge of the grid is cut off.
  void Draw(int k, const DealCards& deal);
  // deals[0], deals[1], ... as deals 1, 2, ... (the first kDeals of them).
  void DrawFirst(const std::vector<DealCards>& deals) {
    for (size_t k = 0; k < deals.size() && k < size_t(kDeals); ++k) Draw(int(k) + 1, deals[k]);
  }
  // KeepLinesTogether, the margin marker, then the rows with 8 blank lines after
  // the first half, so that each half fills a page.
  void WriteTo(ReportBuffer& report) const;

  const char* Row(int r) const { return cells_[r]; }

 private:
  void Put(int row, int column, char c);
  char cells_[kRows][kColumns];
};

}  // namespace tosk
