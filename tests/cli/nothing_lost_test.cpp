// What a user keeps survives what other runs and odd files do: two runs that
// want one file (two real processes), standard output that cannot be written,
// FIFOs named as outputs, the temporaries of a killed run, and a failing
// command beside another command's report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "run/file_lock.h"
#include "run/status.h"
#include "tests/cli/tosk_process.h"
#include "tests/common/small_disk.h"

namespace tosk::test {
namespace {

using namespace std::chrono_literals;

const fs::path kFixtures = TOSK_FIXTURES;

// Waits for pid at most limit; a process still running then is killed (the
// test fails rather than hangs) and -1 returned.
int WaitAtMost(pid_t pid, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

ProcessResult RunWithin(const std::vector<std::string>& args, const fs::path& dir, std::chrono::seconds limit,
                        const fs::path& out = fs::path()) {
  fs::path outFile = out.empty() ? dir.parent_path() / (dir.filename().string() + ".out") : out;
  fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
  ProcessResult r;
  r.status = WaitAtMost(StartTosk(args, dir, outFile, err), limit);
  if (out.empty()) r.out = ReadFile(outFile), fs::remove(outFile);
  r.err = ReadFile(err);
  fs::remove(err);
  return r;
}

const char* kAddSettings = "[run]\noutput_base_name = \"%s\"\n[files]\ninput2 = \"%s\"\nadd_to = \"db\"\n";

std::string AddSettings(const char* report, const char* input) {
  char text[200];
  std::snprintf(text, sizeof text, kAddSettings, report, input);
  return text;
}

// Another run holding the file: refused at once, naming the file and the
// process; nothing touched, the report neither.
TEST(RunsSideBySide, ASecondRunRefusesAtOnceNamingTheOtherProcess) {
  TempDir dir;
  const std::string db = ReadFile(kFixtures / "dd/known.PBB");
  WriteFile(dir / "db.PBB", db);
  WriteFile(dir / "in.PBB", ReadFile(kFixtures / "dd/rand2k.PBB"));
  WriteFile(dir / "add.toml", AddSettings("rep", "in"));
  WriteFile(dir / "rep.txt", "a report kept");
  FileLocks other;
  ASSERT_TRUE(other.Acquire({dir.Path("db.PBB")}, false).ok());
  ProcessResult r = RunWithin({"file", "add-pbb", "add.toml", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tosk file: db.PBB: in use by another tosk run (process " + std::to_string(getpid()) +
                       "); nothing done (--wait-lock waits for it)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(dir / "db.PBB"), db);
  EXPECT_EQ(ReadFile(dir / "rep.txt"), "a report kept");

  // A solve whose output another run holds touches neither it nor the report.
  WriteFile(dir / "in.PBN", ReadFile(kFixtures / "dd/known.PBN"));
  WriteFile(dir / "sol.PBN", "solved before");
  ASSERT_TRUE(other.Acquire({dir.Path("sol.PBN")}, false).ok());
  r = RunWithin({"solve", "in", "sol", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tosk solve: sol.PBN: in use by another tosk run (process " + std::to_string(getpid())),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(dir / "sol.PBN"), "solved before");
  EXPECT_FALSE(fs::exists(dir / "ravezidiv.txt"));
}

TEST(RunsSideBySide, WaitLockWaitsForTheOtherRun) {
  TempDir dir;
  const std::string db = ReadFile(kFixtures / "dd/known.PBB");
  const std::string in = ReadFile(kFixtures / "dd/rand2k.PBB");
  WriteFile(dir / "db.PBB", db);
  WriteFile(dir / "in.PBB", in);
  WriteFile(dir / "add.toml", AddSettings("rep", "in"));
  auto other = std::make_unique<FileLocks>();
  ASSERT_TRUE(other->Acquire({dir.Path("db.PBB")}, false).ok());
  fs::path out = dir.path().string() + ".out", err = dir.path().string() + ".err";
  pid_t pid = StartTosk({"file", "add-pbb", "add.toml", "--quiet", "--wait-lock"}, dir.path(), out, err);
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(ReadFile(dir / "db.PBB"), db);  // still waiting
  other.reset();
  EXPECT_EQ(WaitAtMost(pid, 60s), 0) << ReadFile(err);
  EXPECT_EQ(ReadFile(dir / "db.PBB"), db + in);
  fs::remove(out);
  fs::remove(err);
}

// A run that is writing its files still holds them for as long as it runs:
// its own sweep of the directory (every run sweeps where it writes) must not
// cost it its locks. A second statistics run onto the same files is refused.
TEST(RunsSideBySide, ARunningStatisticsRunKeepsItsFiles) {
  TempDir dir;
  WriteFile(dir / "long.toml", "[run]\nfirst_hand_count = 500000000\noutput_base_name = \"out\"\n");
  WriteFile(dir / "short.toml", "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out\"\n");
  const std::string base = dir.path().string();
  pid_t first = StartTosk({"stats", "long.toml", "--quiet", "--threads", "1"}, dir.path(), base + ".o1", base + ".e1");
  // Its temporaries stand once it has locked, swept and begun to write.
  auto temporaries = [&] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().extension() == ".tmp") ++n;
    return n;
  };
  for (int i = 0; i < 600 && temporaries() == 0; ++i) std::this_thread::sleep_for(50ms);
  ASSERT_GT(temporaries(), 0);
  ProcessResult r = RunWithin({"stats", "short.toml", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("in use by another tosk run (process " + std::to_string(first) + ")"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
  kill(first, SIGINT);
  EXPECT_EQ(WaitAtMost(first, 60s), 3) << ReadFile(base + ".e1");
  EXPECT_TRUE(fs::exists(dir / "out.txt"));
  fs::remove(base + ".o1");
  fs::remove(base + ".e1");
}

// Two real runs appending to one file at once: both land, whole.
TEST(RunsSideBySide, TwoAppendsToOneFileBothLand) {
  TempDir dir;
  const std::string big = ReadFile(kFixtures / "dd/rand2k.PBB");
  std::string a;
  for (int i = 0; i < 20; ++i) a += big;
  const std::string b = ReadFile(kFixtures / "dd/known.PBB");
  WriteFile(dir / "a.PBB", a);
  WriteFile(dir / "b.PBB", b);
  WriteFile(dir / "a.toml", AddSettings("ra", "a"));
  WriteFile(dir / "b.toml", AddSettings("rb", "b"));
  const std::string base = dir.path().string();
  pid_t first = StartTosk({"file", "add-pbb", "a.toml", "--quiet", "--wait-lock"}, dir.path(), base + ".o1", base + ".e1");
  pid_t second = StartTosk({"file", "add-pbb", "b.toml", "--quiet", "--wait-lock"}, dir.path(), base + ".o2", base + ".e2");
  EXPECT_EQ(WaitAtMost(first, 120s), 0) << ReadFile(base + ".e1");
  EXPECT_EQ(WaitAtMost(second, 120s), 0) << ReadFile(base + ".e2");
  const std::string db = ReadFile(dir / "db.PBB");
  EXPECT_TRUE(db == a + b || db == b + a) << db.size();
  for (const char* f : {".o1", ".e1", ".o2", ".e2"}) fs::remove(base + f);
  for (const std::string& name : dir.Entries()) EXPECT_EQ(name.find(".tosk-"), std::string::npos) << name;
}

struct StdoutCase {
  std::vector<std::string> args;
  std::string message;  // on standard error
};

// Standard output on a full device: the command says so and exits 1.
TEST(StandardOutput, AFailedWriteIsNamedAndExitsOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const StdoutCase cases[] = {
      {{"settings", "show"}, "tosk: standard output: No space left on device"},
      {{"conditions"}, "tosk: standard output: No space left on device"},
      {{"stats", "small.toml", "--json", "-", "--quiet"}, "tosk stats: standard output: No space left on device"},
  };
  for (const StdoutCase& c : cases) {
    TempDir dir;
    WriteFile(dir / "small.toml", "[run]\nfirst_hand_count = 2000\noutput_base_name = \"small\"\n");
    ProcessResult r = RunWithin(c.args, dir.path(), 120s, "/dev/full");
    EXPECT_EQ(r.status, 1) << c.args[0] << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// A FIFO where an output goes is refused before the run: nothing waits on it.
TEST(OnlyRegularFiles, AFifoAsAnOutputIsRefusedAtOnce) {
  TempDir dir;
  WriteFile(dir / "in.PBN", ReadFile(kFixtures / "dd/known.PBN"));
  ASSERT_EQ(mkfifo((dir / "out.PBB").c_str(), 0600), 0);
  WriteFile(dir / "conv.toml", "[files]\npbn_input = \"in\"\nconvert_output = \"out\"\n");
  ProcessResult r = RunWithin({"file", "pbn-to-pbb", "conv.toml", "--quiet"}, dir.path(), 20s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("out.PBB: " + ErrorText(kErrNotRegularFile)), std::string::npos) << r.err;

  ASSERT_EQ(mkfifo((dir / "sol.PBN").c_str(), 0600), 0);
  fs::create_directory(dir / "dir.PBN");
  for (const char* out : {"sol", "dir"}) {
    r = RunWithin({"solve", "in", out, "--resume", "--quiet"}, dir.path(), 20s);
    EXPECT_EQ(r.status, 1) << out << r.err;
    EXPECT_NE(r.err.find(std::string(out) + ".PBN: "), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "sol.PBN"));
  EXPECT_TRUE(fs::is_directory(dir / "dir.PBN"));

  // The dealer's report names the FIFO in tosk's words, not as an unknown error number.
  ASSERT_EQ(mkfifo((dir / "rep.txt").c_str(), 0600), 0);
  WriteFile(dir / "s.dl", "generate 100\nproduce 2\naction printall\n");
  r = RunWithin({"dealer", "s.dl", "--report", "rep"}, dir.path(), 20s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("rep.txt: " + ErrorText(kErrNotRegularFile)), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_fifo(dir / "rep.txt"));
}

// A FIFO named as an input is refused too: opening it would wait for a writer,
// and the run could not be stopped meanwhile. The outputs are left alone.
TEST(OnlyRegularFiles, AFifoAsAnInputIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "in.PBN").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir / "in.PBB").c_str(), 0600), 0);
  WriteFile(dir / "out.PBN", "kept deals\n");
  WriteFile(dir / "sort.toml", "[files]\ninput1 = \"in\"\noutput1 = \"out\"\n");
  struct Case {
    std::vector<std::string> args;
    const char* fifo;
  };
  for (const Case& c : {Case{{"solve", "in", "out", "--quiet"}, "in.PBN"},
                        Case{{"file", "sort-20k", "sort.toml", "--quiet"}, "in.PBB"}}) {
    ProcessResult r = RunWithin(c.args, dir.path(), 20s);
    EXPECT_EQ(r.status, 1) << c.args[0] << r.err;
    EXPECT_NE(r.err.find(std::string(c.fifo) + ": " + ErrorText(kErrNotRegularInput)), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadFile(dir / "out.PBN"), "kept deals\n");
  EXPECT_FALSE(fs::exists(dir / "out.PBB"));
}

// A killed run's temporaries are removed, and named, by the next run that
// writes in their directory; those of a live process stay.
TEST(Temporaries, ThoseOfGoneProcessesAreRemovedAndNamed) {
  TempDir dir;
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale = ".tosk-" + std::to_string(gone) + "-1a2b.tmp";
  const std::string live = ".tosk-" + std::to_string(getpid()) + "-1a2b.tmp";
  WriteFile(dir / stale, "half a file");
  WriteFile(dir / live, "a file being written");
  WriteFile(dir / "in.PBN", ReadFile(kFixtures / "dd/known.PBN"));
  WriteFile(dir / "conv.toml", "[files]\npbn_input = \"in\"\nconvert_output = \"out\"\n");
  ProcessResult r = RunWithin({"file", "pbn-to-pbb", "conv.toml", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir / stale));
  EXPECT_TRUE(fs::exists(dir / live));
  EXPECT_NE(r.err.find("removed ./" + stale + ", left by a tosk run that was killed"), std::string::npos) << r.err;
}

// A command that fails before it does any work leaves another command's report alone.
TEST(OneCommandsFailure, LeavesAnotherRunsReportAlone) {
  TempDir dir;
  WriteFile(dir / "ravezidiv.txt", "the statistics run's report");
  ProcessResult r = RunWithin({"solve", "nonexist", "out", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("tosk solve: nonexist.PBN: No such file or directory"), std::string::npos) << r.err;
  r = RunWithin({"file", "pdd-to-pbb", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ZORgdd2.PDD: No such file or directory"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "ravezidiv.txt"), "the statistics run's report");
  EXPECT_FALSE(fs::exists(dir / "out.PBN"));
}

// Names given on the command line pass the checks of names in a settings file;
// a name that fits is never made too long by the temporary written first.
TEST(CommandLineNames, AreCheckedAndAValidNameAlwaysFits) {
  TempDir dir;
  WriteFile(dir / "ten.PBN", ReadFile(kFixtures / "dd/known.PBN"));
  WriteFile(dir / "small.toml", "[run]\nfirst_hand_count = 2000\noutput_base_name = \"small\"\n");
  ProcessResult r = RunWithin({"solve", "ten", "new\nline", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tosk solve: \"new\\u000Aline\": holds a control character\n");
  r = RunWithin({"stats", "small.toml", "--json", "j\nx.json", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tosk stats: --json \"j\\u000Ax.json\": holds a control character\n");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"small.toml", "ten.PBN"}));

  const std::string longest(251, 'x');  // with ".PBN": 255 bytes, the most a name may hold
  r = RunWithin({"solve", "ten", longest, "--quiet", "--threads", "1"}, dir.path(), 300s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(dir / (longest + ".PBN")).find("[DoubleDummyTricks"), std::string::npos);
  for (const std::string& name : dir.Entries()) EXPECT_EQ(name.find(".tosk-"), std::string::npos) << name;
}

// --resume onto the output of another input touches nothing and says which
// deal differs.
TEST(SolveResume, RefusesTheOutputOfAnotherInput) {
  TempDir dir;
  WriteFile(dir / "ten.PBN", ReadFile(kFixtures / "dd/known.PBN"));
  WriteFile(dir / "other.PBN", ReadFile(kFixtures / "dd/rand2k.PBN"));
  ProcessResult r = RunWithin({"solve", "ten", "precious", "--quiet", "--threads", "1"}, dir.path(), 300s);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string precious = ReadFile(dir / "precious.PBN");
  const std::string report = ReadFile(dir / "ravezidiv.txt");
  r = RunWithin({"solve", "other", "precious", "--resume", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tosk solve: precious.PBN: holds the deals of another input: its deal 1 is not other.PBN's; "
                       "nothing done"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(dir / "precious.PBN"), precious);
  EXPECT_EQ(ReadFile(dir / "ravezidiv.txt"), report);
}

// A fresh solve whose disk fills keeps what it wrote, names it and says how to
// go on; the older output stays.
TEST(SolveKeeps, WhatItSolvedBeforeTheDiskFilled) {
  TempDir dir;
  SmallDisk disk(dir.Path("small"), "size=12k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  const std::string deals = ReadFile(kFixtures / "dd/rand2k.PBN");
  size_t cut = 0;
  for (int i = 0; i < 41; ++i) cut = deals.find("[Event", cut + 1);
  WriteFile(dir / "in.PBN", deals.substr(0, cut));  // 40 deals, more than the disk holds solved
  WriteFile(dir / "small/out.PBN", "an older output");
  ProcessResult r = RunWithin({"solve", "in", "small/out", "--threads", "1", "--quiet"}, dir.path(), 600s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(ReadFile(dir / "small/out.PBN"), "an older output");
  const std::string part = ReadFile(dir / "small/out.PBN.part");
  EXPECT_NE(part.find("[DoubleDummyTricks"), std::string::npos);
  EXPECT_NE(r.err.find("tosk solve: small/out.PBN.part holds the "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("&& tosk solve 'in.PBN' 'small/out.PBN' --resume"), std::string::npos) << r.err;
}

// A double-dummy run locks its report and deals as the other runs do; with
// --wait-lock it waits for the run that holds them.
TEST(RunsSideBySide, DdRunsLockTheirFiles) {
  TempDir dir;
  dir.Copy("dd/rand2k.PBB");
  WriteFile(dir / "s.toml",
            "[run]\noutput_base_name = \"rep\"\n[dd]\ninput_files = [\"rand2k\", \"a\", \"b\", \"c\"]\n");
  WriteFile(dir / "rep.PBN", "deals kept");
  WriteFile(dir / "rep.txt", "a report kept");
  auto other = std::make_unique<FileLocks>();
  ASSERT_TRUE(other->Acquire({dir.Path("rep.PBN")}, false).ok());
  ProcessResult r = RunWithin({"dd", "bridge5", "s.toml", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("rep.PBN: in use by another tosk run (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(dir / "rep.PBN"), "deals kept");
  EXPECT_EQ(ReadFile(dir / "rep.txt"), "a report kept");

  fs::path out = dir.path().string() + ".out", err = dir.path().string() + ".err";
  pid_t pid = StartTosk({"dd", "bridge5", "s.toml", "--quiet", "--wait-lock"}, dir.path(), out, err);
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(ReadFile(dir / "rep.PBN"), "deals kept");  // still waiting
  other.reset();
  EXPECT_EQ(WaitAtMost(pid, 60s), 0) << ReadFile(err);
  EXPECT_NE(ReadFile(dir / "rep.PBN").find("[Deal "), std::string::npos);
  fs::remove(out);
  fs::remove(err);
}

// A statistics run whose settings prove a seat takes no hand is refused before
// any file is touched: the deals kept under its output name stay.
TEST(ImpossibleRuns, AreRefusedBeforeAnyFileIsTouched) {
  TempDir dir;
  WriteFile(dir / "s.toml",
            "[run]\noutput_base_name = \"notrump\"\n[[north.include]]\nhcp = [15, 17]\n[north.second]\n"
            "mode = \"reject\"\n");
  WriteFile(dir / "notrump.PBN", "deals kept");
  ProcessResult r = RunWithin({"stats", "s.toml", "--quiet"}, dir.path(), 60s);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("north.second.mode: \"reject\" and no include row can hold a hand"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFile(dir / "notrump.PBN"), "deals kept");
  EXPECT_FALSE(fs::exists(dir / "notrump.txt"));
}

// The report, deals and JSON of a run replace the old ones together: a disk
// that holds the new deals and JSON but not the report leaves all three old
// files as they were, and no temporaries.
TEST(RunFilesTogether, AReportThatDoesNotFitLeavesTheOldSetWhole) {
  TempDir dir;
  const std::string settings = "[run]\nfirst_hand_count = 2000\noutput_base_name = \"small/run\"\n"
                               "json_output = \"small/run\"\n";
  // The sizes of the new files, from the same run on a roomy disk.
  fs::create_directory(dir / "roomy");
  WriteFile(dir / "roomy.toml", std::regex_replace(settings, std::regex("small/"), "roomy/"));
  ProcessResult r = RunWithin({"stats", "roomy.toml", "--seed", "5", "--quiet"}, dir.path(), 120s);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto pages = [](uintmax_t bytes) { return (bytes + 4095) / 4096; };
  const uintmax_t pbnAndJson =
      pages(fs::file_size(dir / "roomy/run.PBN")) + pages(fs::file_size(dir / "roomy/run.json"));
  ASSERT_GT(pages(fs::file_size(dir / "roomy/run.txt")), 2u);

  SmallDisk disk(dir.Path("small"), "size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  WriteFile(dir / "s.toml", settings);
  const std::string oldFiles[3] = {"small/run.txt", "small/run.PBN", "small/run.json"};
  for (const std::string& name : oldFiles) WriteFile(dir / name, "kept: " + name);
  disk.Fill();
  // Room for the new deals and JSON (and at most a page more), not for the report.
  const fs::path filler = dir / "small/filler";
  fs::resize_file(filler, (fs::file_size(filler) / 4096 - pbnAndJson) * 4096);
  r = RunWithin({"stats", "s.toml", "--seed", "5", "--quiet"}, dir.path(), 120s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("small/run.txt"), std::string::npos) << r.err;
  for (const std::string& name : oldFiles) EXPECT_EQ(ReadFile(dir / name), "kept: " + name);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "small")) ++entries;
  EXPECT_EQ(entries, 4u);  // the three old files and the filler
}

}  // namespace
}  // namespace tosk::test
