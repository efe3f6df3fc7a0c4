/*
 * Checks PBN hand text both ways: HandFromPbn builds the card list, the masks and the fresh-record
 * defaults, and rejects text that is not four dot-separated suits of distinct upper-case ranks;
 * HandToPbn writes ranks high to low from either the card list or the masks alone, and returns the
 * text length when given a buffer.
 */
#include <gtest/gtest.h>

#include "hand/pbn_text.h"

namespace tosk {
namespace {

TEST(PbnText, ParsesIntoListAndMasks) {
  std::optional<Hand> h = HandFromPbn("AK5.QJ3.T98.7642");
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->cardCount, 13);
  // Ranks count from the ace at 0, so the spade five is rank 9 and the club seven, six, four and
  // two are ranks 7, 8, 10 and 12.
  EXPECT_EQ(h->suitMask[0], 0x1 | 0x2 | 1 << 9);
  EXPECT_EQ(h->suitMask[3], 1 << 7 | 1 << 8 | 1 << 10 | 1 << 12);
  EXPECT_EQ(h->cards[0], (Card{0, 0}));
  EXPECT_EQ(h->cards[12], (Card{3, 12}));
  EXPECT_EQ(h->shortSuitValues[0], 3);
  EXPECT_EQ(h->fitStrain, 4);
  EXPECT_EQ(HandToPbn(*h), "AK5.QJ3.T98.7642");
}

TEST(PbnText, WritesSortedFromEitherRepresentation) {
  Hand cards;
  ResetHand(cards, false);
  AddCard(cards, 3, 12);
  AddCard(cards, 0, 5);
  AddCard(cards, 0, 0);
  // The cards were added as C2, S9, SA, yet the text comes out ordered by suit and rank.
  EXPECT_EQ(HandToPbn(cards), "A9...2");
  Hand masks;
  ResetHand(masks, false);
  masks.suitMask[1] = 0x1FFF;
  char text[kMaxPbnHandText];
  EXPECT_EQ(HandToPbn(masks, text), 16);
  EXPECT_STREQ(text, ".AKQJT98765432..");
  Hand empty;
  ResetHand(empty, false);
  EXPECT_EQ(HandToPbn(empty), "...");
}

TEST(PbnText, WholeDeckFitsTheBuffer) {
  Hand deck;
  ResetHand(deck, false);
  for (int s = 0; s < kSuits; ++s) deck.suitMask[s] = 0x1FFF;
  char text[kMaxPbnHandText];
  // 52 ranks and three dots make 55 characters, the longest hand text there is.
  EXPECT_EQ(HandToPbn(deck, text), 55);
}

TEST(PbnText, RejectsMalformedText) {
  for (const char* bad : {"AK5.QJ3.T98", "AK5.QJ3.T98.764.2", "AK5.QJ3.T98.76X2", "AA5.QJ3.T98.7642",
                          "ak5.qj3.t98.7642", "AK5 QJ3 T98 7642", "AK5.QJ3.T98.7642 "})
    EXPECT_FALSE(HandFromPbn(bad).has_value()) << bad;
  EXPECT_TRUE(HandFromPbn("...").has_value());
  EXPECT_TRUE(HandFromPbn("AKQJT98765432...").has_value());
}

}  // namespace
}  // namespace tosk
