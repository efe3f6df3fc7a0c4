// `tosk` as a user runs it: help, exit statuses, settings errors that write
// nothing, settings show/convert round trips, the closing line, the progress bar
// only on a terminal, and Ctrl-C.
#include <gtest/gtest.h>
#include <regex>

#include "settings/document_file.h"
#include "tests/cli/tosk_process.h"

namespace tosk::test {
namespace {

using namespace std::chrono_literals;

// Trailing newlines are stripped first, so the last real line comes back rather than the empty
// string after the final newline; for "a\nb\n\n", t becomes "a\nb", rfind gives 1 and the result
// is "b". Text with no newline comes back whole.
std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

// A small statistics run: the smallest first-hand count the page accepts.
const char* kSmallRun = "[run]\nfirst_hand_count = 2000\noutput_base_name = \"out/small\"\n";

// Each parameter is a full argument list, from the top-level --help down to each subcommand's.
class HelpTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(HelpTest, PrintsUsageAndSucceeds) {
  TempDir dir;
  ProcessResult r = RunTosk(GetParam(), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Usage: tosk"), std::string::npos) << r.out;
  // Asking for help must leave the working directory empty.
  EXPECT_TRUE(dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, HelpTest,
    ::testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"stats", "--help"},
                      std::vector<std::string>{"dd", "--help"}, std::vector<std::string>{"file", "--help"},
                      std::vector<std::string>{"solve", "--help"}, std::vector<std::string>{"settings", "--help"},
                      std::vector<std::string>{"settings", "show", "--help"},
                      std::vector<std::string>{"settings", "convert", "--help"}));

TEST(ToskHelp, StatsHelpNamesItsOptions) {
  TempDir dir;
  ProcessResult r = RunTosk({"stats", "--help"}, dir.path());
  // Only the presence of each name is checked, not the wording around it.
  for (const char* option : {"SETTINGS", "--seed", "--threads", "--quiet"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

// A usage error exits 2 with a message on standard error. The directory must still hold only
// ok.toml, which lets the cases name a settings file that exists.
TEST_P(BadCommandLine, ExitsWithTwoAndWritesNothing) {
  TempDir dir;
  WriteFile(dir / "ok.toml", "");
  ProcessResult r = RunTosk(GetParam(), dir.path());
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_FALSE(r.err.empty());
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ok.toml"});
}

// The cases cover no command, an unknown command, a zero or non-numeric thread count, and a
// negative seed. They also cover 18446744073709551616, which is 2^64 and one past the largest
// 64-bit unsigned value. The rest are an unknown option, two settings files, missing .toml and
// .tos files, an .ini extension, settings without a subcommand, and convert with a missing target
// or an .ini target.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"deal"},
                      std::vector<std::string>{"stats", "--threads", "0"},
                      std::vector<std::string>{"stats", "--threads", "two"},
                      std::vector<std::string>{"stats", "--seed", "-1"},
                      std::vector<std::string>{"stats", "--seed", "18446744073709551616"},
                      std::vector<std::string>{"stats", "--bogus"},
                      std::vector<std::string>{"stats", "ok.toml", "ok.toml"},
                      std::vector<std::string>{"stats", "missing.toml"},
                      std::vector<std::string>{"stats", "missing.tos"},
                      std::vector<std::string>{"stats", "ok.ini"},
                      std::vector<std::string>{"settings"},
                      std::vector<std::string>{"settings", "show", "missing.toml"},
                      std::vector<std::string>{"settings", "convert", "ok.toml"},
                      std::vector<std::string>{"settings", "convert", "ok.toml", "out.ini"}));

// Each case pairs a bad settings text with the exact message: the dotted key, then either the
// allowed range, "unknown key", or the expected type.
TEST(ToskSettings, BadSettingsNameTheKeyAndRangeAndWriteNothing) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"[run]\nfirst_hand_count = 1999\n", "run.first_hand_count: 1999 is outside 2000..500000000"},
      {"[run]\nfirst_hand_count = 5000\ncolour = 3\n", "run.colour: unknown key"},
      {"[[north.include]]\nhcp = [0, 38]\n", "north.include[1].hcp: maximum 38 is outside -1..37"},
      {"[dd]\nrotate_two = 1\n", "dd.rotate_two: expected true or false, got an integer"},
  };
  for (const Case& c : cases) {
    // Both a run and settings show read the file the same way, so each bad text must give the same
    // message through both.
    for (const char* command : {"stats", "settings"}) {
      TempDir dir;
      WriteFile(dir / "bad.toml", c.text);
      std::vector<std::string> args = std::string(command) == "stats"
                                          ? std::vector<std::string>{"stats", "bad.toml", "--seed", "1"}
                                          : std::vector<std::string>{"settings", "show", "bad.toml"};
      ProcessResult r = RunTosk(args, dir.path());
      EXPECT_EQ(r.status, 2) << command << ": " << c.text;
      // The prefix is "tosk: " with no subcommand name, and the whole of standard error is this
      // one line.
      EXPECT_EQ(r.err, std::string("tosk: bad.toml: ") + c.message + "\n");
      EXPECT_TRUE(r.out.empty());
      EXPECT_EQ(dir.Entries(), std::vector<std::string>{"bad.toml"});
    }
  }
}

