// A wrong script is refused with its line, column and what was expected.
#include <gtest/gtest.h>

#include <string>

#include "script/parser.h"
#include "tests/script/script_test_util.h"

namespace tosk::test {
namespace {

// Checks that ParseScript refuses a bad script and that ScriptError::Text names the file given,
// then the line, usually the column, and what was expected. A table of ErrorCase pairs drives one
// parameterized test, each case parsing into a fresh Script and ScriptError. A second test runs
// the binary through the shell and checks the exit status and the one-line message on merged
// output, including the name given to piped input. The last test parses one script that uses every
// form of the language and checks the fields it fills.
struct ErrorCase {
  const char* script;
  // Some messages carry only a line, with no column, as for the predeal count checks below.
  const char* message;  // "LINE:COL: ..." as after the file name
};

class ParserErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParserErrors, NamesLineColumnAndWhatWasExpected) {
  script::Script s;
  script::ScriptError error;
  // A refused script makes ParseScript return false; the script is printed if it is wrongly
  // accepted.
  ASSERT_FALSE(script::ParseScript(GetParam().script, "t.dl", s, error)) << GetParam().script;
  // Text puts the file name and a colon in front, so the expected text is "t.dl:" followed by the
  // case's message.
  EXPECT_EQ(error.Text("t.dl"), std::string("t.dl:") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParserErrors,
    ::testing::Values(
        ErrorCase{"condition hcp(north > 3", "1:21: expected ')' after 'north'"},
        ErrorCase{"generate 10\n\ncondition hcp(north) > 3 && foo", "3:29: unknown identifier 'foo'"},
        ErrorCase{"a = 1\na = 2\n", "2:1: 'a' is defined twice"},
        ErrorCase{"predeal north SA\npredeal south SKA", "2:15: card SA is predealt twice"},
        ErrorCase{"predeal north SAKQJT98765, HAKQJ", "1: north is given more than 13 cards"},
        ErrorCase{"predeal spades(north) == 7\npredeal spades(south) == 7", "2: more than 13 spades are predealt"},
        ErrorCase{"predeal north SAKQ\npredeal spades(north) == 2", "2: north is given 3 spades but a length of 2"},
        ErrorCase{"predeal hearts(east) == 3, spades(east) == 3, diamonds(east) == 3, clubs(east) == 3",
                  "1: east's four suit lengths add up to 12, not 13"},
        ErrorCase{"predeal north SAXQ", "1:15: 'X' is not a card in 'SAXQ'"},
        ErrorCase{"condition shape(north, 44 + 5xxx)", "1:24: expected a shape such as 4432 or 5xxx, found '44'"},
        ErrorCase{"condition shape(north, 5554)", "1:24: shape 5554 does not hold 13 cards"},
        ErrorCase{"condition hascard(west, 1C)", "1:25: expected a card such as TC after ','"},
        ErrorCase{"action printall, printfoo", "1:18: 'printfoo' is not an action"},
        ErrorCase{"action frequency (hcp(north), 10, 5)", "1:8: a frequency's upper bound is below its lower bound"},
        ErrorCase{"action frequency (hcp(north), 0, 2000, hcp(south), 0, 2000)", "1:8: a frequency with too many rows"},
        ErrorCase{"a0 = hcp(north)\na1 = a0 + a0\na2 = a1 + a1\na3 = a2 + a2\na4 = a3 + a3\na5 = a4 + a4\n"
                  "a6 = a5 + a5\na7 = a6 + a6\na8 = a7 + a7\na9 = a8 + a8\na10 = a9 + a9\na11 = a10 + a10\n"
                  "a12 = a11 + a11\na13 = a12 + a12\na14 = a13 + a13\na15 = a14 + a14\na16 = a15 + a15\n"
                  "a17 = a16 + a16\n", "18:1: expression too large (names within names)"},
        ErrorCase{"action printes(\"abc)", "1:16: unexpected '\"'"},
        ErrorCase{"condition hcp(north) @ 3", "1:22: unexpected '@'"},
        ErrorCase{"dealer northeast", "1:8: expected a seat (north, east, south or west) after 'dealer'"},
        ErrorCase{"altcount 10 1 1", "1:10: altcount number 10 is not 0 .. 9"},
        ErrorCase{"condition 1 ? 2", "1:16: expected ':' after '2'"},
        ErrorCase{"condition score(vul, x8N, 9)", "1:22: expected a contract such as x3N after ','"},
        ErrorCase{"condition (", "1:12: expected an expression after '('"}));

TEST(ParserErrors, CommandLineRefusesBeforeDealingWithExitTwo) {
  TempDir dir;
  WriteFile(dir / "nt.dl", "produce 5\naction printall\ncondition hcp(north > 15\n");
  // RunIn drops standard error, so 2>&1 is needed to capture the message; exit status 2 and no
  // deal lines show that parsing fails before any dealing.
  const Output r = RunIn(dir.path(), Tosk() + " -s 1 nt.dl 2>&1");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "tosk dealer: nt.dl:3:21: expected ')' after 'north'\n");
  // Piped input has no file name, so the message names it <stdin>.
  const Output piped = RunIn(dir.path(), "echo 'condition foo' | " + Tosk() + " 2>&1");
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.out, "tosk dealer: <stdin>:1:11: unknown identifier 'foo'\n");
}

