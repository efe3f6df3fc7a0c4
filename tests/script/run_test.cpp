// Whole runs through the command line: the same output on any thread count,
// the exhaust mode's exact counts, a division by zero that stops the run, and
// predealt suit lengths dealt around rather than tested for.
#include <gtest/gtest.h>

#include <string>

#include "script/evaluator.h"
#include "tests/script/script_test_util.h"

namespace tosk::test {
namespace {

TEST(ScriptRun, SameSeedSameBytesOnAnyThreadCount) {
  TempDir dir;
  WriteFile(dir / "t.dl",
            "generate 400000\nproduce 3000\n"
            "predeal hearts(south) == 5\n"
            "nt = hcp(north) >= 15 && hcp(north) <= 17 && shape(north, any 4333 + any 4432 + any 5332)\n"
            "condition nt\n"
            "action printoneline(hcp(south)), average hcp(south), frequency (loser(east), 0, 12)\n");
  for (const char* swapping : {"-0", "-2", "-3"}) {
    const Output one = RunIn(dir.path(), Tosk() + " -s 42 " + swapping + " --threads 1 t.dl");
    const Output three = RunIn(dir.path(), Tosk() + " -s 42 " + swapping + " --threads 3 t.dl");
    ASSERT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("Produced 3000 hands"), std::string::npos) << swapping;
    EXPECT_EQ(WithoutTimeAndSeed(one.out), WithoutTimeAndSeed(three.out)) << swapping;
  }
  const Output other = RunIn(dir.path(), Tosk() + " -s 43 --threads 1 t.dl");
  EXPECT_NE(WithoutTimeAndSeed(other.out), WithoutTimeAndSeed(RunIn(dir.path(), Tosk() + " -s 42 --threads 1 t.dl").out));
}

TEST(ScriptRun, PredealtLengthsAndCardsHoldInEveryDeal) {
  TempDir dir;
  WriteFile(dir / "p.dl",
            "generate 20000\npredeal spades(north) == 6, clubs(west) == 0\npredeal east HAK, D2\n"
            "action frequency (spades(north), 6, 6), frequency (clubs(west), 0, 0),"
            " frequency (hascard(east, AH) + hascard(east, KH) + hascard(east, 2D), 3, 3)\n");
  const Output r = RunIn(dir.path(), Tosk() + " -s 3 p.dl");
  ASSERT_EQ(r.status, 0);
  // Nothing below Low or above High: every deal holds the predeal.
  EXPECT_EQ(r.out.find("Low"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("High"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Generated 20000 hands"), std::string::npos);
}

TEST(ScriptRun, ExhaustModeDealsEveryDivisionOnce) {
  TempDir dir;
  WriteFile(dir / "e.dl",
            "predeal north SAKQJT98765432\npredeal south HAKQJT98765432\n"
            "action frequency (diamonds(east), 0, 13), average hcp(west)\n");
  const Output r = RunIn(dir.path(), Tosk() + " -e -s 1 e.dl");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Generated 10400600 hands\nProduced 10400600 hands\n"), std::string::npos);
  // East holds k diamonds in (13 choose k)^2 of the divisions.
  long long choose = 1;
  for (int k = 0; k <= 13; ++k) {
    char row[64];
    std::snprintf(row, sizeof row, "%5d\t%8lld\n", k, choose * choose);
    EXPECT_NE(r.out.find(row), std::string::npos) << row;
    choose = choose * (13 - k) / (k + 1);
  }
  EXPECT_NE(r.out.find("\n10\n"), std::string::npos);  // West's average: half of the 20 left
  WriteFile(dir / "bad.dl", "predeal north SAKQJT98765432\naction average hcp(west)\n");
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " -e bad.dl").status, 2);
}

TEST(ScriptRun, DivisionByZeroNamesTheLineAndStopsWithTheCountsSoFar) {
  TempDir dir;
  WriteFile(dir / "z.dl", "generate 100000\n\naction average \"x\" 100 / (spades(north) - 7)\n");
  const Output one = RunIn(dir.path(), Tosk() + " -s 9 --threads 1 z.dl 2>&1");
  const Output two = RunIn(dir.path(), Tosk() + " -s 9 --threads 2 z.dl 2>&1");
  EXPECT_EQ(one.status, 2);
  const size_t at = one.out.find("Generated ");
  ASSERT_NE(at, std::string::npos);
  const long long generated = std::atoll(one.out.c_str() + at + 10);
  EXPECT_GT(generated, 1);
  EXPECT_LT(generated, 100000);
  EXPECT_NE(one.out.find("Produced " + std::to_string(generated - 1) + " hands"), std::string::npos);
  EXPECT_NE(one.out.find("tosk dealer: z.dl:3: division by zero; the run stopped after " +
                         std::to_string(generated) + " deals"),
            std::string::npos)
      << one.out;
  EXPECT_EQ(WithoutTimeAndSeed(one.out), WithoutTimeAndSeed(two.out));
  // The same in a printed expression, beside a frequency: nothing of that deal counted.
  WriteFile(dir / "p.dl", "generate 100000\naction printes(100 % (spades(north) - 7)), frequency (hcp(east), 0, 37)\n");
  const Output printed = RunIn(dir.path(), Tosk() + " -s 9 --threads 1 p.dl 2>&1");
  EXPECT_EQ(printed.status, 2);
  EXPECT_NE(printed.out.find("Produced " + std::to_string(generated - 1) + " hands"), std::string::npos);
  EXPECT_NE(printed.out.find("p.dl:2: division by zero"), std::string::npos) << printed.out;
}

TEST(ScriptRun, FlagsAsDealerReadsThem) {
  TempDir dir;
  WriteFile(dir / "f.dl", "generate 1000\nproduce 500\naction printoneline\n");
  const Output joined = RunIn(dir.path(), Tosk() + " -s7 -p3 -g 100 f.dl");
  EXPECT_NE(joined.out.find("Generated 3 hands\nProduced 3 hands\nInitial random seed 7\n"), std::string::npos);
  const Output quiet = RunIn(dir.path(), Tosk() + " -v -s 7 -p 3 f.dl");
  EXPECT_EQ(quiet.out.find("Generated"), std::string::npos);
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " -x f.dl").status, 2);
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " -p f.dl").status, 2);
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " missing.dl").status, 1);
  EXPECT_NE(RunIn(dir.path(), Tosk() + " --help").out.find("Usage: tosk dealer"), std::string::npos);
}

}  // namespace
}  // namespace tosk::test

