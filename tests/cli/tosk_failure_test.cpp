// What `tosk` says when something goes wrong: unknown commands, files that
// cannot be written (each one line "tosk COMMAND: PATH: reason"), a full disk,
// and signals: SIGTERM and SIGHUP stop a run like Ctrl-C, a second Ctrl-C
// aborts and leaves the files of the earlier run as they were.
#include <gtest/gtest.h>
#include <regex>
#include <sys/mount.h>

#include <cctype>
#include <cstring>

#include "tests/cli/tosk_process.h"

namespace tosk::test {
namespace {

using namespace std::chrono_literals;

const char* kSmallRun = "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out/small\"\n";

TEST(ToskVersion, PrintsTheProgramAndItsVersion) {
  TempDir dir;
  ProcessResult r = RunTosk({"--version"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_GT(r.out.size(), 6u);
  EXPECT_EQ(r.out.substr(0, 5), "tosk ");
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.out[5]))) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

struct Failure {
  std::vector<std::string> args;
  std::string settings;  // written to run.toml when not empty
  int status;
  std::string message;   // a whole line of standard error
};

void PrintTo(const Failure& f, std::ostream* os) {
  for (const std::string& a : f.args) *os << a << ' ';
}

class FailureMessages : public ::testing::TestWithParam<Failure> {};

TEST_P(FailureMessages, OneLineNamingTheCause) {
  const Failure& f = GetParam();
  TempDir dir;
  fs::create_directories(dir / "out/taken.PBN");  // a directory where a file should go
  if (!f.settings.empty()) WriteFile(dir / "run.toml", f.settings);
  ProcessResult r = RunTosk(f.args, dir.path());
  EXPECT_EQ(r.status, f.status) << r.err;
  EXPECT_NE(("\n" + r.err).find("\n" + f.message + "\n"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailureMessages,
    ::testing::Values(
        Failure{{"foo"}, "", 2, "tosk: unknown command 'foo'"},
        Failure{{"stat"}, "", 2, "tosk: unknown command 'stat'; did you mean 'stats'?"},
        Failure{{"sttas", "run.toml"}, "", 2, "tosk: unknown command 'sttas'; did you mean 'stats'?"},
        Failure{{"settings", "foo"}, "", 2, "tosk: unknown command 'foo'"},
        Failure{{"settings", "shwo"}, "", 2, "tosk: unknown command 'shwo'; did you mean 'show'?"},
        Failure{{"stats", "--bogus"}, "", 2, "tosk: The following argument was not expected: --bogus"},
        Failure{{"stats", "run.toml", "--seed", "1"},
                "[run]\nfirst_hand_count = 2000\noutput_base_name = \"missing/x\"\n", 1,
                "tosk stats: missing/x.txt: No such file or directory"},
        Failure{{"stats", "run.toml", "--seed", "1"},
                "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out/taken\"\n", 1,
                "tosk stats: out/taken.PBN: Is a directory"},
        Failure{{"stats", "run.toml", "--seed", "1"},
                "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out/" + std::string(300, 'x') + "\"\n", 1,
                "tosk stats: out/" + std::string(300, 'x') + ".txt: File name too long"},
        Failure{{"dd", "bridge5", "run.toml"},
                "[run]\noutput_base_name = \"out/dd\"\n[dd]\ninput_files = [\"nothere\", \"a\", \"b\", \"c\"]\n", 1,
                "tosk dd bridge5: nothere.PBB: No such file or directory"}));

// A tmpfs of four pages holds the old files and the deal file, not the report.
TEST(ToskStats, FullDiskIsNamedAndKeepsTheOldReport) {
  TempDir dir;
  fs::create_directory(dir / "out");
  if (mount("tmpfs", (dir / "out").c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  struct Unmount {
    fs::path p;
    ~Unmount() { umount2(p.c_str(), MNT_DETACH); }
  } unmount{dir / "out"};
  WriteFile(dir / "out/small.txt", "the old report");
  WriteFile(dir / "small.toml", kSmallRun);
  ProcessResult r = RunTosk({"stats", "small.toml", "--seed", "4", "--threads", "1"}, dir.path());
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("tosk stats: out/small.txt: No space left on device\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("wrote out/small.txt"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "out/small.txt"), "the old report");
  for (const auto& e : fs::directory_iterator(dir / "out"))  // no temporary left behind
    EXPECT_EQ(e.path().filename().string().rfind("small.", 0), 0u) << e.path();
}

// The files of an earlier run with the same names stay as they were; the aborted
// run leaves only OUTPUT.PBN.part, as a killed solve does (nothing solved is
// lost). Its solver never returns, so the first Ctrl-C cannot end it before the
// second arrives.
TEST(ToskRun, SecondCtrlCKeepsTheFilesOfTheEarlierRun) {
  TempDir dir;
  WriteFile(dir / "out.PBN", "the earlier solutions");
  WriteFile(dir / "ravezidiv.txt", "the earlier report");
  PtyCapture pty;
  pid_t pid = StartHeldSolve(dir.path(), pty);
  ASSERT_TRUE(pty.WaitFor("holding dds", 20s)) << pty.Text();
  kill(pid, SIGINT);
  ASSERT_TRUE(pty.WaitFor("Ctrl-C again aborts", 20s)) << pty.Text();
  kill(pid, SIGINT);
  EXPECT_EQ(WaitStatus(pid), 130);
  pty.Finish();
  fs::remove(dir.path().string() + ".out");
  EXPECT_EQ(ReadFile(dir / "out.PBN"), "the earlier solutions");
  EXPECT_EQ(ReadFile(dir / "ravezidiv.txt"), "the earlier report");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"in.PBN", "out.PBN", "out.PBN.part", "ravezidiv.txt"}));
}

class StopSignal : public ::testing::TestWithParam<int> {};

// A job scheduler's SIGTERM or a closed terminal's SIGHUP: the run stops at its
// next checkpoint and writes a complete report.
TEST_P(StopSignal, StopsTheRunWithACompleteReport) {
  TempDir dir;
  fs::create_directory(dir / "out");
  WriteFile(dir / "long.toml", "[run]\nfirst_hand_count = 500000000\noutput_base_name = \"out/long\"\n");
  PtyCapture pty;
  pid_t pid = StartTosk({"stats", "long.toml", "--seed", "6", "--threads", "2"}, dir.path(),
                        dir.path().string() + ".out", "", pty.slave());
  pty.CloseSlave();
  // The bar of the largest run keeps its rate on 80 columns.
  ASSERT_TRUE(pty.WaitFor("tries/s", 20s)) << pty.Text();
  kill(pid, GetParam());
  EXPECT_EQ(WaitStatus(pid), 3);  // stopped before it completed
  std::string text = pty.Finish();
  fs::remove(dir.path().string() + ".out");
  EXPECT_TRUE(std::regex_search(text, std::regex("tosk stats: stopped after [0-9]+ of 500000000, wrote out/long.txt, out/long.PBN \\(seed 6\\)")))
      << text;
  const std::string report = ReadFile(dir / "out/long.txt");
  size_t lines = 0;
  for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 2600u);
  EXPECT_TRUE(std::regex_search(report.substr(0, report.find("\r\n")),
                                std::regex("^total time is +[0-9]+ seconds  \\(stopped after [0-9]+ of 500000000 first hands\\)$")))
      << report.substr(0, 100);
  EXPECT_NE(report.find("**************** West hand statistic ****************"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "out/long.PBN").find("[Board \"10\"]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(TermAndHangUp, StopSignal, ::testing::Values(SIGTERM, SIGHUP));

}  // namespace
}  // namespace tosk::test
