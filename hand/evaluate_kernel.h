// The evaluation kernel shared by both hand representations: every metric of a
// record from its four suit masks. Internal to the evaluators (and their tests).
#pragma once
#include <cstdint>

#include "hand/evaluate.h"

namespace tosk {

// The kernels: the same code, compiled a second time for AVX2 where the
// processor has it (its three-operand forms save the register copies of the
// SSE2 shuffles). Suit s in bits 16s..16s+12 of `masks`; higher bits of a lane
// are ignored.
void EvaluateSuitMasksPortable(Hand& hand, uint64_t masks, const EvalSettings& settings);
bool HasAvx2Kernel();
void EvaluateSuitMasksAvx2(Hand& hand, uint64_t masks, const EvalSettings& settings);  // only if HasAvx2Kernel()

// HasAvx2Kernel(), fixed when the program starts (false until then, which
// only means the portable kernel runs).
extern const bool kUseAvx2Kernel;

inline void EvaluateSuitMasks(Hand& hand, uint64_t masks, const EvalSettings& settings) {
  if (kUseAvx2Kernel)
    EvaluateSuitMasksAvx2(hand, masks, settings);
  else
    EvaluateSuitMasksPortable(hand, masks, settings);
}

}  // namespace tosk
