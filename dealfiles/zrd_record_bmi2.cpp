// ZrdToPbb for processors with BMI2 and POPCNT (built with -mbmi2 -mpopcnt; chosen
// at run time by zrd_record.cpp): pext gathers one owner's cards in one step.
#include "dealfiles/zrd_to_pbb.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace tosk {
namespace {

struct Bmi2Bits {
  static uint64_t Even(uint64_t x) { return _pext_u64(x, 0x5555555555555555ull); }
  static int Count(uint64_t x) { return __builtin_popcountll(x); }
};

}  // namespace

RecordStatus ZrdToPbbBmi2(const ZrdRecord& in, PbbRecord* out) {
  return zrd_detail::ZrdToPbbWith<Bmi2Bits>(in, out);
}

}  // namespace tosk
#endif
