// `tosk dd VARIANT [SETTINGS]` as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "dd_test_util.h"

namespace tosk {
namespace {

using namespace ddtest;

// Runs the binary through the shell inside dir with --quiet added, sending its output to
// stdout.log and stderr.log in that same directory, and returns the exit status, or -1 when the
// child did not exit normally.
int RunTosk(const TempDir& dir, const std::string& args) {
  const std::string command = "cd '" + dir.path().string() + "' && '" + TOSK_BINARY + "' " + args +
                              " --quiet >stdout.log 2>stderr.log";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DdCommand, RunsAVariant) {
  TempDir dir;
  dir.Copy("dd/rand2k.PBB");
  WriteFile(dir / "s.toml", "[run]\noutput_base_name = \"res\"\n[dd]\ninput_files = [\"rand2k\", \"a\", \"b\", \"c\"]\n");
  ASSERT_EQ(RunTosk(dir, "dd bridge6 s.toml --threads 2"), 0);
  const std::string txt = ReadFile(dir / "res.txt");
  EXPECT_EQ(txt.rfind("total time is", 0), 0u);
  EXPECT_NE(txt.find("\r\nInput pbb file 1 is " + (dir / "rand2k.PBB").string() + "\r\n"), std::string::npos);
  size_t lines = 0;
  // Counts CRLF terminators; each search resumes two bytes past the last match, so 2600 means
  // exactly that many report lines.
  for (size_t at = txt.find("\r\n"); at != std::string::npos; at = txt.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 2600u);
  EXPECT_EQ(CountBoards(ReadFile(dir / "res.PBN")), 10);
  EXPECT_NE(ReadFile(dir / "stderr.log").find("tosk dd bridge6: wrote res.txt, res.PBN"), std::string::npos);
}

TEST(DdCommand, MissingInputSavesTheFailureLines) {
  TempDir dir;
  WriteFile(dir / "s.toml", "[run]\noutput_base_name = \"res\"\n[dd]\ninput_files = [\"gone\", \"a\", \"b\", \"c\"]\n");
  EXPECT_EQ(RunTosk(dir, "dd bridge2 s.toml"), 1);
  const std::string txt = ReadFile(dir / "res.txt");
  // The +12 covers "File error" (10 bytes) and its CRLF, so the compared prefix ends exactly with
  // that line.
  EXPECT_EQ(txt.substr(0, txt.find("File error") + 12),
            "\r\nInput pdd file 1 is " + (dir / "gone.PDD").string() + "\r\nFile error\r\n");
  EXPECT_NE(ReadFile(dir / "stderr.log").find("file error"), std::string::npos);
}

TEST(DdCommand, UnknownVariantRunsNothing) {
  TempDir dir;
  // Exit status 2 is the same status the command-line usage failures return; the later checks
  // confirm no report or PBN file was created.
  EXPECT_EQ(RunTosk(dir, "dd bridge4"), 2);
  EXPECT_FALSE(fs::exists(dir / "ravezidiv.txt"));
  EXPECT_FALSE(fs::exists(dir / "ravezidiv.PBN"));
}

}  // namespace
}  // namespace tosk
