/*
 * Checks the hand record's basic operations: ResetHand's cleared metrics and its two sets of
 * short-suit values, AppendCards joining two card lists, MasksFromCards rebuilding suit masks from
 * the list, and the two-letter card text. Cards are Card{suit, rank}, with suit 0 spades and rank
 * 0 the ace, so a suit mask sets bit rank for each card held.
 */
#include <gtest/gtest.h>

#include "hand/card.h"
#include "hand/hand.h"
#include "hand_test_util.h"

namespace tosk {
namespace {

TEST(ResetHand, ClearsMetricsAndSetsShortValuesAndStrains) {
  Hand h = testing::Evaluated("AKQJ.876.5432.32");
  // Passing true gives short-suit values 5, 3, 1 and false gives 3, 2, 1; both leave fitStrain and
  // ddStrain at 4 on top of the zeroed metrics.
  ResetHand(h, true);
  EXPECT_EQ(h.cardCount, 0);
  EXPECT_EQ(h.hcp, 0);
  EXPECT_EQ(h.spls, 0);
  EXPECT_EQ(h.suitLength[0], 0);
  EXPECT_EQ(h.suitMask[0], 0);
  EXPECT_EQ(h.suitsOfLength[4], 0);
  EXPECT_EQ(h.shortSuitValues[0], 5);
  EXPECT_EQ(h.shortSuitValues[1], 3);
  EXPECT_EQ(h.shortSuitValues[2], 1);
  EXPECT_EQ(h.fitStrain, 4);
  EXPECT_EQ(h.ddStrain, 4);
  ResetHand(h, false);
  EXPECT_EQ(h.shortSuitValues[0], 3);
  EXPECT_EQ(h.shortSuitValues[1], 2);
  EXPECT_EQ(h.shortSuitValues[2], 1);
}

TEST(AppendCards, KeepsOrderAndNeverOverflowsTheRecord) {
  Hand a = *HandFromPbn("AK..Q.2");
  Hand b = *HandFromPbn("3.J..");
  Hand pair;
  ResetHand(pair, false);
  AppendCards(pair, a);
  AppendCards(pair, b);
  ASSERT_EQ(pair.cardCount, 6);
  // The cards of a come first in their parsed order (SA, SK, DQ, C2), then those of b, so index 3
  // is the club two and index 4 the spade three.
  EXPECT_EQ(pair.cards[0], (Card{0, 0}));
  EXPECT_EQ(pair.cards[3], (Card{3, 12}));
  EXPECT_EQ(pair.cards[4], (Card{0, 11}));
  Hand full;
  ResetHand(full, false);
  full.cardCount = 0;
  for (int i = 0; i < kDeckSize; ++i) AddCard(full, i / 13, i % 13);
  Hand twice = full;
  // Appending 52 more cards to a full record leaves the count at the deck size.
  AppendCards(twice, full);
  EXPECT_EQ(twice.cardCount, kDeckSize);
}

TEST(SuitMasks, FromCards) {
  Hand h;
  ResetHand(h, false);
  AddCard(h, 3, 12);
  AddCard(h, 0, 0);
  AddCard(h, 0, 4);
  AddCard(h, 2, 1);
  h.suitMask[1] = 0x1234;  // stale masks are cleared first
  MasksFromCards(h);
  // The spade ace (rank 0) and ten (rank 4) give bits 0 and 4, 0x11; the club two, rank 12, gives
  // 0x1000.
  EXPECT_EQ(h.suitMask[0], 0x11);
  EXPECT_EQ(h.suitMask[1], 0);
  EXPECT_EQ(h.suitMask[2], 0x2);
  EXPECT_EQ(h.suitMask[3], 0x1000);
}

TEST(CardText, RoundTripsAllCardsAndRejectsOthers) {
  for (int s = 0; s < kSuits; ++s)
    for (int r = 0; r < kRanks; ++r) {
      const std::string t = CardText(Card{s, r});
      EXPECT_EQ(ParseCard(t), (Card{s, r})) << t;
    }
  EXPECT_EQ(CardText(Card{0, 0}), "SA");
  EXPECT_EQ(CardText(Card{1, 4}), "HT");
  EXPECT_EQ(CardText(Card{3, 12}), "C2");
  for (const char* bad : {"", "S", "SAK", "sa", "Sa", "XA", "S1", "ST ", "10"})
    EXPECT_FALSE(ParseCard(bad).has_value()) << bad;
  EXPECT_EQ(RankFromLetter('A'), 0);
  EXPECT_EQ(RankFromLetter('1'), -1);
}

}  // namespace
}  // namespace tosk
