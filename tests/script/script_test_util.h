// Shared by the dealer-script tests: running tosk dealer and Debian's dealer on
// a script file, and random fully predealt deals.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "hand/random.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"

namespace tosk::test {

struct Output {
  int status = -1;
  std::string out;
};

// Runs a shell command line in dir; standard error is dropped.
inline Output RunIn(const std::filesystem::path& dir, const std::string& command) {
  const std::string line = "cd '" + dir.string() + "' && ( " + command + " ) 2>/dev/null";
  Output r;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return r;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Debian's dealer, where the set-up installs it; "" when it is missing.
inline std::string DealerProgram() {
  for (const char* path : {"/usr/games/dealer", "/usr/bin/dealer", "/usr/local/bin/dealer"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

inline std::string Tosk() { return std::string("'") + TOSK_BINARY + "' dealer"; }

// Drops the lines that differ from run to run: the time and the seed.
inline std::string WithoutTimeAndSeed(const std::string& text) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, end - start);
    if (line.rfind("Time needed", 0) != 0 && line.rfind("Initial random seed", 0) != 0) out += line;
    start = end;
  }
  return out;
}

// A random deal as four predeal lines (all 52 cards given).
inline std::string PredealAll(Rng& rng) {
  int deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = i;
  for (int i = 51; i > 0; --i) std::swap(deck[i], deck[rng.Below(uint32_t(i + 1))]);
  static const char* seats[4] = {"north", "east", "south", "west"};
  std::string text;
  for (int seat = 0; seat < 4; ++seat) {
    bool held[52] = {};
    for (int k = 0; k < 13; ++k) held[deck[seat * 13 + k]] = true;
    text += std::string("predeal ") + seats[seat] + " ";
    for (int suit = 0; suit < 4; ++suit) {
      if (suit) text += ", ";
      text += "SHDC"[suit];
      for (int rank = 0; rank < 13; ++rank)
        if (held[suit * 13 + rank]) text += "AKQJT98765432"[rank];
    }
    text += "\n";
  }
  return text;
}

}  // namespace tosk::test
