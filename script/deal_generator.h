// Random deals that hold the script's predealt cards and suit lengths: the
// given cards are placed first and only the others dealt, so no deal is dealt
// and then thrown away for breaking a predeal.
#pragma once
#include <cstdint>

#include "hand/random.h"
#include "script/evaluator.h"
#include "script/script.h"

namespace tosk::script {

class DealGenerator {
 public:
  explicit DealGenerator(const Predeal& predeal);
  void Deal(Rng& rng, DealMasks& deal);

 private:
  void DealWithLengths(Rng& rng, DealMasks& deal);
  uint64_t predealt_[kCompasses];
  int missing_[kCompasses];       // cards each seat still needs
  int8_t length_[kCompasses][4];  // -1 free
  bool lengths_ = false;
  int order_[kCompasses];         // the order the seats take the rest of their hands
  uint8_t free_[52];              // the cards no seat holds yet, as bit numbers
  int freeCount_ = 0;
  uint64_t freeMask_ = 0;
};

// r in 0 .. n-1 from a 32-bit draw, by multiplication (bias below 2^-26 for n <= 52).
inline uint32_t Scale(uint32_t r, uint32_t n) { return uint32_t((uint64_t(r) * n) >> 32); }

}  // namespace tosk::script
