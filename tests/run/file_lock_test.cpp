// Status lines, the locks two runs take on one file (the other run is a real
// process: a fork), and the temporaries and lock companions a killed run leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "run/atomic_file.h"
#include "run/file_lock.h"
#include "run/status.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"

namespace tosk {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(Status, SaysThePathAndTheReason) {
  EXPECT_TRUE(Status::OK().ok());
  EXPECT_EQ(Status::OK().ToString(), "OK");
  EXPECT_EQ(Status::IOError("out/x.txt", ENOSPC).ToString(), "out/x.txt: No space left on device");
  EXPECT_EQ(Status::IOError("a.PBB", 0).ToString(), "a.PBB: input/output error");
  EXPECT_EQ(Status::IOError("p", kErrNotRegularFile).ToString(),
            "p: not a regular file (a FIFO, device or socket): tosk writes only files");
  EXPECT_EQ(Status::Busy("db.PBB", "in use").code(), Status::Code::kBusy);
}

// What another process gets while this one holds path: 0 busy and named, 1 not.
int OtherProcessTries(const std::string& path, pid_t holder) {
  pid_t child = fork();
  if (child == 0) {
    FileLocks mine;
    Status s = mine.Acquire({path}, false);
    const bool named = s.code() == Status::Code::kBusy && s.path() == path &&
                       s.reason().find("(process " + std::to_string(holder) + ")") != std::string::npos;
    _exit(named ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileLocks, AnotherProcessIsRefusedAndTheCompanionGoesWithTheLock) {
  TempDir dir;
  FileLocks locks;
  // Two names of one file are one lock; the order given does not matter.
  ASSERT_TRUE(locks.Acquire({dir.Path("b.PBB"), dir.Path("a.PBB"), dir.Path("./a.PBB")}, false).ok());
  EXPECT_EQ(dir.Entries().size(), 2u);  // one companion a file
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 0);
  EXPECT_EQ(OtherProcessTries(dir.Path("b.PBB"), getpid()), 0);
  // Sweeping the directory leaves the companions a live run holds, and a sweep by
  // the holding process itself (every run sweeps where it writes) keeps its locks.
  EXPECT_EQ(RemoveStaleTemporaries(dir.path().string()), std::vector<std::string>{});
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 0);
  EXPECT_EQ(OtherProcessTries(dir.Path("b.PBB"), getpid()), 0);
  locks.Release();
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 1);  // free now
}

// Two runs of one process (two documents of the desktop program) keep apart as
// two processes do, and the one refused does not cost the other its lock.
TEST(FileLocks, ASecondRunOfThisProcessIsRefusedAndTheFirstKeepsItsLock) {
  TempDir dir;
  FileLocks first, second;
  ASSERT_TRUE(first.Acquire({dir.Path("a.PBB")}, false).ok());
  const Status refused = second.Acquire({dir.Path("b.PBB"), dir.Path("a.PBB")}, false);
  EXPECT_EQ(refused.code(), Status::Code::kBusy);
  EXPECT_EQ(refused.path(), dir.Path("a.PBB"));
  EXPECT_NE(refused.reason().find("(process " + std::to_string(getpid()) + ")"), std::string::npos);
  EXPECT_FALSE(second.held());
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 0);  // still locked
  EXPECT_EQ(OtherProcessTries(dir.Path("b.PBB"), getpid()), 1);  // let go with the refusal
  // A waiting run of this process gets the file once the first lets go.
  std::atomic<bool> stop{false};
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first.Release();
  });
  EXPECT_TRUE(second.Acquire({dir.Path("a.PBB")}, true, &stop).ok());
  release.join();
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 0);
  second.Release();
  EXPECT_EQ(OtherProcessTries(dir.Path("a.PBB"), getpid()), 1);
}

TEST(Temporaries, TheNameCarriesTheProcessAndAGoneProcessLosesIt) {
  TempDir dir;
  {
    AtomicFile f;
    ASSERT_TRUE(f.Open(dir.Path("out.txt")));
    ASSERT_EQ(dir.Entries().size(), 1u);
    const std::string name = dir.Entries()[0];
    EXPECT_EQ(name.rfind(".tosk-" + std::to_string(getpid()) + "-", 0), 0u) << name;
    EXPECT_EQ(name.size(), 6 + std::to_string(getpid()).size() + 1 + 4 + 4) << name;
  }
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale = ".tosk-" + std::to_string(gone) + "-00ff.tmp";
  WriteFile(dir / stale, "left by a killed run");
  WriteFile(dir / ".tosk-0123456789abcdef.lock", "");  // a companion nobody holds
  WriteFile(dir / ".tosk-notes.tmp", "not one of ours");
  std::vector<std::string> removed = RemoveStaleTemporaries(dir.path().string());
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{dir.Path(".tosk-0123456789abcdef.lock"), dir.Path(stale)}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{".tosk-notes.tmp"});
}

}  // namespace
}  // namespace tosk
