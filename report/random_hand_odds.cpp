#include "report/random_hand_odds.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tosk {
namespace {

constexpr int kDeck = 52;

uint64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  uint64_t r = 1;
  // Each partial product r * (n - i) / (i + 1) is itself a binomial coefficient,
  // so the division is exact and nothing overflows for n <= 52.
  for (int i = 0; i < k; ++i) r = r * uint64_t(n - i) / uint64_t(i + 1);
  return r;
}

// Dynamic programming over the deck: ways[c][v] = holdings of c cards, among the
// cards seen so far, whose metric sums to v.
WayCounts SumWays(const std::array<int, kDeck>& value, int cards) {
  if (cards < 0 || cards > kDeck) throw std::invalid_argument("card count outside 0..52");
  int maxSum = 0;
  for (int v : value) maxSum += v;
  std::vector<WayCounts> ways(cards + 1, WayCounts(maxSum + 1, 0));
  ways[0][0] = 1;
  int seen = 0;
  for (int v : value) {
    ++seen;
    for (int c = std::min(cards, seen); c >= 1; --c)
      for (int s = maxSum; s >= v; --s) ways[c][s] += ways[c - 1][s - v];
  }
  return ways[cards];
}

// Card i: suit i / 13, rank code i % 13 (0 ace ... 12 two).
template <typename F>
std::array<int, kDeck> Values(F valueOf) {
  std::array<int, kDeck> value{};
  for (int i = 0; i < kDeck; ++i) value[i] = valueOf(i / 13, i % 13);
  return value;
}

int HcpOf(int rank) { return rank < 4 ? 4 - rank : 0; }

}  // namespace

WayCounts HcpWays(int cards) {
  return SumWays(Values([](int, int rank) { return HcpOf(rank); }), cards);
}

WayCounts SuitHcpWays(int cards) {
  return SumWays(Values([](int suit, int rank) { return suit == 0 ? HcpOf(rank) : 0; }), cards);
}

WayCounts SuitLengthWays(int cards) {
  return SumWays(Values([](int suit, int) { return suit == 0 ? 1 : 0; }), cards);
}

WayCounts ControlWays(int cards) {
  return SumWays(Values([](int, int rank) { return rank == 0 ? 2 : rank == 1 ? 1 : 0; }), cards);
}

std::vector<uint64_t> PatternWays() {
  std::vector<uint64_t> ways(kPatternBuckets, 0);
  int32_t len[4];
  for (len[0] = 0; len[0] <= 13; ++len[0])
    for (len[1] = 0; len[0] + len[1] <= 13; ++len[1])
      for (len[2] = 0; len[0] + len[1] + len[2] <= 13; ++len[2]) {
        len[3] = 13 - len[0] - len[1] - len[2];
        const int bucket = PatternBucket(len);
        if (bucket < kPatternBuckets)
          ways[bucket] += Choose(13, len[0]) * Choose(13, len[1]) * Choose(13, len[2]) * Choose(13, len[3]);
      }
  return ways;
}

uint64_t HoldingCount(int cards) { return Choose(kDeck, cards); }

std::vector<double> Probabilities(const std::vector<uint64_t>& ways) {
  uint64_t total = 0;
  for (uint64_t w : ways) total += w;
  std::vector<double> p(ways.size(), 0.0);
  if (total == 0) return p;
  for (size_t i = 0; i < ways.size(); ++i) p[i] = double(ways[i]) / double(total);
  return p;
}

double Mean(const std::vector<double>& probabilities) {
  double mean = 0;
  for (size_t i = 0; i < probabilities.size(); ++i) mean += double(i) * probabilities[i];
  return mean;
}

}  // namespace tosk