TEST(ToskSettings, ShowPrintsACompleteFileThatReadsBackUnchanged) {
  TempDir dir;
  WriteFile(dir / "mine.toml",
            "[run]\nfirst_hand_count = 4000\neval_method = 3\n"
            "[north]\nspecific_cards = [\"SA\", \"HK\"]\n"
            "[[north.include]]\nhcp = [15, 17]\nconditions = [160]\n"
            "[ns.second]\nmode = \"ranges\"\nhcp = [25, 40]\n");
  ProcessResult shown = RunTosk({"settings", "show", "mine.toml"}, dir.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("first_hand_count       = 4000"), std::string::npos);
  EXPECT_NE(shown.out.find("specific_cards = [\"SA\", \"HK\"]"), std::string::npos);
  // A key mine.toml never set appears with its default value, so show prints a complete file.
  EXPECT_NE(shown.out.find("tries_per_first_hand   = 100 "), std::string::npos);  // defaults filled in
  WriteFile(dir / "shown.toml", shown.out);
  ProcessResult again = RunTosk({"settings", "show", "shown.toml"}, dir.path());
  ASSERT_EQ(again.status, 0) << again.err;
  // Showing the shown text again gives identical text: show's output is a fixed point of reading
  // and printing.
  EXPECT_EQ(again.out, shown.out);

  // With no file argument, show prints the built-in defaults.
  ProcessResult defaults = RunTosk({"settings", "show"}, dir.path());
  ASSERT_EQ(defaults.status, 0);
  EXPECT_NE(defaults.out.find("output_base_name       = \"ravezidiv\""), std::string::npos);
}

