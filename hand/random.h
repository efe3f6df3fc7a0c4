// A small, fast, seedable generator (xoshiro256**) and the seed of a run given none.
#pragma once
#include <cstdint>

#include "hand/deal.h"

namespace tosk {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  // Independent stream for (seed, stream), e.g. one per block of iterations.
  static Rng ForStream(uint64_t seed, uint64_t stream);

  uint64_t Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  // A value r >= 0 taken modulo n (n > 0).
  uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t s_[4];
};

// A seed for a run that is given none: the wall clock mixed with the monotonic one.
uint64_t SeedFromClock();

}  // namespace tosk