namespace tosk::test {
namespace {

// A deal whose double-dummy tricks are plain: North all spades, South all
// hearts, East and West the minors.
TEST(ScriptRun, TricksFromTheSolver) {
  TempDir dir;
  WriteFile(dir / "t.dl",
            "produce 1\npredeal north SAKQJT98765432\npredeal south HAKQJT98765432\n"
            "predeal east DAKQJT9, C8765432\npredeal west D8765432, CAKQJT9\n"
            "action printes(tricks(north, spades), \" \", tricks(north, notrump), \" \", tricks(south, hearts),"
            " \" \", tricks(east, clubs), \" \", trick(west, diamonds), \" \", tricks(north, spades), \".\")\n");
  const Output r = RunIn(dir.path(), Tosk() + " -s 1 --threads 1 t.dl 2>&1");
  if (r.out.find("needs the DDS library") != std::string::npos) GTEST_SKIP() << r.out;
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.substr(0, r.out.find('.') + 1), "13 0 13 13 13 13.");
}

}  // namespace
}  // namespace tosk::test

namespace tosk::test {
namespace {

// -l: the deals of a solved-deal file in order, with its tricks; no solver.
TEST(ScriptRun, LibraryDealsAndTricksFromASolvedFile) {
  TempDir dir;
  WriteFile(dir / "l.dl", "action printoneline(tricks(north, notrump) * 100 + tricks(north, spades))\n");
  const std::string library = std::string(TOSK_FIXTURES) + "/dd/known.PDD";
  const Output r = RunIn(dir.path(), Tosk() + " -l 1 --library '" + library + "' -p 2 l.dl");
  ASSERT_EQ(r.status, 0);
  // The file's second deal (North holds every heart and East leads: no trick in
  // no trump or spades) and third (North the top minors, South every spade).
  EXPECT_EQ(r.out.substr(0, r.out.find("Generated")),
            "n .AKQJT98765432.. e ..AKQJT98.AKQJT9 s ..765432.8765432 w AKQJT98765432... 0\n"
            "n ..AKQJT98.AKQJT9 e ..765432.8765432 s AKQJT98765432... w .AKQJT98765432.. 1313\n");
  // GIB's library text under dealer's default name gives the same deals and tricks.
  WriteFile(dir / "library.dat", ReadFile(std::string(TOSK_FIXTURES) + "/dd/known.GDD"));
  EXPECT_EQ(WithoutTimeAndSeed(RunIn(dir.path(), Tosk() + " -l 1 -p 2 l.dl").out), WithoutTimeAndSeed(r.out));
  WriteFile(dir / "p.dl", "predeal north SA\naction printoneline\n");
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " -l 0 --library '" + library + "' p.dl").status, 2);
  EXPECT_EQ(RunIn(dir.path(), Tosk() + " -l 0 --library missing.PBB l.dl").status, 1);
}

}  // namespace
}  // namespace tosk::test

