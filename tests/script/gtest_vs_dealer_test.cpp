// tosk's deals follow the same law as dealer's: for sixteen expressions, on
// random deals plain, under a 1NT condition, with predealt cards and with a
// predealt suit length, the frequency
// tables of both programs over 200,000 deals agree by a two-sample G-test.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/script/script_test_util.h"

namespace tosk::test {
namespace {

// The counts of each frequency table in the output, in order (Low and High rows
// included where printed).
std::vector<std::vector<double>> Tables(const std::string& text) {
  std::vector<std::vector<double>> tables;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Frequency", 0) == 0) {
      tables.emplace_back();
      continue;
    }
    const size_t tab = line.find('\t');
    if (tables.empty() || tab == std::string::npos) continue;
    tables.back().push_back(std::atof(line.c_str() + tab + 1));
  }
  return tables;
}

// Upper tail of the chi-square law with df degrees of freedom (Wilson-Hilferty).
double ChiSquareTail(double x, double df) {
  const double z = (std::cbrt(x / df) - (1 - 2 / (9 * df))) / std::sqrt(2 / (9 * df));
  return 0.5 * std::erfc(z / std::sqrt(2.0));
}

// G statistic of two samples over the same bins; bins whose expected count would
// be below 5 are merged into their neighbour. Returns the p-value.
double GTestPValue(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> x, y;
  double sumA = 0, sumB = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sumA += a[i];
    sumB += b[i];
  }
  double pendingA = 0, pendingB = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    pendingA += a[i];
    pendingB += b[i];
    const double total = pendingA + pendingB;
    if (std::min(total * sumA, total * sumB) / (sumA + sumB) >= 5) {
      x.push_back(pendingA);
      y.push_back(pendingB);
      pendingA = pendingB = 0;
    }
  }
  if (!x.empty()) {
    x.back() += pendingA;
    y.back() += pendingB;
  }
  if (x.size() < 2) return 1;
  double g = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double total = x[i] + y[i];
    const double expectA = total * sumA / (sumA + sumB), expectB = total * sumB / (sumA + sumB);
    if (x[i] > 0) g += x[i] * std::log(x[i] / expectA);
    if (y[i] > 0) g += y[i] * std::log(y[i] / expectB);
  }
  return ChiSquareTail(2 * g, double(x.size() - 1));
}

struct Scenario {
  const char* name;
  const char* script;
  const char* dealerScript;  // nullptr: the same
};

TEST(FrequencyTablesAgreeWithDealer, GTestOnSixteenExpressions) {
  const std::string dealer = DealerProgram();
  if (dealer.empty()) GTEST_SKIP() << "Debian's dealer is not installed";
  const Scenario scenarios[] = {
      {"plain",
       "generate 200000\naction frequency (hcp(north), 0, 37), frequency (spades(east), 0, 13),"
       " frequency (loser(south), 0, 12), frequency (control(west), 0, 12)\n"},
      {"1NT",
       "generate 200000\ncondition hcp(north) >= 15 && hcp(north) <= 17 && shape(north, any 4333 + any 4432 + any 5332)\n"
       "action frequency (hcp(south), 0, 25), frequency (hearts(south), 0, 13),"
       " frequency (top3(east), 0, 8), frequency (c13(west), 0, 40)\n"},
      {"predeal",
       "generate 200000\npredeal north SAK, HQ\npredeal west D2\n"
       "action frequency (hcp(east), 0, 30), frequency (spades(west), 0, 13),"
       " frequency (hearts(west), 0, 13), frequency (loser(south), 0, 12)\n"},
      // dealer does not deal around a predealt suit length: its deals are compared
      // with those of the same condition.
      {"predealt length",
       "generate 200000\npredeal hearts(south) == 5\n"
       "action frequency (hcp(south), 0, 30), frequency (spades(west), 0, 13),"
       " frequency (hearts(north), 0, 8), frequency (loser(south), 0, 12)\n",
       "generate 1000000\ncondition hearts(south) == 5\n"
       "action frequency (hcp(south), 0, 30), frequency (spades(west), 0, 13),"
       " frequency (hearts(north), 0, 8), frequency (loser(south), 0, 12)\n"},
  };
  TempDir dir;
  int expressions = 0;
  for (const Scenario& s : scenarios) {
    WriteFile(dir / "g.dl", s.script);
    WriteFile(dir / "d.dl", s.dealerScript ? s.dealerScript : s.script);
    const auto ours = Tables(RunIn(dir.path(), Tosk() + " -s 11 g.dl").out);
    const auto theirs = Tables(RunIn(dir.path(), dealer + " -s 11 d.dl").out);
    ASSERT_EQ(ours.size(), 4u) << s.name;
    ASSERT_EQ(theirs.size(), 4u) << s.name;
    for (size_t t = 0; t < ours.size(); ++t) {
      const std::vector<double>& a = ours[t];
      const std::vector<double>& b = theirs[t];
      ASSERT_EQ(a.size(), b.size()) << s.name << " table " << t;
      const double p = GTestPValue(a, b);
      EXPECT_GT(p, 1e-4) << s.name << " table " << t;
      ++expressions;
    }
  }
  EXPECT_EQ(expressions, 16);
}

}  // namespace
}  // namespace tosk::test
