// `tosk file`: the report file, exit statuses and the refusal of an output that is
// also an input, through the built binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// Runs the built binary from the temporary directory with --quiet, sending its standard output and
// error to stdout.log and stderr.log there. The result is the exit status, or -1 when the process
// did not exit normally.
int Tosk(const TempDir& dir, const std::string& args) {
  std::string command = "cd '" + dir.path().string() + "' && '" + TOSK_BINARY + "' " + args +
                        " --quiet >stdout.log 2>stderr.log";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteSettings(const TempDir& dir, const std::string& files) {
  // Sets the report base name to rep, so every run writes rep.txt in the directory; files supplies
  // the keys of the [files] table.
  WriteFile(dir / "s.toml", "[run]\noutput_base_name = \"rep\"\n[files]\n" + files);
}

// Splits rep.txt at CR LF pairs. Any text after the last pair is not returned, and a missing file
// gives no lines.
std::vector<std::string> ReportLines(const TempDir& dir) {
  std::string text = ReadFile(dir / "rep.txt");
  std::vector<std::string> lines;
  size_t at = 0;
  while (true) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(FileCommand, ConvertsAndWritesTheReportFile) {
  TempDir dir;
  dir.Copy(Fixtures() / "dd" / "known.PBN", "k.PBN");
  WriteSettings(dir, "pbn_input = \"k\"\nconvert_output = \"k\"\n");
  ASSERT_EQ(Tosk(dir, "file pbn-to-pdd s.toml"), 0);
  EXPECT_EQ(ReadFile(dir / "k.PDD"), ReadFile((Fixtures() / "dd" / "known.PDD").string()));
  std::vector<std::string> lines = ReportLines(dir);
  // The successful run starts the report with the total time line; the refused run below starts
  // with an empty line instead.
  ASSERT_EQ(lines.size(), 2600u);
  EXPECT_EQ(lines[0].rfind("total time is    ", 0), 0u);
  EXPECT_EQ(lines[1], "Input file is " + (dir / "k.PBN"));
  EXPECT_EQ(lines[3], "Number of Hands with double Dummy data is     7  ");
  EXPECT_NE(ReadFile(dir / "stderr.log").find("rep.txt"), std::string::npos);
}

TEST(FileCommand, OutputThatIsAnInputIsRefusedWithStatusOne) {
  TempDir dir;
  dir.Copy(Fixtures() / "dd" / "rand2k.PBB", "x.PBB");
  const std::string before = ReadFile(dir / "x.PBB");
  WriteSettings(dir, "input1 = \"x\"\noutput1 = \"x\"\n");
  // Input and output name the same x.PBB, so the run is refused with status 1, and neither the
  // file nor a .TMP is touched.
  EXPECT_EQ(Tosk(dir, "file sort-20k s.toml"), 1);
  std::vector<std::string> lines = ReportLines(dir);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Input file is " + (dir / "x.PBB"));
  EXPECT_EQ(lines[2], "Output file is " + (dir / "x.PBB"));
  EXPECT_EQ(lines[3], "Output file is also an input file, nothing done");
  EXPECT_EQ(ReadFile(dir / "x.PBB"), before);
  EXPECT_FALSE(fs::exists(dir / "x.TMP"));
}

TEST(FileCommand, ExitStatuses) {
  TempDir dir;
  WriteSettings(dir, "input1 = \"missing\"\noutput1 = \"out\"\n");
  // Status 1 means a file that cannot be opened; status 2 means an unknown or missing operation,
  // or a settings key that is not recognised.
  EXPECT_EQ(Tosk(dir, "file check-sorted-pbb s.toml"), 1);  // file error
  EXPECT_EQ(ReportLines(dir)[2], "File error");
  EXPECT_EQ(Tosk(dir, "file no-such-operation s.toml"), 2);
  EXPECT_EQ(Tosk(dir, "file"), 2);
  WriteFile(dir / "bad.toml", "[files]\ninput9 = \"x\"\n");
  EXPECT_EQ(Tosk(dir, "file sort-20k bad.toml"), 2);
}

TEST(FileCommand, ReportThatWouldOverwriteAnOutputIsRefusedAndNothingIsWritten) {
  TempDir dir;
  // rep.txt is both the report and the add_to output, so the run stops with status 1 before
  // writing either.
  WriteFile(dir / "rep.txt", "my notes\n");
  WriteFile(dir / "more.txt", "more\n");
  WriteSettings(dir, "input2 = \"more.txt\"\nadd_to = \"rep.txt\"\n");
  EXPECT_EQ(Tosk(dir, "file add-any s.toml"), 1);
  EXPECT_EQ(ReadFile(dir / "rep.txt"), "my notes\n");
  EXPECT_NE(ReadFile(dir / "stderr.log").find("\ntosk file: rep.txt: the report file is also an output"),
            std::string::npos)
      << ReadFile(dir / "stderr.log");
}

TEST(FileCommand, EveryFileErrorIsOneLineWithPathAndReason) {
  TempDir dir;
  WriteSettings(dir, "input3 = \"nothere\"\noutput3 = \"out\"\n");
  EXPECT_EQ(Tosk(dir, "file zrd-to-pbb s.toml"), 1);
  // The error line holds the path with the extension the operation adds, followed by the system's
  // reason.
  EXPECT_NE(ReadFile(dir / "stderr.log").find("\ntosk file: nothere.ZRD: No such file or directory\n"),
            std::string::npos)
      << ReadFile(dir / "stderr.log");
  EXPECT_FALSE(fs::exists(dir / "out.PBB"));
}

TEST(FileCommand, HelpNamesTheLibraryConversions) {
  TempDir dir;
  EXPECT_EQ(Tosk(dir, "file --help"), 0);
  const std::string help = ReadFile(dir / "stdout.log");
  // The help text must contain each of these terms.
  for (const char* text : {"zrd-to-pbb", "pbb-to-zrd", "Pavlicek", "GIB", "CR LF"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace tosk