namespace tosk::test {
namespace {

// --json gives the actions' figures as numbers; --report the statistics report
// and the deal file over the produced deals; an output that cannot be written is
// found before dealing.
TEST(ScriptRun, JsonAndReportOverTheProducedDeals) {
  TempDir dir;
  WriteFile(dir / "j.dl",
            "produce 50\ncondition hcp(north) >= 20\n"
            "action average \"n\" hcp(north), frequency \"s\" (spades(south), 3, 5), frequency (hcp(north), 20, 21, spades(north), 4, 4)\n");
  const Output r = RunIn(dir.path(), Tosk() + " -s 5 --json j.json --report rep j.dl");
  ASSERT_EQ(r.status, 0);
  const std::string json = ReadFile(dir / "j.json");
  EXPECT_NE(json.find("\"produced\": 50"), std::string::npos) << json;
  EXPECT_NE(json.find("\"seed\": 5"), std::string::npos);
  EXPECT_NE(json.find("\"label\": \"s\""), std::string::npos);
  EXPECT_NE(json.find("\"low2\": 4"), std::string::npos);
  const std::string pbn = ReadFile(dir / "rep.PBN");
  EXPECT_NE(pbn.find("[Board \"50\"]"), std::string::npos);
  EXPECT_EQ(pbn.find("[Board \"51\"]"), std::string::npos);
  const std::string report = ReadFile(dir / "rep.txt");
  EXPECT_NE(report.find("deals produced 50"), std::string::npos) << report.substr(0, 300);
  EXPECT_NE(report.find("hand statistic"), std::string::npos);
  // A report in a folder that does not exist: refused before a deal is dealt.
  const Output bad = RunIn(dir.path(), Tosk() + " -s 5 --report nowhere/rep j.dl 2>&1");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out.find("Generated"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("nowhere/rep.txt"), std::string::npos) << bad.out;
}

}  // namespace
}  // namespace tosk::test

// The scale of the laws at its steps' edges; dealer's table steps early, giving one IMP more
// for 411..420 and 1191..1290.
TEST(ScriptRun, ImpsFollowTheScaleOfTheLaws) {
  const struct { int difference, imps; } kCases[] = {
      {0, 0},      {10, 0},     {20, 1},     {360, 8},    {370, 9},    {413, 9},    {420, 9},
      {430, 10},   {1090, 14},  {1100, 15},  {1191, 15},  {1290, 15},  {1300, 16},
      {3990, 23},  {4000, 24},  {9999, 24},  {-420, -9},  {-1250, -15}, {-4000, -24}};
  for (const auto& c : kCases) EXPECT_EQ(tosk::script::ImpsOfScore(c.difference), c.imps) << c.difference;
}
