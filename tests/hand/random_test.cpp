#include <gtest/gtest.h>

#include <vector>

#include "hand/random.h"
#include "tests/common/random_deal.h"

namespace tosk {
namespace {

TEST(Rng, SameSeedSameSequenceAndStreamsDiffer) {
  Rng a(42), b(42), c(43);
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_NE(x, c.Next());
  }
  Rng s0 = Rng::ForStream(42, 0), s0again = Rng::ForStream(42, 0), s1 = Rng::ForStream(42, 1),
      other = Rng::ForStream(43, 0);
  const uint64_t first = s0.Next();
  EXPECT_EQ(first, s0again.Next());
  EXPECT_NE(first, s1.Next());
  EXPECT_NE(first, other.Next());
}

// The generator is xoshiro256** with its state expanded from the seed by
// SplitMix64: the first draws of seed 1, worked out apart from tosk. A change
// here would change every deal a given --seed reproduces.
TEST(Rng, FirstDrawsOfASeedAreXoshiro256StarStar) {
  Rng r(1);
  EXPECT_EQ(r.Next(), 0xb3f2af6d0fc710c5u);
  EXPECT_EQ(r.Next(), 0x853b559647364ceau);
  EXPECT_EQ(r.Next(), 0x92f89756082a4514u);
}

// Below(n) is the next draw modulo n, and over many draws every value below n
// comes up about equally often.
TEST(Rng, BelowIsTheNextDrawModuloNAndCoversEveryValue) {
  for (uint32_t n : {1u, 2u, 13u, 52u, 1000000u}) {
    Rng r(5), twin(5);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Below(n), uint32_t(twin.Next() % n)) << n;
  }
  for (uint32_t n : {2u, 13u, 52u}) {
    Rng r(3);
    std::vector<int> count(n, 0);
    const int draws = 1000 * int(n);
    for (int i = 0; i < draws; ++i) ++count[r.Below(n)];
    // Each count is about 1000 with a spread near 31: 800..1200 fails only a broken generator.
    for (uint32_t v = 0; v < n; ++v) {
      EXPECT_GT(count[v], 800) << "value " << v << " of " << n;
      EXPECT_LT(count[v], 1200) << "value " << v << " of " << n;
    }
  }
}

TEST(RandomDeal, FourHandsOfThirteenHoldingEachCardOnce) {
  Rng r(9);
  int spadeAceSeat[4] = {0, 0, 0, 0};
  for (int d = 0; d < 4000; ++d) {
    Deal deal;
    RandomDeal(deal, r);
    uint16_t seen[4] = {0, 0, 0, 0};
    for (int seat = 0; seat < kSeats; ++seat) {
      const Hand& h = deal.seat[seat];
      ASSERT_EQ(h.cardCount, 13);
      uint16_t fromList[4] = {0, 0, 0, 0};
      for (int i = 0; i < 13; ++i) fromList[h.cards[i].suit] |= uint16_t(1 << h.cards[i].rank);
      for (int s = 0; s < kSuits; ++s) {
        EXPECT_EQ(fromList[s], h.suitMask[s]);
        EXPECT_EQ(seen[s] & h.suitMask[s], 0);
        seen[s] |= h.suitMask[s];
      }
      EXPECT_EQ(h.shortSuitValues[0], 3);
      if (h.suitMask[0] & 1) spadeAceSeat[seat]++;
    }
    for (int s = 0; s < kSuits; ++s) EXPECT_EQ(seen[s], 0x1FFF);
    EXPECT_EQ(deal.northSouth.cardCount, 0);
  }
  // Each seat gets the ace about a quarter of the time (1000 +- 5 sigma).
  for (int seat = 0; seat < kSeats; ++seat) {
    EXPECT_GT(spadeAceSeat[seat], 860);
    EXPECT_LT(spadeAceSeat[seat], 1140);
  }
}

}  // namespace
}  // namespace tosk
