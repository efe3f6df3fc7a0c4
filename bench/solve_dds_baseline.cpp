// The peer of bench/solve_bench.sh: the DDS library's batch table call used
// directly, on the same random deals that `tosk solve` gets.
//
//   solve_dds_baseline write DEALS SEED FILE.PBN   writes DEALS random deals
//   solve_dds_baseline solve THREADS FILE.PBN      solves them, prints deals/s
//
// "solve" reads back only the [Deal] lines it wrote (one hand order, North
// first), so its time is the library's and nothing else; it prints one line of
// 20 trick digits per deal (the "%%!R " order: East, North, West, South, each
// NT, S, H, D, C) for the bench to compare with tosk's output.
#include <dds/dll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr char kRanks[] = "AKQJT98765432";

int Write(int deals, unsigned long long seed, const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 1;
  std::mt19937_64 rng(seed);
  int cards[52];
  for (int i = 0; i < 52; ++i) cards[i] = i;
  for (int d = 0; d < deals; ++d) {
    std::shuffle(cards, cards + 52, rng);
    unsigned mask[4][4] = {};  // hand (N, E, S, W) x suit; bit r = rank code r (0 ace)
    for (int i = 0; i < 52; ++i) mask[i / 13][cards[i] / 13] |= 1u << (cards[i] % 13);
    std::string text = "N:";
    for (int h = 0; h < 4; ++h) {
      if (h) text += ' ';
      for (int s = 0; s < 4; ++s) {
        if (s) text += '.';
        for (int r = 0; r < 13; ++r)
          if (mask[h][s] >> r & 1) text += kRanks[r];
      }
    }
    std::fprintf(f, "[Event \"bench\"]\r\n[Board \"%d\"]\r\n[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n"
                    "[Deal \"%s\"]\r\n\r\n", d + 1, text.c_str());
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

int Solve(int threads, const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 1;
  std::vector<ddTableDeal> deals;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "[Deal \"N:", 9) != 0) continue;
    ddTableDeal d = {};
    int hand = 0, suit = 0;
    for (const char* p = line + 9; *p && *p != '"'; ++p) {
      if (*p == ' ') { ++hand; suit = 0; continue; }
      if (*p == '.') { ++suit; continue; }
      int r = int(std::strchr(kRanks, *p) - kRanks);
      d.cards[hand][suit] |= 1u << (14 - r);
    }
    deals.push_back(d);
  }
  std::fclose(f);

  SetMaxThreads(threads);
  static ddTableDeals batch;
  static ddTablesRes results;
  int filter[5] = {0, 0, 0, 0, 0};
  std::vector<ddTableResults> tables(deals.size());
  auto t0 = std::chrono::steady_clock::now();
  for (size_t i = 0; i < deals.size(); i += 40) {
    int n = int(std::min<size_t>(40, deals.size() - i));
    batch.noOfTables = n;
    std::copy(deals.begin() + long(i), deals.begin() + long(i) + n, batch.deals);
    int rc = CalcAllTables(&batch, -1, filter, &results, nullptr);
    if (rc != RETURN_NO_FAULT) {
      std::fprintf(stderr, "CalcAllTables failed: %d\n", rc);
      return 1;
    }
    std::copy(results.results, results.results + n, tables.begin() + long(i));
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  // Groups East, North, West, South = DDS hands 1, 0, 3, 2; denominations NT, S, H, D, C.
  const int hands[4] = {1, 0, 3, 2}, strains[5] = {4, 0, 1, 2, 3};
  for (const ddTableResults& t : tables) {
    char digits[21] = {};
    for (int g = 0; g < 4; ++g)
      for (int d = 0; d < 5; ++d) digits[5 * g + d] = "0123456789ABCD"[t.resTable[strains[d]][hands[g]]];
    std::printf("%s\n", digits);
  }
  std::fprintf(stderr, "baseline: %zu deals, %d threads, %.2f s, %.3f deals/s\n", deals.size(), threads,
               seconds, double(deals.size()) / seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "write") == 0)
    return Write(std::atoi(argv[2]), std::strtoull(argv[3], nullptr, 10), argv[4]);
  if (argc == 4 && std::strcmp(argv[1], "solve") == 0) return Solve(std::atoi(argv[2]), argv[3]);
  std::fprintf(stderr, "usage: %s write DEALS SEED FILE.PBN | solve THREADS FILE.PBN\n", argv[0]);
  return 2;
}
