// Outputs a user keeps are replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "run/atomic_file.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"

namespace tosk {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(AtomicFile, CommitReplacesTheOldFileAndLeavesNoTemporary) {
  TempDir dir;
  WriteFile(dir / "out.txt", "old");
  // The mode is set away from the default, so the check at the end shows that Commit carries the
  // old file's permissions over to the replacement.
  chmod(dir.Path("out.txt").c_str(), 0640);
  AtomicFile f;
  ASSERT_TRUE(f.Open(dir.Path("out.txt")));
  EXPECT_TRUE(f.Write("new "));
  EXPECT_TRUE(f.Write("text"));
  // Writes go to a temporary in the same directory, and the target changes only at Commit.
  EXPECT_EQ(ReadFile(dir / "out.txt"), "old");  // nothing shows before the commit
  ASSERT_TRUE(f.Commit());
  EXPECT_EQ(ReadFile(dir / "out.txt"), "new text");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
  struct stat st {};
  ASSERT_EQ(stat(dir.Path("out.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the user's permissions stay
}

TEST(AtomicFile, ALinkStaysALinkToTheNewContent) {
  TempDir dir;
  std::filesystem::create_directory(dir / "keep");
  WriteFile(dir / "keep/report.txt", "old");
  std::filesystem::create_symlink(dir / "keep/report.txt", dir / "out.txt");
  // Writing through a symbolic link replaces the content of the file it points to, and the link
  // itself stays a link.
  ASSERT_TRUE(WriteFileAtomically(dir.Path("out.txt"), "new").ok());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "out.txt"));
  EXPECT_EQ(ReadFile(dir / "keep/report.txt"), "new");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"keep", "out.txt"}));
}

TEST(AtomicFile, AnUncommittedFileLeavesTheOldOneAndNoTrace) {
  TempDir dir;
  WriteFile(dir / "out.PBN", "old deals");
  {
    // The object is destroyed at the end of this block without a Commit, which must drop its
    // temporary and leave the old content in place.
    AtomicFile f;
    ASSERT_TRUE(f.Open(dir.Path("out.PBN")));
    f.Write("half a deal");
  }
  EXPECT_EQ(ReadFile(dir / "out.PBN"), "old deals");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.PBN"});
}

// What an abort calls from its signal handler before the process ends.
TEST(AtomicFile, PendingTemporariesAreRemovedOnAbort) {
  TempDir dir;
  AtomicFile a, b;
  ASSERT_TRUE(a.Open(dir.Path("a.txt")));
  ASSERT_TRUE(b.Open(dir.Path("b.PBN")));
  // Each open AtomicFile holds one temporary in the directory until it commits or the temporary is
  // removed.
  EXPECT_EQ(dir.Entries().size(), 2u);
  // A single call removes the temporaries of every AtomicFile still open, without going through
  // the objects themselves.
  RemovePendingTemporaries();
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(AtomicFile, TargetsThatCannotBeWrittenNameTheirCause) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken.txt");
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {dir.Path("missing/out.txt"), ENOENT},
      {dir.Path("taken.txt"), EISDIR},
      {dir.Path(std::string(300, 'x') + ".txt"), ENAMETOOLONG},
      {dir.Path("out.txt/"), EISDIR},
  };
  // Each cause must give the same errno from the up-front check, from Open and from
  // WriteFileAtomically. A missing directory gives ENOENT, a directory in the way or a trailing
  // slash gives EISDIR, and a 304-character name, longer than the usual 255-byte limit, gives
  // ENAMETOOLONG.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CheckCanReplace(c.path).errorNumber(), c.error);
    AtomicFile f;
    EXPECT_FALSE(f.Open(c.path));
    EXPECT_EQ(f.error(), c.error);
    EXPECT_EQ(WriteFileAtomically(c.path, "x").errorNumber(), c.error);
  }
  // The failed attempts leave no temporary behind.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken.txt"});
}

}  // namespace
}  // namespace tosk
