/*
 * Checks ReportBuffer, a fixed number of line slots with a page length, and the file-error lines
 * that each run writes into it. Lines fill the slots in order. KeepLinesTogether pads with blank
 * lines so that a block starts on a fresh page, and SaveToTextFile writes every slot, used or not,
 * ending each with CRLF. The default buffer has 2600 slots and 93-line pages, and the two-argument
 * constructor sets both.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "run/paths.h"
#include "run/atomic_file.h"
#include "run/report_buffer.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"
#include "tests/stats/stats_test_util.h"

namespace tosk {
namespace {

using test::ReadFile;
using test::TempDir;

struct KeepCase {
  int count, block, expected;
};

TEST(ReportBuffer, KeepLinesTogetherPadsToTheNextPage) {
  // The lines left on a page are 93 minus count mod 93, so a buffer at a page boundary has a whole
  // page left, and padding happens only when the block needs more than that. For 2590 lines, 14
  // are left, so padding would reach 2604, but it stops at 2600.
  const KeepCase cases[] = {
      {100, 168, 186},  // 86 lines to the page end, the block is longer than a page
      {186, 168, 279},  // at a page boundary: a whole empty page
      {90, 10, 93},     // 3 lines left, 10 needed
      {80, 10, 80},     // 13 left: nothing
      {0, 93, 0},       // exactly one page fits on an empty page
      {2590, 168, 2600},  // padding stops at the capacity
  };
  for (const KeepCase& c : cases) {
    ReportBuffer r;
    for (int i = 0; i < c.count; ++i) r.Line("x");
    r.KeepLinesTogether(c.block);
    EXPECT_EQ(r.count(), c.expected) << "count " << c.count << " block " << c.block;
    for (int i = c.count; i < r.count(); ++i) EXPECT_EQ(r.line(i), "");
  }
}

TEST(ReportBuffer, LineAddedToAFullBufferReplacesTheLastSlot) {
  ReportBuffer r(3, 93);
  r.Line("a");
  r.Line("b");
  r.Line("c");
  // With all 3 slots full, a fourth line overwrites slot 2 instead of raising the count, and
  // currentLine is still cleared.
  r.Line("d");
  EXPECT_EQ(r.count(), 3);
  EXPECT_EQ(r.line(2), "d");
  EXPECT_EQ(r.line(1), "b");
  EXPECT_TRUE(r.currentLine.empty());
}

TEST(ReportBuffer, SavesEverySlotWithCrLf) {
  testing::TempDir dir;
  ReportBuffer r;
  r.Line("one");
  r.currentLine.assign(1, '\x01');  // the margin marker is an ordinary line
  r.AddLine();
  r.Line("three ");
  // All 2600 slots are written, the unused ones as a bare CRLF, and trailing spaces are kept.
  ASSERT_TRUE(r.SaveToTextFile(dir.Path("r.txt")).ok());
  std::string expected = "one\r\n\x01\r\nthree \r\n";
  for (int i = 3; i < 2600; ++i) expected += "\r\n";
  EXPECT_EQ(testing::ReadFile(dir.Path("r.txt")), expected);
}

TEST(ReportBuffer, SaveThatFailsKeepsTheOldReport) {
  TempDir dir;
  ReportBuffer r(3, 93);
  r.Line("first");
  ASSERT_TRUE(r.SaveToTextFile(dir.Path("r.txt")).ok());
  // A buffer of 3 slots writes three lines even though only one is used.
  EXPECT_EQ(ReadFile(dir / "r.txt"), "first\r\n\r\n\r\n");
  // The check a run makes before its loop touches nothing.
  EXPECT_TRUE(CheckCanReplace(dir.Path("r.txt")).ok());
  EXPECT_EQ(ReadFile(dir / "r.txt"), "first\r\n\r\n\r\n");
  const Status cannotCreate = CheckCanReplace(dir.Path("none/r.txt"));
  EXPECT_FALSE(cannotCreate.ok());
  EXPECT_EQ(cannotCreate.errorNumber(), ENOENT);
  // The save fails with the same ENOENT that the check reported for the missing directory.
  const Status notSaved = r.SaveToTextFile(dir.Path("none/r.txt"));
  EXPECT_FALSE(notSaved.ok());
  EXPECT_EQ(notSaved.errorNumber(), ENOENT);
}

TEST(ReportBuffer, NoPageLengthPadsNothing) {
  // A page length of 0 turns KeepLinesTogether into a no-op.
  ReportBuffer r(10, 0);
  r.Line("a");
  r.KeepLinesTogether(5);
  EXPECT_EQ(r.count(), 1);
}

// Every run kind names a failed file through WriteFileErrorLines: the form
// decides the third line and whether the reason follows.
TEST(FileErrorLines, EachFormWritesItsLines) {
  // The file line shows the full path from FullPathName, not the name as given.
  const std::string full = FullPathName("in.PBN");
  // File not found appears only for the kMissingNotFound form with ENOENT; any other errno, or a
  // reason without an errno, gives File error, and an empty label drops the file line.
  const struct {
    const char* what;
    std::string label;
    Status status;
    FileErrorForm form;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain", "Input file is ", Status::IOError("in.PBN", EACCES), FileErrorForm::kFileError,
       {"", "Input file is " + full, "File error"}},
      {"missing, plain form", "Input file is ", Status::IOError("in.PBN", ENOENT), FileErrorForm::kFileError,
       {"", "Input file is " + full, "File error"}},
      {"missing", "Input file is ", Status::IOError("in.PBN", ENOENT), FileErrorForm::kMissingNotFound,
       {"", "Input file is " + full, "File not found"}},
      {"present but unreadable", "Input file is ", Status::IOError("in.PBN", EISDIR), FileErrorForm::kMissingNotFound,
       {"", "Input file is " + full, "File error"}},
      {"a reason with no errno is not a missing file", "Input file is ", Status::IOError("in.PBN", "read error"),
       FileErrorForm::kMissingNotFound, {"", "Input file is " + full, "File error"}},
      {"with its reason", "Output file is ", Status::Refused("in.PBN", "Output file is the input file"),
       FileErrorForm::kWithReason, {"", "Output file is " + full, "File error", "Output file is the input file"}},
      {"no label: no file line", "", Status::IOError("work.PBB", ENOSPC), FileErrorForm::kFileError,
       {"", "File error"}},
  };
  for (const auto& c : cases) {
    ReportBuffer report(10, 93);
    report.Line("before");
    WriteFileErrorLines(report, c.label, c.status, c.form);
    // Slot 0 holds "before", so the compared lines start after it, and each form's output begins
    // with a blank line.
    std::vector<std::string> lines(report.lines().begin() + 1, report.lines().begin() + report.count());
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(FileErrorLines, OneLineFormKeepsThePathAsNamed) {
  ReportBuffer report(10, 93);
  // The one-line form has no blank line before it, turns the action into a verb and names the path
  // exactly as given.
  WriteFileErrorLine(report, FileAction::kCreate, "out/x.txt");
  WriteFileErrorLine(report, FileAction::kWrite, "x.PBN");
  ASSERT_EQ(report.count(), 2);
  EXPECT_EQ(report.line(0), "File error: cannot create out/x.txt");
  EXPECT_EQ(report.line(1), "File error: cannot write x.PBN");
}

}  // namespace
}  // namespace tosk