TEST(ParserErrors, ReadsEveryFormOfTheLanguage) {
  // The script mixes three comment styles, several statements on one line, a leading blank before
  // predeal, and a trailing comma after the last action.
  const char* text =
      "# comment\n// comment\n/* a\n comment */ generate 1000 produce 10\n"
      "vulnerable EW dealer west\n"
      "predeal north SAKQ, HAK\n predeal spades(south) == 2, hearts(south) == 3\n"
      "pointcount 4 3 2 1 1\naltcount 9 6 4 2 1\n"
      "nt = shape(north, any 4333 + any 4432 - 4xxx, 5332) and hcps(north) >= 15 or not hcp(north, spade) < 2\n"
      "x = (3 + 4 * 2 - 1) / 2 % 3 == 1 != 0 ? tricks(west, notrump) : imps(score(nv, x3N, 9) - 400)\n"
      "condition nt && x > -1 || hascard(east, 2C) && loser(west) <= control(east, heart) && cccc(south) > 1 &&"
      " quality(north, club) >= pt9(east) + c13(west, diamonds) - top5(east) * aces(north)\n"
      "action printall, printew, printpbn, printcompact(hcp(north)), printoneline, printes(\"x\", nt, \"\n\"),"
      " print(north, south), average \"a\" hcp(north), average hcp(south), frequency \"f\" (hcp(east), 0, 37),"
      " frequency (spades(north), 0, 13, hearts(north), 0, 13),\n";
  script::Script s;
  script::ScriptError error;
  ASSERT_TRUE(script::ParseScript(text, "t.dl", s, error)) << error.Text("t.dl");
  EXPECT_EQ(s.generate, 1000);
  EXPECT_EQ(s.produce, 10);
  EXPECT_EQ(s.dealer, kW);
  // Eleven actions: the seven print forms, two averages and two frequencies.
  EXPECT_EQ(s.actions.size(), 11u);
  // The only tricks call sits in a branch of x's ?: expression, and that is enough to set the
  // flag.
  EXPECT_TRUE(s.usesTricks);
  // Index 0 holds the length from spades(south) == 2 on the second predeal line.
  EXPECT_EQ(s.predeal.length[kS][0], 2);
  EXPECT_EQ(s.tables[script::kHcpTable].rankValue[4], 1);
  EXPECT_EQ(s.tables[10].rankValue[0], 6);
}

}  // namespace
}  // namespace tosk::test
