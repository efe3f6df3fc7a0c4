// Nothing solved is lost: an output cut anywhere (a kill, a time limit) is
// resumed into exactly the file an uninterrupted run writes, and a run that
// cannot solve or is killed leaves an older output as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "solve/run.h"
#include "solve_test_util.h"

namespace tosk {
namespace {

using namespace solvetest;

SolveRunResult SolveFile(const TempDir& dir, bool resume, bool stopAtOnce = false) {
  SettingsSet settings;
  settings.run.outputBaseName = (dir / "report").string();
  SolveOptions options;
  options.inputPath = (dir / "in.PBN").string();
  options.outputPath = (dir / "out.PBN").string();
  options.resume = resume;
  options.threads = 1;
  RunControl control;
  if (stopAtOnce) control.RequestStop();
  ReportBuffer report;
  return RunSolve(settings, options, control, report);
}

// known.PBN with a byte-order mark, a block without a deal and a deal that is
// skipped, so that every kind of block stands at a cut.
std::string Input() {
  std::string known = ReadFile(Fixture("dd/known.PBN"));
  std::string text = "\xEF\xBB\xBF" + FirstDeals(known, 3);
  text += "[Event \"no deal here\"]\r\n\r\n[Event \"\"]\r\n[Deal \"N:- - - -\"]\r\n\r\n";
  text += known.substr(FirstDeals(known, 3).size());
  return text;
}

TEST(SolveResume, AnOutputCutAnywhereIsCompletedIntoTheUninterruptedFile) {
  TempDir dir;
  WriteFile(dir / "in.PBN", Input());
  ASSERT_TRUE(SolveFile(dir, false).Ok());
  const std::string whole = ReadFile(dir / "out.PBN");
  const size_t block = whole.find("\r\n\r\n") + 4;  // the end of the first block
  ASSERT_LT(block, whole.size());

  struct Cut {
    const char* what;
    size_t bytes;
    int keptAtLeast;  // solved deals kept from the cut file
  };
  const Cut cuts[] = {
      {"empty file", 0, 0},
      {"inside the byte-order mark", 2, 0},
      {"inside the first block", block / 2, 0},
      {"after the first block", block, 1},
      {"in the next block's last line", whole.find("%%!R", block) + 7, 1},
      {"one byte short", whole.size() - 1, 6},
      {"whole", whole.size(), 7},
  };
  for (const Cut& c : cuts) {
    WriteFile(dir / "out.PBN", whole.substr(0, c.bytes));
    SolveRunResult r = SolveFile(dir, true);
    ASSERT_TRUE(r.Ok()) << c.what;
    EXPECT_EQ(ReadFile(dir / "out.PBN"), whole) << c.what;
    EXPECT_EQ(r.counts.solved, 7) << c.what;
    EXPECT_GE(r.counts.kept, c.keptAtLeast) << c.what;
    EXPECT_LT(r.counts.kept, c.bytes == whole.size() ? 8 : 7) << c.what;
  }

  // An output of another input, or with a wrong solution, keeps nothing from there on.
  std::string wrong = whole;
  size_t digits = wrong.find("%%!R ", block) + 5;
  wrong[digits] = wrong[digits] == '0' ? '1' : '0';
  WriteFile(dir / "out.PBN", wrong);
  SolveRunResult r = SolveFile(dir, true);
  EXPECT_EQ(r.counts.kept, 1);
  EXPECT_EQ(ReadFile(dir / "out.PBN"), whole);

  // Stopped before the comparison reached the end: the rest stays for the next resume.
  WriteFile(dir / "out.PBN", whole);
  r = SolveFile(dir, true, /*stopAtOnce=*/true);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(ReadFile(dir / "out.PBN"), whole);

  WriteFile(dir / "out.PBN", ReadFile(Fixture("dd/known.PBN")) + "tail");
  r = SolveFile(dir, true);
  EXPECT_EQ(r.counts.kept, 0);
  EXPECT_EQ(ReadFile(dir / "out.PBN"), whole);
}

TEST(SolveResume, SigtermMidFileThenResumeGivesTheUninterruptedFile) {
  TempDir dir;
  WriteFile(dir / "in.PBN", FirstDeals(ReadFile(Fixture("dd/rand2k.PBN")), 40));
  ASSERT_EQ(Tosk(dir, "solve in whole --threads 1 --quiet"), 0) << ReadFile(dir / "err.txt");
  const std::string whole = ReadFile(dir / "whole.PBN");

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    execl(kTosk.c_str(), "tosk", "solve", "in", "out", "--resume", "--threads", "1", "--quiet",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Stopped once some deals are on disk, long before the last.
  auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (ReadSolutions(ReadFile(dir / "out.PBN")).solutionLines < 4 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  const int solvedBefore = ReadSolutions(ReadFile(dir / "out.PBN")).solutionLines;
  EXPECT_GE(solvedBefore, 4);
  EXPECT_LT(solvedBefore, 40);
  EXPECT_EQ(ReadFile(dir / "whole.PBN").substr(0, ReadFile(dir / "out.PBN").size()),
            ReadFile(dir / "out.PBN"));  // what is there is the uninterrupted run's beginning

  ASSERT_EQ(Tosk(dir, "solve in out --resume --threads 1 --quiet"), 0) << ReadFile(dir / "err.txt");
  EXPECT_EQ(ReadFile(dir / "out.PBN"), whole);
  EXPECT_EQ(ReportLine(ReadFile(dir / "ravezidiv.txt"), "Number of deals kept from the earlier output is "),
            "Number of deals kept from the earlier output is     " + std::to_string(solvedBefore) + "  ");
}

TEST(SolveResume, ARunThatCannotSolveLeavesTheOutputAsItWas) {
  struct Case {
    const char* library;
    const char* message;  // the start of the line on standard error
  };
  const Case cases[] = {
      {"/nonexistent/libdds.so.0",
       "tosk solve: /nonexistent/libdds.so.0: cannot open shared object file: No such file or directory"},
      {"libm.so.6", "tosk solve: "},  // loads, but has no solver
  };
  for (const Case& c : cases) {
    for (const char* mode : {"", " --resume"}) {
      TempDir dir;
      WriteFile(dir / "in.PBN", ReadFile(Fixture("dd/known.PBN")));
      WriteFile(dir / "out.PBN", "an older output");
      EXPECT_EQ(Tosk(dir, std::string("solve in out --quiet") + mode,
                     std::string("TOSK_DDS_LIBRARY=") + c.library),
                1)
          << c.library << mode;
      std::string err = ReadFile(dir / "err.txt");
      EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
      EXPECT_NE(err.find(c.library), std::string::npos) << err;
      EXPECT_EQ(ReadFile(dir / "out.PBN"), "an older output") << c.library << mode;
      EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));
      EXPECT_NE(ReportLine(ReadFile(dir / "ravezidiv.txt"), "Solver library not loaded: "), "");
    }
  }
}

TEST(SolveResume, ASolverThatBreaksOffLeavesTheOlderOutputAsItWas) {
  TempDir dir;
  // Solves the first batch (one deal at --threads 1), fails the next.
  WriteFile(dir / "in.PBN", ReadFile(Fixture("dd/known.PBN")));
  WriteFile(dir / "out.PBN", "an older output");
  EXPECT_EQ(Tosk(dir, "solve in out --threads 1 --quiet",
                 "TOSK_DDS_LIBRARY=" + Quote(TOSK_FAILING_DDS)),
            1);
  EXPECT_EQ(ReadFile(dir / "out.PBN"), "an older output");
  EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));
  EXPECT_EQ(ReadFile(dir / "err.txt"),
            "tosk solve: solver error: the second batch fails\n"
            "tosk solve: file error, wrote ravezidiv.txt (1 deals solved)\n");
  EXPECT_EQ(ReportLine(ReadFile(dir / "ravezidiv.txt"), "Solver error: "),
            "Solver error: the second batch fails");
}

