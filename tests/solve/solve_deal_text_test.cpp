/*
 * Tests the deal text helpers. ParseDealTag reads a PBN Deal value into a SolveDeal and sorts
 * failures into missing hands or a bad deal. FormatDealTag writes the deal back in a fixed-size
 * canonical form. The double dummy helpers map the solver's trick groups to real seats and compare
 * them with stored text. The parsed firstSeat decides how hand order and group order relate to
 * compass seats.
 */
#include <gtest/gtest.h>

#include <string>

#include "solve/deal_text.h"

namespace tosk {
namespace {

// Each hand lists spades, hearts, diamonds and clubs between dots, and the hands run clockwise
// from the seat before the colon.
constexpr const char* kDeal =
    "N:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT";

struct DealCase {
  const char* value;
  DealTagStatus status;
};

TEST(SolveDealText, ReadsDealTagsOfOtherProgramsAndTellsMissingFromBad) {
  // Ranks within a suit may come in any order, the seat letter may be lowercase, and hands may be
  // split by several spaces or a tab, but rank letters must be uppercase. A dash, a short hand
  // list or an empty value counts as missing, not bad.
  const DealCase cases[] = {
      {kDeal, DealTagStatus::kOk},
      {"W:AQJ7652.K9.75.JT 83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98", DealTagStatus::kOk},
      {"n:83.J8764.KJ83.74   T.A53.Q94.KQ6532\tK94.QT2.AT62.A98 AQJ7652.K9.75.JT ", DealTagStatus::kOk},
      {"N:38.4678J.38JK.47 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kOk},
      {"N:..AKQJT98765432. - - -", DealTagStatus::kHandsMissing},
      {"N:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98", DealTagStatus::kHandsMissing},
      {"N:83.J8764.KJ83.74 - K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kHandsMissing},
      {"", DealTagStatus::kHandsMissing},
      {"N:", DealTagStatus::kHandsMissing},
      // 12 and 14 cards; a card twice (and one missing); a letter outside the ranks.
      {"N:83.J8764.KJ83.7 T.A53.Q94.KQ65324 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
      {"N:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.J9", DealTagStatus::kBadDeal},
      {"N:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JX", DealTagStatus::kBadDeal},
      {"N:83.J8764.kJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
      // Three or five suits; a fifth hand; no seat; a seat that is not one.
      {"N:83.J8764.KJ83 74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
      {"N:83.J8764.KJ83.74. T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
      {"N:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT ...", DealTagStatus::kBadDeal},
      {"83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
      {"X:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", DealTagStatus::kBadDeal},
  };
  for (const DealCase& c : cases) {
    SolveDeal deal;
    EXPECT_EQ(ParseDealTag(c.value, &deal), c.status) << c.value;
  }
}

TEST(SolveDealText, WritesTheCanonicalDealTextOfTheRecordLayouts) {
  SolveDeal deal;
  ASSERT_EQ(ParseDealTag("e:38.4678J.38JK.47  T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT", &deal),
            DealTagStatus::kOk);
  // E reads as seat 1.
  EXPECT_EQ(deal.firstSeat, 1);
  char text[kDealTagTextSize];
  FormatDealTag(deal, text);
  // The buffer is compared over all kDealTagTextSize bytes, so it holds exactly this text. Ranks
  // come out high to low and the seat letter in uppercase.
  EXPECT_EQ(std::string(text, kDealTagTextSize),
            "E:83.J8764.KJ83.74 T.A53.Q94.KQ6532 K94.QT2.AT62.A98 AQJ7652.K9.75.JT");
}

// The constructed deal of the fixtures listed from East: hand 1 East, 2 South,
// 3 West, 4 North; groups 0..3 are South, East, North, West.
TEST(SolveDealText, DoubleDummyTricksFollowsRealSeatsWhateverTheFirstSeat) {
  SolveDeal deal;
  ASSERT_EQ(ParseDealTag("E:.AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432 AKQJT98765432...", &deal),
            DealTagStatus::kOk);
  DdTrickTable t;
  // TrickFromDigit reads each character as one trick count, five per group, one for each
  // denomination.
  const char* groups[4] = {"DD0DC", "00D01", "0D0DB", "00D01"};  // as in the %%!R line
  for (int g = 0; g < 4; ++g)
    for (int d = 0; d < 5; ++d) t.tricks[g][d] = uint8_t(TrickFromDigit(groups[g][d]));
  EXPECT_EQ(GroupSeat(deal, 0), 2);  // South
  EXPECT_EQ(GroupSeat(deal, 1), 1);  // East
  char text[kDdTricksTextSize];
  FormatDoubleDummyTricks(deal, t, text);
  // The groups come out reordered as North, South, East, West, which is groups 2, 0, 1, 3, with
  // lowercase digits.
  EXPECT_EQ(std::string(text, kDdTricksTextSize), "0d0dbdd0dc00d0100d01");  // N, S, E, W
  // Agreement ignores case and surrounding blanks, but fails on a wrong digit, a short text or a
  // character that is not a digit.
  EXPECT_TRUE(DoubleDummyTricksAgree("0D0DBDD0DC00D0100D01", deal, t));
  EXPECT_TRUE(DoubleDummyTricksAgree(" 0d0dbdd0dc00d0100d01 ", deal, t));
  EXPECT_FALSE(DoubleDummyTricksAgree("0d0dbdd0dc00d0100d02", deal, t));
  EXPECT_FALSE(DoubleDummyTricksAgree("0d0dbdd0dc00d0100d0", deal, t));
  EXPECT_FALSE(DoubleDummyTricksAgree("0d0dbdd0dc00d0100d0z", deal, t));
}

}  // namespace
}  // namespace tosk
