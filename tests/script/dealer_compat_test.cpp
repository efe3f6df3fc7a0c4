// tosk dealer against Debian's dealer on fully predealt deals: with every card
// given, both programs deal the same deal, so every function and every print
// action must give the same bytes (the time and seed lines aside).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/script/script_test_util.h"

namespace tosk::test {
namespace {

// Every function of the language for every seat and suit.
std::vector<std::string> EveryFunction() {
  const char* seats[] = {"north", "east", "south", "west"};
  const char* suits[] = {"spades", "hearts", "diamonds", "clubs"};
  const char* counts[] = {"hcp", "tens", "jacks", "queens", "kings", "aces", "top2", "top3", "top4", "top5", "c13",
                          "pt0", "pt1", "pt2", "pt3", "pt4", "pt5", "pt6", "pt7", "pt8", "pt9", "control", "loser"};
  std::vector<std::string> f;
  for (const char* seat : seats) {
    const std::string s = seat;
    f.push_back("cccc(" + s + ")");
    for (const char* c : counts) f.push_back(std::string(c) + "(" + s + ")");
    for (const char* suit : suits) {
      f.push_back(std::string(suit) + "(" + s + ")");
      f.push_back("quality(" + s + ", " + suit + ")");
      for (const char* c : counts) f.push_back(std::string(c) + "(" + s + ", " + suit + ")");
    }
    f.push_back("shape(" + s + ", any 4333 + any 4432 + any 5332 - 5xxx)");
    f.push_back("shape(" + s + ", xx6x, x6xx, any 0xxx)");
    for (const char* card : {"AS", "KH", "TD", "2C", "9S"}) f.push_back("hascard(" + s + ", " + card + ")");
  }
  // The imps() arguments never fall in 411..420 or 1191..1290, where dealer's scale departs from
  // the laws' (ScriptRun.ImpsFollowTheScaleOfTheLaws covers those).
  for (const char* e : {"score(vul, x3N, 7 + hcp(north) / 4)", "score(nv, x4S, 10)", "score(vul, x6H, 12)",
                        "score(nv, x7C, 13)", "score(vul, x2D, 5)", "imps((hcp(north) - hcp(south)) * 130 + 7)",
                        "imps(0 - hcp(east) * 37)", "hcp(west) % 3", "0 - hcp(west) / 3",
                        "hcp(north) > 10 ? spades(north) : 0 - hearts(north)", "not hcp(north) or hcp(south) == 10"})
    f.push_back(e);
  return f;
}

std::string CompatScript(const std::string& predeal) {
  std::string s = "produce 1\n" + predeal;
  s += "action printall, printew, printcompact(hcp(north)), printoneline(loser(south)), printcompact,\n";
  const std::vector<std::string> functions = EveryFunction();
  for (size_t i = 0; i < functions.size(); i += 16) {
    s += "  printes(\"" + std::to_string(i) + ":\"";
    for (size_t k = i; k < functions.size() && k < i + 16; ++k) s += ", \" \", " + functions[k];
    s += ", \"\n\"),\n";
  }
  s += "  print(north, east, south, west), average \"c4\" cccc(west), average hcp(east),\n"
       "  frequency \"hcp\" (hcp(north), 8, 12), frequency (loser(west), 5, 8, control(east), 2, 6)\n";
  return s;
}

TEST(DealerCompat, EveryFunctionAndPrintActionMatchDealerOn200PredealtDeals) {
  const std::string dealer = DealerProgram();
  if (dealer.empty()) GTEST_SKIP() << "Debian's dealer is not installed";
  TempDir dir;
  Rng rng(20240601);
  for (int d = 0; d < 200; ++d) {
    const std::string predeal = PredealAll(rng);
    WriteFile(dir / "deal.dl", CompatScript(predeal));
    const Output expected = RunIn(dir.path(), dealer + " -s 1 deal.dl");
    const Output actual = RunIn(dir.path(), Tosk() + " -s 1 deal.dl");
    ASSERT_EQ(expected.status, 0);
    ASSERT_EQ(actual.status, 0);
    ASSERT_EQ(WithoutTimeAndSeed(actual.out), WithoutTimeAndSeed(expected.out)) << predeal;
    // dealer leaves its closing lines out after PBN output now and then; the PBN
    // text itself is compared without them.
    WriteFile(dir / "pbn.dl", "produce 1\n" + predeal + (d % 2 ? "dealer west\nvulnerable EW\n" : "") +
                                  "action printpbn\n");
    auto pbn = [](std::string text) { return text.substr(0, text.find("Generated ")); };
    EXPECT_EQ(pbn(RunIn(dir.path(), Tosk() + " -s 1 pbn.dl").out), pbn(RunIn(dir.path(), dealer + " -s 1 pbn.dl").out));
  }
}

// Boards numbered past 16 in PBN output, and print() pages of many deals.
TEST(DealerCompat, PbnBoardsAndPrintPagesOfManyDeals) {
  const std::string dealer = DealerProgram();
  if (dealer.empty()) GTEST_SKIP() << "Debian's dealer is not installed";
  TempDir dir;
  Rng rng(7);
  const std::string predeal = PredealAll(rng);
  WriteFile(dir / "many.dl", "produce 37\n" + predeal + "action printpbn, print(south, west), printoneline\n");
  const Output expected = RunIn(dir.path(), dealer + " -s 1 many.dl");
  const Output actual = RunIn(dir.path(), Tosk() + " -s 1 many.dl");
  auto head = [](std::string text) { return text.substr(0, text.find("Generated ")); };
  EXPECT_EQ(head(actual.out), head(expected.out));
}

}  // namespace
}  // namespace tosk::test
