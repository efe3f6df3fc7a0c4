#include "hand/evaluate_kernel.h"

// The straight-line store vectoriser would gather the scalar totals into
// vectors at a higher cost than the stores it saves on this path.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-slp-vectorize")
#endif

#include "hand/evaluate_body.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define TOSK_AVX2_KERNEL 1
#else
#define TOSK_AVX2_KERNEL 0
#endif

namespace tosk {

using kernel::EvaluateSuitMasksBody;

const bool kUseAvx2Kernel = HasAvx2Kernel();

void EvaluateSuitMasksPortable(Hand& hand, uint64_t masks, const EvalSettings& settings) {
  EvaluateSuitMasksBody<true>(hand, masks, hand.shortSuitValues, settings);
}

#if TOSK_AVX2_KERNEL
__attribute__((target("avx2"))) void EvaluateSuitMasksAvx2(Hand& hand, uint64_t masks,
                                                            const EvalSettings& settings) {
  EvaluateSuitMasksBody<true>(hand, masks, hand.shortSuitValues, settings);
}

bool HasAvx2Kernel() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
void EvaluateSuitMasksAvx2(Hand& hand, uint64_t masks, const EvalSettings& settings) {
  EvaluateSuitMasksBody<true>(hand, masks, hand.shortSuitValues, settings);
}

bool HasAvx2Kernel() { return false; }
#endif

}  // namespace tosk