TEST(SolveResume, AFreshRunReplacesWhatALinkNamesAndKeepsItsPermissions) {
  TempDir dir;
  WriteFile(dir / "in.PBN", FirstDeals(ReadFile(Fixture("dd/known.PBN")), 2));
  fs::create_directory(dir / "keep");
  WriteFile(dir / "keep/solved.PBN", "an older output");
  ASSERT_EQ(chmod((dir / "keep/solved.PBN").c_str(), 0600), 0);
  fs::create_symlink(dir / "keep/solved.PBN", dir / "out.PBN");
  ASSERT_TRUE(SolveFile(dir, false).Ok());
  EXPECT_TRUE(fs::is_symlink(dir / "out.PBN"));
  EXPECT_EQ(ReadSolutions(ReadFile(dir / "keep/solved.PBN")).solutionLines, 2);
  struct stat st {};
  ASSERT_EQ(stat((dir / "keep/solved.PBN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));
}

TEST(SolveResume, WithoutResumeAnOlderOutputIsReplacedOnlyAtTheEnd) {
  TempDir dir;
  WriteFile(dir / "in.PBN", FirstDeals(ReadFile(Fixture("dd/known.PBN")), 2));
  WriteFile(dir / "out.PBN", "an older output");
  WriteFile(dir / "out.PBN.part", "left by a killed run");
  ASSERT_TRUE(SolveFile(dir, false).Ok());
  EXPECT_EQ(ReadSolutions(ReadFile(dir / "out.PBN")).solutionLines, 2);
  EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));

  // Killed outright: the older output is whole, the work so far in OUTPUT.part.
  WriteFile(dir / "in.PBN", FirstDeals(ReadFile(Fixture("dd/rand2k.PBN")), 200));
  const std::string older = ReadFile(dir / "out.PBN");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    execl(kTosk.c_str(), "tosk", "solve", "in", "out", "--threads", "1", "--quiet",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (ReadSolutions(ReadFile(dir / "out.PBN.part")).solutionLines < 1 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(ReadFile(dir / "out.PBN"), older);
  EXPECT_GE(ReadSolutions(ReadFile(dir / "out.PBN.part")).solutionLines, 1);
}

}  // namespace
}  // namespace tosk