TEST(ToskSettings, ConvertTomlToTomlNormalises) {
  TempDir dir;
  WriteFile(dir / "a.toml", "[run]\npbn_deal_count = 40\n");
  ProcessResult r = RunTosk({"settings", "convert", "a.toml", "b.toml"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The message "wrote b.toml" goes to standard error, so LastLine skips any lines before it.
  EXPECT_EQ(LastLine(r.err), "tosk settings convert: wrote b.toml");
  // A .toml-to-.toml convert writes exactly what show prints for the source.
  EXPECT_EQ(ReadFile(dir / "b.toml"), RunTosk({"settings", "show", "a.toml"}, dir.path()).out);
}

TEST(ToskSettings, ConvertToAnUnwritablePlaceIsAFileError) {
  TempDir dir;
  WriteFile(dir / "a.toml", "");
  ProcessResult r = RunTosk({"settings", "convert", "a.toml", "no/such/dir/b.toml"}, dir.path());
  // A target that cannot be written exits 1 as a file error, unlike the settings errors above,
  // which exit 2.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("no/such/dir/b.toml"), std::string::npos);
}

// What a document holds survives .toml -> .tos -> .toml; the document gets an
// empty report.
TEST(ToskSettings, ConvertThroughADocumentAndBack) {
  // The settings span every section a document can hold, including the west seat's specific cards,
  // exclude row and the NS second-hand mode, so the round trip checks each of them.
  TempDir dir;
  WriteFile(dir / "a.toml",
            "[run]\nfirst_hand_count = 4000\ntries_per_first_hand = 7\noutput_base_name = \"x/y\"\n"
            "[dd]\ninput_files = [\"a\", \"b\", \"c\", \"d\"]\nrotate_two = true\n"
            "[files]\nadd_to = \"merged\"\n"
            "[west]\nspecific_cards = [\"C2\"]\nshort_suits_531 = true\n"
            "[[west.exclude]]\nspecial = [10, 20]\nconditions = [0, 5]\n"
            "[ns.second]\nmode = \"reject\"\n");
  ProcessResult toDoc = RunTosk({"settings", "convert", "a.toml", "doc.tos"}, dir.path());
  ASSERT_EQ(toDoc.status, 0) << toDoc.err;
  Document doc;
  Status status;
  ASSERT_TRUE((status = LoadDocument((dir / "doc.tos").string(), doc)).ok()) << status.ToString();
  // A document converted from a settings file carries an empty report.
  EXPECT_EQ(doc.report.count(), 0);
  EXPECT_EQ(doc.settings.run.triesPerFirstHand, 7);

  ProcessResult back = RunTosk({"settings", "convert", "doc.tos", "b.toml"}, dir.path());
  ASSERT_EQ(back.status, 0) << back.err;
  // After .toml to .tos and back, the result must equal show's normalised form of the original, so
  // nothing was lost on the way.
  EXPECT_EQ(ReadFile(dir / "b.toml"), RunTosk({"settings", "show", "a.toml"}, dir.path()).out);
  // A document is a SETTINGS argument like a settings file.
  EXPECT_EQ(RunTosk({"settings", "show", "doc.tos"}, dir.path()).out, ReadFile(dir / "b.toml"));
}

// A document has no room for the evaluation, the JSON output or the double-dummy
// filters: converting to one names each setting it leaves behind.
TEST(ToskSettings, ConvertToADocumentNamesTheSettingsItCannotHold) {
  TempDir dir;
  WriteFile(dir / "a.toml",
            "[run]\nfirst_hand_count = 4000\neval_method = 3\nlong_suit_adj_percent = 50\n"
            "json_output = \"stats\"\n[dd]\nrotate_two = true\nno_game = true\nns_tricks = [5, 13]\n");
  ProcessResult r = RunTosk({"settings", "convert", "a.toml", "doc.tos"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // The warning names each setting the document drops, in the order the settings file gives them,
  // on one line before the "wrote" line.
  EXPECT_EQ(r.err,
            "tosk settings convert: warning: doc.tos cannot hold run.eval_method, run.long_suit_adj_percent, "
            "run.json_output, dd.no_game, dd.ns_tricks; a run from it uses their defaults\n"
            "tosk settings convert: wrote doc.tos\n");
  Document doc;
  Status status;
  ASSERT_TRUE((status = LoadDocument((dir / "doc.tos").string(), doc)).ok()) << status.ToString();
  EXPECT_EQ(doc.settings.run.firstHandCount, 4000);
  // Only what a document holds: no warning.
  ProcessResult back = RunTosk({"settings", "convert", "doc.tos", "again.tos"}, dir.path());
  // Converting a document to a document drops nothing, so only the "wrote" line appears.
  EXPECT_EQ(back.err, "tosk settings convert: wrote again.tos\n");
}

TEST(ToskStats, CompletedRunNamesItsFilesAndDrawsNoBarWithoutATerminal) {
  TempDir dir;
  fs::create_directory(dir / "out");
  WriteFile(dir / "small.toml", kSmallRun);
  ProcessResult r = RunTosk({"stats", "small.toml", "--seed", "7", "--threads", "2"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  // With no terminal the whole of standard error is the closing line alone: no progress bar, and
  // the closing line gives the seed.
  EXPECT_EQ(r.err, "tosk stats: wrote out/small.txt, out/small.PBN (seed 7)\n");
  EXPECT_TRUE(fs::exists(dir / "out/small.txt"));
  EXPECT_TRUE(fs::exists(dir / "out/small.PBN"));
  EXPECT_TRUE(r.out.empty());
}

// The deals for one seed must not depend on --threads; the same directory is reused, so the second
// run overwrites out/small.PBN before it is compared.
TEST(ToskStats, SameSeedSameDealsWhateverTheThreadCount) {
  TempDir dir;
  fs::create_directory(dir / "out");
  WriteFile(dir / "small.toml", kSmallRun);
  std::string first;
  for (const char* threads : {"1", "3"}) {
    ProcessResult r = RunTosk({"stats", "small.toml", "--seed", "99", "--threads", threads}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string pbn = ReadFile(dir / "out/small.PBN");
    EXPECT_FALSE(pbn.empty());
    // first is empty only before the first pass, because the EXPECT_FALSE above has already
    // required a non-empty deal file.
    if (first.empty())
      first = pbn;
    else
      EXPECT_EQ(pbn, first);
  }
}

TEST(ToskStats, OutputThatCannotBeCreatedIsAFileError) {
  TempDir dir;
  WriteFile(dir / "bad.toml", "[run]\nfirst_hand_count = 2000\noutput_base_name = \"missing/x\"\n");
  ProcessResult r = RunTosk({"stats", "bad.toml", "--seed", "1"}, dir.path());
  EXPECT_EQ(r.status, 1) << r.err;
  // The missing/ directory makes every output fail: exit 1, "wrote no files", and the directory
  // still holds only bad.toml.
  EXPECT_EQ(LastLine(r.err), "tosk stats: file error, wrote no files (seed 1)");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"bad.toml"});
}

// The report still goes out when only the deal file cannot be created, and the
// closing line names just the file that was written.
TEST(ToskStats, ClosingLineNamesOnlyTheFilesWrittenAfterAFileError) {
  TempDir dir;
  // A directory standing at out/small.PBN makes only the deal file fail to be created; out/ itself
  // exists, so the report can still be written.
  fs::create_directories(dir / "out/small.PBN");  // a directory where the file should go
  WriteFile(dir / "small.toml", kSmallRun);
  ProcessResult r = RunTosk({"stats", "small.toml", "--seed", "2"}, dir.path());
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(LastLine(r.err), "tosk stats: file error, wrote out/small.txt (seed 2)");
  // The report written despite the error mentions small.PBN.
  EXPECT_NE(ReadFile(dir / "out/small.txt").find("small.PBN"), std::string::npos);
}

TEST(ToskStats, ProgressBarOnATerminalUnlessQuiet) {
  for (bool quiet : {false, true}) {
    TempDir dir;
    fs::create_directory(dir / "out");
    WriteFile(dir / "small.toml", kSmallRun);
    PtyCapture pty;
    std::vector<std::string> args{"stats", "small.toml", "--seed", "3"};
    if (quiet) args.push_back("--quiet");
    // Standard output goes to a file beside the scratch directory, and the pty slave is handed to
    // the child as its terminal; the parent closes its own copy right after the start.
    pid_t pid = StartTosk(args, dir.path(), dir.path().string() + ".out", "", pty.slave());
    pty.CloseSlave();
    EXPECT_EQ(WaitStatus(pid), 0);
    std::string text = pty.Finish();
    // The bar counts as drawn when the text holds both "stats " and a carriage return, and it must
    // appear exactly when --quiet is absent.
    EXPECT_EQ(text.find("stats ") != std::string::npos && text.find('\r') != std::string::npos, !quiet)
        << text;
    // The closing line reaches the terminal in both modes.
    EXPECT_NE(text.find("tosk stats: wrote out/small.txt, out/small.PBN (seed 3)"), std::string::npos);
    fs::remove(dir.path().string() + ".out");
  }
}

// The bar is drawn once the run and its Ctrl-C handling are in place, so its
// first appearance is the moment to press Ctrl-C.
TEST(ToskStats, CtrlCStopsTheRunAndStillWritesTheResult) {
  TempDir dir;
  fs::create_directory(dir / "out");
  // 500000000 is the largest first_hand_count the settings accept, far more than the run finishes
  // before the Ctrl-C arrives.
  WriteFile(dir / "long.toml", "[run]\nfirst_hand_count = 500000000\noutput_base_name = \"out/long\"\n");
  PtyCapture pty;
  pid_t pid = StartTosk({"stats", "long.toml", "--seed", "5"}, dir.path(), dir.path().string() + ".out", "",
                        pty.slave());
  pty.CloseSlave();
  // Waits until the bar first shows, since by then the Ctrl-C handling is in place.
  ASSERT_TRUE(pty.WaitFor("stats ", 20s)) << pty.Text();
  kill(pid, SIGINT);
  // Exit status 3 marks a run stopped before it reached its count.
  EXPECT_EQ(WaitStatus(pid), 3);  // stopped before it completed
  std::string text = pty.Finish();
  // The closing line gives how many iterations were done before the stop, and still names both
  // files and the seed.
  EXPECT_TRUE(std::regex_search(text, std::regex("tosk stats: stopped after [0-9]+ of 500000000, wrote out/long.txt, out/long.PBN \\(seed 5\\)")))
      << text;
  EXPECT_FALSE(ReadFile(dir / "out/long.txt").empty());
  fs::remove(dir.path().string() + ".out");
}

// The run's solver never returns, so the first Ctrl-C cannot end it before the
// second arrives, however fast or loaded the machine.
TEST(ToskRun, SecondCtrlCAbortsAtOnce) {
  TempDir dir;
  PtyCapture pty;
  pid_t pid = StartHeldSolve(dir.path(), pty);
  ASSERT_TRUE(pty.WaitFor("holding dds", 20s)) << pty.Text();
  kill(pid, SIGINT);
  ASSERT_TRUE(pty.WaitFor("Ctrl-C again aborts", 20s)) << pty.Text();
  kill(pid, SIGINT);
  // 130 is 128 plus SIGINT's number, 2: the second Ctrl-C ends the process at once instead of
  // letting it finish the stop.
  EXPECT_EQ(WaitStatus(pid), 130);
  std::string text = pty.Finish();
  EXPECT_NE(text.find("tosk: aborted"), std::string::npos) << text;
  // An aborted run prints "tosk: aborted" and never reaches its closing line.
  EXPECT_EQ(text.find("tosk solve: "), std::string::npos) << text;  // no closing line
  fs::remove(dir.path().string() + ".out");
}

}  // namespace
}  // namespace tosk::test
