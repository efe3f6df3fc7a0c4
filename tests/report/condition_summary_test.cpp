/*
 * Tests the condition summary of the report. ConditionWords appends the words for one condition
 * number to a string and raises a counter when it knows the number. WriteConditionSummary writes
 * four inclusive rows and four exclusive rows into a ReportBuffer, then a closing line or a range
 * listing. The table test fixes which numbers give words. The other tests start from
 * DefaultMainPage and DefaultSecondPage, change a few boxes or ranges, and compare whole lines.
 */
#include <gtest/gtest.h>

#include "report/condition_summary.h"

namespace tosk {
namespace {

// One table row: the condition number, the text expected after the "<" prefix, and how much the
// counter must rise (0 or 1).
struct WordsCase {
  int n;
  const char* words;
  int counted;
};

// Zero, negatives and numbers in the gaps between known ranges must append nothing and leave the
// counter alone. The 6999 case shows words appended with no count.
TEST(ConditionWords, Table) {
  const WordsCase cases[] = {
      {0, "", 0},
      {27, "", 0},
      {139, "", 0},
      {163, "", 0},
      {225, "", 0},
      {3300, "", 0},
      {9000, "", 0},
      {-5, "", 0},
      {1, "1.NT no 5+ Major", 1},
      {12, "12. 1D with NT hand, D > major(5 card) ", 1},
      {26, "26. NT with 5 card Major and no nonstop doubletons", 1},
      {100, "100. hand pattern 4432", 1},
      {131, "131. hand pattern 10210", 1},
      {138, "138. hand pattern 13000", 1},
      {144, "144. no trump", 1},
      {154, "154. DD no trump", 1},
      {162, "162. balance", 1},
      {190, " 190. no unstopped", 1},
      {199, " 199. 2nd round unstopped", 1},
      {200, "Losing trick count =  0 ", 1},
      {372, "Control count >= 12 ", 1},
      {1625, "Long suit point <=  5 ", 1},
      {1733, "short suit point <= 13 ", 1},
      {3299, "SPLS >= 99 ", 1},
      {400, " S = H ", 1},
      {404, " S >= H ", 1},
      {415, " S = any ", 1},
      {424, " S >= all ", 1},
      {425, " H = S ", 1},
      {426, " H < S ", 1},
      {441, " H < any ", 1},
      {470, " D = all ", 1},
      {477, " C > S ", 1},
      {499, " C >= all ", 1},
      {4005, "spade suit length == 5", 1},
      {4033, "spade suit length <= 13", 1},
      {5136, "heart suit has K", 1},
      {5120, "heart suit QJ", 1},
      {7143, "club suit no T", 1},
      {8102, "any one suit Hcp >= 2", 1},
      {6071, "diamond suit Hcp == 11", 1},  // the words take the matcher's range 60..73
      {6999, "diamond suit", 0},
      {4195, "spade suit c one unstopped", 1},
      {4218, "spade suit = 3 of top 3", 1},
  };
  // The target starts as "<" and the counter at 7, so the test catches a function that replaces
  // the text or sets the counter instead of adding to them.
  for (const WordsCase& c : cases) {
    std::string target = "<";
    int counter = 7;
    ConditionWords(target, counter, c.n);
    // Streaming c.n names the failing condition number in the message.
    EXPECT_EQ(target, std::string("<") + c.words) << c.n;
    EXPECT_EQ(counter, 7 + c.counted) << c.n;
  }
}

// Collects every finished line of the buffer. The EXPECT on currentLine fails the calling test if
// WriteConditionSummary leaves text that is not flushed into a line.
std::vector<std::string> Summary(const MainPage& main, const SecondPage& second) {
  ReportBuffer r;
  WriteConditionSummary(r, main, second);
  std::vector<std::string> lines;
  for (int i = 0; i < r.count(); ++i) lines.push_back(r.line(i));
  EXPECT_TRUE(r.currentLine.empty());
  return lines;
}

// With default pages, all eight rows read "none" with the default HCP range 0 to 37 and special
// range 0 to 9999. The last line follows the second page's mode.
TEST(ConditionSummary, EmptyPages) {
  const std::string none = "HCP  0 to 37 special    0 to 9999 . none";
  const std::vector<std::string> expected = {
      "inclusive conditions", none, none, none, none, "exclusive conditions", none, none, none, none,
      "no specific hand conditions , take all remaining hands"};
  EXPECT_EQ(Summary(DefaultMainPage(), DefaultSecondPage()), expected);
  SecondPage reject = DefaultSecondPage();
  reject.mode = kRejectRest;
  EXPECT_EQ(Summary(DefaultMainPage(), reject).back(),
            "no specific hand conditions , reject all remaining hands");
}

TEST(ConditionSummary, RowsJoinKnownConditionsWithAnd) {
  MainPage main = DefaultMainPage();
  main.includeBoxes[0][0] = 5;   // only a first box: its words, AND, none
  main.includeBoxes[1][0] = 12;  // the trailing space of 12 gives two spaces before AND
  main.includeBoxes[1][3] = 4013;
  main.includeBoxes[1][7] = 160;  // a known eighth box: no "none"
  main.includeBoxes[2][7] = 27;   // an unknown eighth box: "none"
  main.includeBoxes[3][2] = 6999;  // an unknown suit code leaves its suit name, no AND
  // Index 4 of the range arrays is the first exclusive row. It prints as lines[6] because lines[5]
  // is the "exclusive conditions" heading. The special range prints four wide ("  120") and HCP
  // two wide.
  main.hcpMin[4] = 15;
  main.hcpMax[4] = 17;
  main.specialMin[4] = 120;
  main.specialMax[4] = 150;
  main.excludeBoxes[0][1] = 8;
  const std::vector<std::string> lines = Summary(main, DefaultSecondPage());
  // 11 lines: a heading, four rows, a heading, four rows, and the closing line.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "HCP  0 to 37 special    0 to 9999 . 5. 1C with NT hand (no 5 card Major) AND none");
  EXPECT_EQ(lines[2],
            "HCP  0 to 37 special    0 to 9999 . 12. 1D with NT hand, D > major(5 card)  AND spade "
            "suit length == 13 AND 160. balance");
  EXPECT_EQ(lines[3], "HCP  0 to 37 special    0 to 9999 . none");
  EXPECT_EQ(lines[4], "HCP  0 to 37 special    0 to 9999 . diamond suitnone");
  EXPECT_EQ(lines[6],
            "HCP 15 to 17 special  120 to  150 . 8. exactly one suit 0 or 1 long for splinter AND none");
}

// Under kUseRanges the closing line gives way to a header and the full range listing. Only the
// fields the test sets differ from the defaults: suit HCP 0 to 10, suit length 0 to 13, and suits
// of each length 0 to 4.
TEST(ConditionSummary, RangesOfTheSecondPage) {
  SecondPage second = DefaultSecondPage();
  second.mode = kUseRanges;
  second.suitHcpMin[1] = 3;
  second.hcpMin = 12;
  second.hcpMax = 14;
  second.suitLengthMin[0] = 5;
  second.suitsOfLengthMax[0] = 0;
  const std::vector<std::string> lines = Summary(DefaultMainPage(), second);
  const std::vector<std::string> expected = {
      "take hands with the following specific conditions ",
      "total HCP   for S is between   0 and 10",
      "total HCP   for H is between   3 and 10",
      "total HCP   for D is between   0 and 10",
      "total HCP   for C is between   0 and 10",
      "total HCP   is between  12 and 14",
      "total length for S is between   5 and 13",
      "total length for H is between   0 and 13",
      "total length for D is between   0 and 13",
      "total length for C is between   0 and 13",
      "number of suits with length 0 is between  0 and  0",
      "number of suits with length 1 is between  0 and  4",
      "number of suits with length 2 is between  0 and  4",
      "number of suits with length 3 is between  0 and  4",
      "number of suits with length 4 is between  0 and  4",
      "number of suits with length 5 is between  0 and  4",
      "number of suits with length 6 is between  0 and  4",
      "number of suits with length 7 is between  0 and  4",
      "number of suits with length 8 is between  0 and  4",
      "number of suits with length 9 is between  0 and  4",
  };
  // The first 10 lines are the unchanged row summary, so the listing starts at index 10. The "take
  // all remaining hands" line does not appear in this mode.
  ASSERT_EQ(lines.size(), 10u + expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()), expected);
}

}  // namespace
}  // namespace tosk
