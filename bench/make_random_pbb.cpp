// Writes N random solved-deal records (.PBB, 42 bytes each) for the file-utility
// timing script: make_random_pbb N OUTPUT [SEED]. Valid deals, random trick counts.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "dealfiles/pbb_record.h"

// With no third argument the generator is seeded with 1, so repeated runs with the same N write
// identical files.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_random_pbb N OUTPUT [SEED]\n");
    return 2;
  }
  // A non-numeric or negative N gives a count of 0 or less, and the file is created but left
  // empty.
  long long n = std::atoll(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) return 1;
  std::mt19937_64 rng(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  // Records are built 65536 at a time and written with one fwrite per block; for N = 70000 that is
  // a full block of 65536, then a block of 4464.
  std::vector<tosk::PbbRecord> block(65536);
  std::array<int, 52> cards;
  for (int i = 0; i < 52; ++i) cards[size_t(i)] = i;
  for (long long done = 0; done < n;) {
    size_t count = size_t(std::min<long long>(n - done, (long long)block.size()));
    for (size_t k = 0; k < count; ++k) {
      std::shuffle(cards.begin(), cards.end(), rng);
      tosk::DealMasks deal{};
      for (int i = 0; i < 52; ++i)
        deal.mask[i / 13][cards[size_t(i)] / 13] |= uint16_t(1u << (cards[size_t(i)] % 13));
      tosk::DdTrickTable t;
      for (auto& g : t.tricks)
        for (auto& d : g) d = uint8_t(rng() % 14);
      tosk::EncodePbb(deal, t, &block[k]);
    }
    std::fwrite(block.data(), sizeof(tosk::PbbRecord), count, out);
    done += (long long)count;
  }
  // Closing flushes the buffered records, so the exit status is 0 only if that final flush and
  // close succeed.
  return std::fclose(out) == 0 ? 0 : 1;
}
