#include <gtest/gtest.h>

#include <cerrno>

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
  ASSERT_TRUE(r.SaveToTextFile(dir.Path("r.txt")));
  std::string expected = "one\r\n\x01\r\nthree \r\n";
  for (int i = 3; i < 2600; ++i) expected += "\r\n";
  EXPECT_EQ(testing::ReadFile(dir.Path("r.txt")), expected);
}

TEST(ReportBuffer, SaveThatFailsKeepsTheOldReport) {
  TempDir dir;
  ReportBuffer r(3, 93);
  r.Line("first");
  ASSERT_TRUE(r.SaveToTextFile(dir.Path("r.txt")));
  EXPECT_EQ(ReadFile(dir / "r.txt"), "first\r\n\r\n\r\n");
  // The check a run makes before its loop touches nothing.
  EXPECT_TRUE(CanCreateReportFile(dir.Path("r.txt")));
  EXPECT_EQ(ReadFile(dir / "r.txt"), "first\r\n\r\n\r\n");
  int error = 0;
  EXPECT_FALSE(CanCreateReportFile(dir.Path("none/r.txt"), &error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(r.SaveToTextFile(dir.Path("none/r.txt"), &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(ReportBuffer, NoPageLengthPadsNothing) {
  ReportBuffer r(10, 0);
  r.Line("a");
  r.KeepLinesTogether(5);
  EXPECT_EQ(r.count(), 1);
}

}  // namespace
}  // namespace tosk
