// File names from the settings reach the disk only when they are plain names: a
// control character (a NUL cuts the forced extension off) or an empty output name
// stops the command with exit status 2 before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/tosk_process.h"

namespace tosk::test {
namespace {

// Every file and folder under root, relative, sorted.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(e.path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}

struct NameCase {
  std::vector<std::string> args;  // s.toml holds the settings
  const char* settings;
  int status;
  const char* words;                // standard error must hold these
  std::vector<std::string> written;  // beside s.toml, sub and victim.conf
};

class SettingsFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsFileNames, RefusedBeforeAnythingIsWritten) {
  const NameCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "s.toml", std::string("[run]\nfirst_hand_count = 2000\npbn_deal_count = 4\n") + c.settings);
  WriteFile(dir / "victim.conf", "keep");
  fs::create_directory(dir / "sub");
  ProcessResult r = RunTosk(c.args, dir.path());
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
  std::vector<std::string> expected = {"s.toml", "sub", "victim.conf"};
  expected.insert(expected.end(), c.written.begin(), c.written.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(dir.path()), expected);
  EXPECT_EQ(ReadFile(dir / "victim.conf"), "keep");
}

const std::vector<std::string> kStats = {"stats", "s.toml", "--seed", "1", "--threads", "1", "--quiet"};

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFileNames,
    ::testing::Values(
        NameCase{kStats, "output_base_name = \"victim.conf\\u0000\"\n", 2,
                 "tosk: s.toml: run.output_base_name: file name \"victim.conf\\u0000\" holds a control character\n",
                 {}},
        NameCase{kStats, "output_base_name = \"a\\u0000b\"\n", 2, "run.output_base_name: file name \"a\\u0000b\"", {}},
        NameCase{kStats, "output_base_name = \"\"\n", 2, "tosk: s.toml: run.output_base_name: empty", {}},
        NameCase{kStats, "json_output = \"j\\u0007\"\n", 2, "run.json_output: file name \"j\\u0007\"", {}},
        NameCase{{"file", "pbn-to-pdd", "s.toml", "--quiet"},
                 "[files]\nconvert_output = \"victim.conf\\u001b\"\n", 2, "files.convert_output: file name", {}},
        NameCase{{"settings", "convert", "s.toml", "out.tos"}, "[dd]\ninput_files = [\"a\", \"b\\n\", \"c\", \"d\"]\n",
                 2, "dd.input_files: file name \"b\\u000A\"", {}},
        // Sub-directories are allowed.
        NameCase{kStats, "output_base_name = \"sub/deals\"\n", 0, "", {"sub/deals.PBN", "sub/deals.txt"}},
        // A warning lets the run go on; an error stops it.
        NameCase{kStats, "output_base_name = \"w\"\n[dd]\nns_tricks = [9, 7]\n", 0,
                 "tosk: s.toml: warning: dd.ns_tricks: minimum 9 is above maximum 7", {"w.PBN", "w.txt"}},
        NameCase{kStats, "[north]\nspecific_cards = [\"SA\"]\n[west]\nspecific_cards = [\"SA\"]\n", 2,
                 "tosk: s.toml: west.specific_cards: SA also given to north", {}}));

}  // namespace
}  // namespace tosk::test
