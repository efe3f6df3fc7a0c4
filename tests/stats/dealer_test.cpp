/*
 * Checks the stats dealer. Deck and hand helpers are checked first, then PrepareRun, which turns
 * each seat's specific cards into preset hands and a reduced deck. Next comes
 * Dealer::DealIteration, which deals whole deals around those presets. Last, SeatShortcutOf is
 * compared with MatchSeat over random hands. PrepareRun fills DealerPresets from the settings
 * before a Dealer is built from both.
 */
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <iterator>

#include "hand/condition.h"
#include "hand/random.h"
#include "tests/common/random_deal.h"
#include "report/deal_cards.h"
#include "stats/dealer.h"
#include "stats_test_util.h"

namespace tosk {
namespace {

// Rank 0 is the ace and rank 12 the two, so "32" in clubs sets ranks 11 and 12.
bool HoldsCard(const Hand& h, int suit, int rank) { return h.suitMask[suit] >> rank & 1; }

// Fills the row's include boxes from the first one on and sets its HCP range; boxes past the list
// keep their values.
void SetIncludeRow(SeatConditions& c, int row, std::initializer_list<int> boxes, int hcpMin, int hcpMax) {
  int i = 0;
  for (int n : boxes) c.main.includeBoxes[row][i++] = n;
  c.main.hcpMin[row] = hcpMin;
  c.main.hcpMax[row] = hcpMax;
}

TEST(Dealer, RemoveCardsStopsAtTheFirstMissingCard) {
  Deck deck;
  Hand hand;
  InitDeck(deck);
  // A fresh deck ends with the club two, at index 51.
  EXPECT_EQ(FindCard(deck, kClubs, 12), 51);
  ResetHand(hand, false);
  AddCard(hand, kHearts, 0);
  AddCard(hand, kHearts, 0);  // gone after the first
  AddCard(hand, kClubs, 5);
  // Removal stops at the second heart ace: the first is gone (51 left) and the club five is never
  // taken.
  EXPECT_FALSE(RemoveCards(hand, deck));
  EXPECT_EQ(deck.count, 51);
  EXPECT_EQ(FindCard(deck, kHearts, 0), -1);
  EXPECT_GE(FindCard(deck, kClubs, 5), 0);
}

TEST(Dealer, PrepareRunPlacesSpecificCards) {
  SettingsSet s;
  testing::SetSpecificCards(s, kNorth, "AKQ.T..32");
  testing::SetSpecificCards(s, kSouth, "A...");             // the spade ace is North's
  testing::SetSpecificCards(s, kEast, ".AKQJT98765432.A.");  // 14 cards
  testing::SetSpecificCards(s, kWest, "..KQ.");
  DealerPresets p;
  PrepareRun(s, p);
  // "AKQ.T..32" holds six cards.
  EXPECT_EQ(p.presetHand[kNorth].cardCount, 6);
  EXPECT_EQ(p.presetFailed[kNorth], 0);
  EXPECT_EQ(p.presetFailed[kSouth], 1);
  EXPECT_EQ(p.presetFailed[kEast], 1);
  EXPECT_EQ(p.presetHand[kEast].cardCount, 14);
  EXPECT_EQ(p.presetFailed[kWest], 0);
  // North's 6 and West's 2 are out of the deck; East took nothing.
  EXPECT_EQ(p.presetDeck.count, 52 - 8);
  EXPECT_GE(FindCard(p.presetDeck, kHearts, 0), 0);
  // West's diamond king (rank 1) has left the deck.
  EXPECT_EQ(FindCard(p.presetDeck, kDiamonds, 1), -1);
}

TEST(Dealer, FixedCardsStayAndTheRestIsDealtOnce) {
  SettingsSet s;
  testing::SetSpecificCards(s, kNorth, "AK..Q.32");
  DealerPresets p;
  PrepareRun(s, p);
  Dealer dealer(s, p);
  Rng rng(7);
  // One slot per HCP total from 0 to 37.
  int64_t north[38] = {}, south[38] = {};
  for (int i = 0; i < 200; ++i) {
    const IterationOutcome o = dealer.DealIteration(rng, north, south);
    ASSERT_EQ(o.failedSeat, kDealFound);
    // With default conditions, the first North hand dealt is accepted.
    ASSERT_EQ(o.northTries, 1);
    const Deal& d = dealer.deal();
    EXPECT_TRUE(HoldsCard(d.seat[kNorth], kSpades, 0));
    EXPECT_TRUE(HoldsCard(d.seat[kNorth], kClubs, 12));
    uint16_t seen[4] = {0, 0, 0, 0};
    for (int seat = 0; seat < 4; ++seat) {
      ASSERT_EQ(d.seat[seat].cardCount, 13);
      int cards = 0;
      for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(seen[suit] & d.seat[seat].suitMask[suit], 0) << "a card dealt twice";
        seen[suit] |= d.seat[seat].suitMask[suit];
        cards += std::popcount(unsigned(d.seat[seat].suitMask[suit]));
      }
      EXPECT_EQ(cards, 13);
    }
    // 0x1FFF has the thirteen low bits set: every card of each suit went to exactly one seat.
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(seen[suit], 0x1FFF);
  }
}

TEST(Dealer, ThirteenFixedCardsThatFailUseEveryTry) {
  SettingsSet s;
  s.run.triesPerFirstHand = 37;
  testing::SetSpecificCards(s, kNorth, "AKQJT98765432...");
  // The rejecting second page turns every North hand away, so each of the 37 tries fails.
  s.seats[kNorth].second.mode = kRejectRest;
  DealerPresets p;
  PrepareRun(s, p);
  Dealer dealer(s, p);
  Rng rng(1);
  int64_t north[38] = {}, south[38] = {};
  const IterationOutcome o = dealer.DealIteration(rng, north, south);
  EXPECT_EQ(o.failedSeat, kNorth);
  EXPECT_EQ(o.northTries, 37);
  // The fixed spades AKQJ make 10 HCP, so all 37 failed tries fall into slot 10.
  EXPECT_EQ(north[10], 37);
}

// The shortcuts the dealer takes must never change a seat's verdict.
TEST(Dealer, ShortcutsAgreeWithMatching) {
  std::vector<std::pair<SeatConditions, bool>> pages;
  SeatConditions c = DefaultSeatConditions();
  pages.push_back({c, false});  // takes everything
  c.main.includeBoxes[0][0] = 160;
  c.main.hcpMin[0] = 15;
  c.main.hcpMax[0] = 17;
  c.second.mode = kRejectRest;
  pages.push_back({c, false});  // 15-17 balanced
  c.main.excludeBoxes[0][0] = 4005;
  c.main.includeBoxes[2][3] = 8040;  // any hand, but only 5..9 HCP
  c.main.hcpMin[2] = 5;
  c.main.hcpMax[2] = 9;
  c.main.hcpMax[3] = -1;
  c.main.includeBoxes[3][0] = 2;  // switched off by its maximum
  pages.push_back({c, false});
  SeatConditions g = DefaultSeatConditions();
  g.second.mode = kRejectRest;
  g.main.hcpMin[0] = 10;
  g.main.hcpMax[0] = 14;
  g.main.hcpMin[1] = 20;  // ignored in the sixteen-box mode
  g.main.hcpMax[1] = 25;
  g.main.includeBoxes[1][0] = 2;
  pages.push_back({g, true});
  g.main.hcpMax[0] = -1;
  pages.push_back({g, true});
  SeatConditions hcpOnly = DefaultSeatConditions();
  hcpOnly.second.mode = kRejectRest;
  SetIncludeRow(hcpOnly, 0, {2}, 10, 37);
  SetIncludeRow(hcpOnly, 2, {2, 0, 2}, 5, 6);
  pages.push_back({hcpOnly, false});  // HCP alone decides
  SeatConditions narrowSpecial = hcpOnly;
  narrowSpecial.main.specialMax[2] = 60;
  pages.push_back({narrowSpecial, false});
  SeatConditions excluding = hcpOnly;
  excluding.main.excludeBoxes[1][0] = 2;
  excluding.main.hcpMax[5] = 11;
  pages.push_back({excluding, false});
  SeatConditions tested = hcpOnly;
  tested.main.includeBoxes[0][1] = 8;
  pages.push_back({tested, false});

  Rng rng(11);
  Deal deal;
  EvalSettings eval;
  for (const auto& [page, sixteen] : pages) {
    // The shortcut is computed once per page. Each of its claims is then checked against MatchSeat
    // on 4000 random North hands.
    const SeatShortcut cut = SeatShortcutOf(page, sixteen, eval);
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
      RandomDeal(deal, rng);
      Hand& h = deal.seat[kNorth];
      EvaluateHand(h, eval);
      const bool accepts = MatchSeat(h, page.main, page.second, sixteen) == kAccept;
      accepted += accepts;
      if (cut.acceptsAll) {
        ASSERT_TRUE(accepts);
      }
      if (cut.hcpFilter && !(cut.hcpAllowed >> h.hcp & 1)) {
        ASSERT_FALSE(accepts) << h.hcp;
      }
      if (cut.hcpDecides) {
        ASSERT_EQ(accepts, bool(cut.hcpAllowed >> h.hcp & 1)) << h.hcp;
      }
    }
    // A filter allowing no HCP total may reject every hand; any other page must accept some.
    if (!cut.hcpFilter || cut.hcpAllowed) {
      EXPECT_GT(accepted, 0);
    }
  }
  EXPECT_TRUE(SeatShortcutOf(pages[0].first, false, eval).acceptsAll);
  // 7 << 15 sets bits 15, 16 and 17: the 15-17 range.
  EXPECT_EQ(SeatShortcutOf(pages[1].first, false, eval).hcpAllowed, uint64_t(7) << 15);
  // 31 << 10 covers 10 to 14. Row 1's 20-25 adds nothing, being ignored in the sixteen-box mode.
  EXPECT_EQ(SeatShortcutOf(pages[3].first, true, eval).hcpAllowed, uint64_t(31) << 10);
  // A maximum of -1 leaves row 0 an empty range, so no total is allowed.
  EXPECT_EQ(SeatShortcutOf(pages[4].first, true, eval).hcpAllowed, 0u);
  // Which pages HCP alone decides: rows that test nothing but "use HCP only"
  // (in the sixteen-box mode too), unless a row excludes, another condition
  // is tested or a special range could turn a hand away.
  const bool decides[] = {false, false, false, true, true, true, false, false, false};
  ASSERT_EQ(std::size(decides), pages.size());
  for (size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(SeatShortcutOf(pages[i].first, pages[i].second, eval).hcpDecides, decides[i]) << "page " << i;
  // A percentage that could make spls negative leaves the matcher in charge.
  EvalSettings negative;
  // A negative short-suit percentage is enough to turn off hcpDecides even on the page where HCP
  // alone decided.
  negative.shortSuitAdjPercent = -10;
  EXPECT_FALSE(SeatShortcutOf(hcpOnly, false, negative).hcpDecides);
}

}  // namespace
}  // namespace tosk
