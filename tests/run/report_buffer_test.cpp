#include <gtest/gtest.h>

#include "run/report_buffer.h"
#include "tests/stats/stats_test_util.h"

namespace tosk {
namespace {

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

}  // namespace
}  // namespace tosk
