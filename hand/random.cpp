#include "hand/random.h"

#include <chrono>

namespace tosk {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (uint64_t& word : s_) word = SplitMix64(x);
}

Rng Rng::ForStream(uint64_t seed, uint64_t stream) {
  // Hash seed and stream together before expanding, so neighbouring streams of
  // one seed (and one stream of neighbouring seeds) share no state words.
  uint64_t x = seed;
  uint64_t y = stream ^ 0x5DEECE66Dull;
  const uint64_t mixed = SplitMix64(x) ^ (SplitMix64(y) * 0xD6E8FEB86659FD93ull);
  return Rng(mixed);
}

void RandomDeal(Deal& deal, Rng& rng) {
  int8_t deck[kDeckSize];
  for (int i = 0; i < kDeckSize; ++i) deck[i] = int8_t(i);
  // Fisher-Yates: each deal equally likely.
  for (int i = kDeckSize - 1; i > 0; --i) {
    const int j = int(rng.Below(uint32_t(i + 1)));
    const int8_t t = deck[i];
    deck[i] = deck[j];
    deck[j] = t;
  }
  for (int seat = 0; seat < kSeats; ++seat) {
    Hand& h = deal.seat[seat];
    ResetHand(h, false);
    for (int i = 0; i < kRanks; ++i) {
      const int card = deck[seat * kRanks + i];
      AddCard(h, card / kRanks, card % kRanks);
      AddCardMask(h, card / kRanks, card % kRanks);
    }
  }
  ResetHand(deal.northSouth, false);
  ResetHand(deal.eastWest, false);
}

uint64_t SeedFromClock() {
  auto wall = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  auto mono = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return wall ^ (mono * 0x9E3779B97F4A7C15ull);
}

}  // namespace tosk
