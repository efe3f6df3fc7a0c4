/*
 * Runs tosk as a child process in a scratch directory and checks where a run's JSON document goes:
 * to the file --json names, to standard output for "-", or to run.json_output from the settings.
 * It also checks that a --json name matching one of the run's own files is refused. Each test
 * writes its settings as TOML text, then parses what the run produced with nlohmann::json.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/tosk_process.h"

namespace tosk {
namespace {

using nlohmann::json;
using test::ReadFile;
using test::RunTosk;
using test::TempDir;
using test::WriteFile;

TEST(JsonCli, StatsWritesTheFileAndNamesIt) {
  TempDir dir;
  WriteFile(dir / "s.toml", "[run]\nfirst_hand_count = 2000\n");
  const test::ProcessResult r = RunTosk({"stats", "s.toml", "--seed", "5", "--json", "deals.json", "--quiet"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("deals.json"), std::string::npos) << r.err;
  const json d = json::parse(ReadFile(dir / "deals.json"));
  // found must equal first_hand_count, 2000, and seed must echo the --seed 5 given on the command
  // line.
  EXPECT_EQ(d["found"], 2000);
  EXPECT_EQ(d["seed"], 5);
}

// "--json -" prints the document on standard output and writes no JSON file,
// not even the one the settings name.
TEST(JsonCli, DashSendsTheDocumentToStandardOutput) {
  TempDir dir;
  WriteFile(dir / "s.toml", "[run]\nfirst_hand_count = 2000\njson_output = \"kept\"\n");
  const test::ProcessResult r = RunTosk({"stats", "s.toml", "--seed", "5", "--json", "-", "--quiet"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole of standard output must parse as one JSON value, so nothing else may be printed
  // there.
  const json d = json::parse(r.out);
  EXPECT_EQ(d["found"], 2000);
  EXPECT_EQ(d["seats"]["south"]["hcp"]["total"], 2000);
  EXPECT_FALSE(std::filesystem::exists(dir / "kept.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}

// --json naming a file the run reads or writes is a bad command line: exit 2,
// that file untouched, nothing written.
TEST(JsonCli, JsonFileThatWouldReplaceARunFileIsRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* victim;
  };
  // The ./ prefix in the second case shows the check compares the paths the names lead to, not the
  // text given; the dd cases guard input files rather than outputs.
  const Case cases[] = {
      {{"stats", "s.toml", "--json", "out.txt"}, "out.txt"},
      {{"stats", "s.toml", "--json", "./out.PBN"}, "out.PBN"},
      {{"stats", "s.toml", "--json", "s.toml"}, "s.toml"},
      {{"dd", "bridge5", "s.toml", "--json", "rand2k.PBB"}, "rand2k.PBB"},
      {{"dd", "bridge2", "s.toml", "--json", "rand2k.PDD"}, "rand2k.PDD"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Copy("dd/rand2k.PBB");
    dir.Copy("dd/rand2k.PDD");
    const std::string settings =
        "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out\"\n[dd]\ninput_files = [\"rand2k\", \"a\", \"b\", \"c\"]\n";
    WriteFile(dir / "s.toml", settings);
    WriteFile(dir / "out.txt", "old report");
    WriteFile(dir / "out.PBN", "old deals");
    const std::string before = ReadFile(dir / c.victim);
    std::vector<std::string> args = c.args;
    args.push_back("--quiet");
    const test::ProcessResult r = RunTosk(args, dir.path());
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--json would replace"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / c.victim), before);
    // Checked in every case, not only when out.txt is the victim: a refused run writes nothing at
    // all.
    EXPECT_EQ(ReadFile(dir / "out.txt"), "old report");
  }
}

// run.json_output in the settings, a double-dummy run.
TEST(JsonCli, DdWritesJsonOutputFromTheSettings) {
  TempDir dir;
  dir.Copy("dd/rand2k.PBB");
  WriteFile(dir / "s.toml", "[run]\njson_output = \"stats\"\n[dd]\ninput_files = [\"rand2k\", \"a\", \"b\", \"c\"]\n");
  const test::ProcessResult r = RunTosk({"dd", "bridge5", "s.toml", "--quiet"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // json_output = "stats" gains the .json extension in the working directory.
  const json d = json::parse(ReadFile(dir / "stats.json"));
  EXPECT_EQ(d["run"], "dd");
  EXPECT_EQ(d["examined"], 2000);
  // The NS best-tricks tally must total the found count, so every deal found lands in it once.
  EXPECT_EQ(d["tricks"]["ns"]["best"]["total"], d["found"]);
}

}  // namespace
}  // namespace tosk
