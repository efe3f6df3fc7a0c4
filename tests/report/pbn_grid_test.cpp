/*
 * Checks the PBN record of a deal and the grid of small deal diagrams for 48 boards. Hands are
 * given as dotted strings that become four suit masks a seat. PbnRecord renders those masks as
 * tags ending in CRLF. DealGrid draws each board into its own cell of a 104-column page image, and
 * WriteTo copies that image into a ReportBuffer after a page break.
 */
#include <gtest/gtest.h>

#include "report/deal_grid.h"
#include "report/pbn_writer.h"
#include "tests/stats/stats_test_util.h"

namespace tosk {
namespace {

// "AKQ.T..32" as suit masks.
void Masks(const std::string& text, uint16_t mask[4]) {
  // A dot moves on to the next suit, so suits are numbered in text order, and each letter sets the
  // bit of its rank in the current suit's mask.
  int suit = 0;
  for (int s = 0; s < 4; ++s) mask[s] = 0;
  for (char c : text) {
    if (c == '.')
      ++suit;
    else
      mask[suit] |= uint16_t(1u << RankFromLetter(c));
  }
}

// The constructed deal of the shared fixtures: North all spades, East all hearts.
DealCards KnownDeal() {
  DealCards d;
  Masks("AKQJT98765432...", d.mask[kNorth]);
  Masks("..AKQJT98.AKQJT9", d.mask[kSouth]);
  Masks(".AKQJT98765432..", d.mask[kEast]);
  Masks("..765432.8765432", d.mask[kWest]);
  return d;
}

TEST(PbnWriter, RecordOfTheConstructedDeal) {
  // The Deal tag lists the seats as N, E, S, W, so East's hand comes second even though KnownDeal
  // builds it after South's.
  const std::string expected =
      "[Event \"Zorvan Bridge simulation system\"]\r\n"
      "[Site \"Zorvan statistical analysis\"]\r\n"
      "[Date \"2002.01.26\"]\r\n"
      "[Board \"10\"]\r\n"
      "[West \"Zorvan\"]\r\n"
      "[North \"Quenna\"]\r\n"
      "[East \"Tavio\"]\r\n"
      "[South \"Losinda\"]\r\n"
      "[Dealer \"N\"]\r\n"
      "[Vulnerable \"None\"]\r\n"
      "[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432\"]\r\n"
      "[Scoring \"IMP\"]\r\n"
      "[Declarer \"\"]\r\n"
      "[Contract \"\"]\r\n"
      "[Result \"\"]\r\n"
      "\r\n";
  EXPECT_EQ(PbnRecord(10, KnownDeal(), kStatsPbnDate), expected);
}

TEST(PbnWriter, HandsAreWrittenSortedWhateverTheirCardOrder) {
  Hand hands[4];
  // North's suits are given out of rank order, and the three empty seats print as bare dots.
  const char* text[4] = {"2A5K.3JQ.98T.4267", "", "", ""};
  for (int seat = 0; seat < 4; ++seat) {
    ResetHand(hands[seat], false);
    int suit = 0;
    for (const char* p = text[seat]; *p; ++p) {
      if (*p == '.')
        ++suit;
      else
        AddCard(hands[seat], suit, RankFromLetter(*p));
    }
  }
  const Hand* ptrs[4] = {&hands[0], &hands[1], &hands[2], &hands[3]};
  const std::string record = PbnRecord(3, DealCardsOf(ptrs), kDdPbnDate);
  EXPECT_TRUE(testing::Contains(record, "[Deal \"N:AK52.QJ3.T98.7642 ... ... ...\"]\r\n"));
  EXPECT_TRUE(testing::Contains(record, "[Date \"2002.02.20\"]\r\n"));
  EXPECT_EQ(hands[0].cards[0].rank, RankFromLetter('2'));  // the hand itself is unchanged
}

TEST(PbnWriter, FileCannotBeCreated) {
  testing::TempDir dir;
  PbnWriter w;
  // Open fails because the directory is missing, and WriteDeal on the writer that never opened
  // fails as well.
  EXPECT_FALSE(w.Open(dir.Path("missing/x.PBN")));
  EXPECT_FALSE(w.WriteDeal(1, KnownDeal(), kStatsPbnDate));
}

std::string Row(const DealGrid& g, int r) { return std::string(g.Row(r), DealGrid::kColumns); }

TEST(DealGrid, EmptyGridHasBarsAndBandLines) {
  DealGrid g;
  std::string blank(104, ' ');
  blank[24] = blank[50] = blank[76] = '|';
  std::string dashes(104, '-');
  dashes[24] = dashes[50] = dashes[76] = '|';
  for (int r = 0; r < DealGrid::kRows; ++r) {
    // Each 14-row band ends in a dash line, except the bands from 11 on.
    const bool bandLine = r % 14 == 13 && r / 14 < 11;
    EXPECT_EQ(Row(g, r), bandLine ? dashes : blank) << r;
  }
}

TEST(DealGrid, DealsFillTheirCellsAndLongSuitsAreCutAtTheEdge) {
  DealGrid g;
  const DealCards deal = KnownDeal();
  // Board b goes to band (b-1)/4 and cell (b-1)%4: board 4 is band 0, cell 3, starting at column
  // 78, and board 48 is band 11, cell 3.
  g.Draw(1, deal);
  g.Draw(4, deal);
  DealGrid untouched;
  // Boards 49 and 0 fall outside the 48 cells, and the rows checked below show no trace of either.
  g.Draw(49, deal);
  g.Draw(0, deal);

  // Cell 0: North at row 0 column 6, East's 13 hearts run over the bar into cell 1.
  std::string row0(104, ' ');
  row0.replace(0, 2, " 1");
  // Within a cell, North starts at column 6 of row 0 beside the board number, West at column 0 and
  // East at column 12 from row 4, and South at column 6 from row 8, one row a suit.
  row0.replace(6, 15, "S-AKQJT98765432");
  row0[24] = row0[50] = row0[76] = '|';
  row0.replace(78, 2, " 4");
  row0.replace(84, 15, "S-AKQJT98765432");
  EXPECT_EQ(Row(g, 0), row0);

  std::string row5(104, ' ');
  row5.replace(0, 2, "H-");
  row5.replace(12, 15, "H-AKQJT98765432");
  // East's hearts in cell 0 run past column 24 and overwrite the bar there, so row 5 has bars only
  // at 50 and 76.
  row5[50] = row5[76] = '|';
  row5.replace(78, 2, "H-");
  row5.replace(90, 14, "H-AKQJT9876543");  // the two does not fit
  EXPECT_EQ(Row(g, 5), row5);
  EXPECT_EQ(Row(g, 6).substr(0, 15), "D-765432    D- ");  // nothing spilled into the next row

  EXPECT_EQ(Row(g, 10).substr(0, 20), "      D-AKQJT98     ");
  EXPECT_EQ(Row(g, 11).substr(0, 20), "      C-AKQJT9      ");
  EXPECT_EQ(Row(g, 13), Row(untouched, 13));
  for (int r = 14; r < DealGrid::kRows; ++r) EXPECT_EQ(Row(g, r), Row(untouched, r)) << r;
}

TEST(DealGrid, WrittenAfterAPageBreakWithTheMarker) {
  DealGrid g;
  g.Draw(48, KnownDeal());
  ReportBuffer r;
  for (int i = 0; i < 100; ++i) r.Line("x");
  g.WriteTo(r);
  // 86 lines to the page end, the marker, 84 rows, 8 blank lines, 84 rows.
  ASSERT_EQ(r.count(), 186 + 1 + 84 + 8 + 84);
  EXPECT_EQ(r.line(185), "");
  // The marker, 84 rows and 8 blank lines make 93 lines, one full page, so the rows from 84 on
  // start a fresh page.
  EXPECT_EQ(r.line(186), "\x01");
  EXPECT_EQ(r.line(187), Row(g, 0));
  EXPECT_EQ(r.line(270), Row(g, 83));
  for (int i = 271; i < 279; ++i) EXPECT_EQ(r.line(i), "");
  EXPECT_EQ(r.line(279), Row(g, 84));
  EXPECT_EQ(r.line(279 + 70), Row(g, 154));
  EXPECT_EQ(r.line(279 + 70).substr(78, 2), "48");
}

}  // namespace
}  // namespace tosk
