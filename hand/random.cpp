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

uint64_t SeedFromClock() {
  auto wall = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  auto mono = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return wall ^ (mono * 0x9E3779B97F4A7C15ull);
}

}  // namespace tosk
