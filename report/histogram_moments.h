// Mean and variance of a histogram over its printed buckets, as both the printed
// report and the JSON document give them: one order of floating-point operations,
// so that the two agree to the last bit.
#pragma once
#include <cstdint>

namespace tosk {

struct HistogramMoments {
  int64_t total = 0;
  double mean = 0, variance = 0;  // 0 when total is 0
};

// counts[v] holds value v, for v in 0 .. printed-1; the divisor of the variance is total.
template <class Count>
HistogramMoments ComputeMoments(const Count* counts, int printed) {
  HistogramMoments m;
  double sum = 0;
  for (int v = 0; v < printed; ++v) {
    m.total += counts[v];
    sum += double(v) * double(counts[v]);
  }
  if (m.total == 0) return m;
  m.mean = sum / double(m.total);
  double squares = 0;
  for (int v = 0; v < printed; ++v) squares += (v - m.mean) * (v - m.mean) * double(counts[v]);
  m.variance = squares / double(m.total);
  return m;
}

}  // namespace tosk
