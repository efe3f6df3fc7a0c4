// `tosk solve` as a user runs it: exit statuses, and shards spread by GNU
// parallel whose merged result equals one run over the whole input.
#include <gtest/gtest.h>

#include <string>

#include "solve_test_util.h"

namespace tosk {
namespace {

using namespace solvetest;

// The file utility run with a settings file naming its files.
int FileOperation(const TempDir& dir, const std::string& operation, const std::string& files) {
  // Each call rewrites f.toml, so each operation sees only the [files] keys passed to it, with the
  // run's output base name fixed to file.
  WriteFile(dir / "f.toml", "[run]\noutput_base_name = \"file\"\n[files]\n" + files);
  return Tosk(dir, "file " + operation + " f.toml --quiet");
}

TEST(SolveCommand, ExitStatuses) {
  TempDir dir;
  WriteFile(dir / "in.PBN", ReadFile(Fixture("dd/known.PBN")));
  struct Case {
    const char* args;
    int status;
  };
  // Status 2 goes with bad arguments: no output, a shard out of range or in the wrong form, zero
  // threads, or an absent settings file. Status 1 goes with a run that fails on its files, and 0
  // with success.
  const Case cases[] = {
      {"solve in", 2},
      {"solve in out --shard 0/3", 2},
      {"solve in out --shard 4/3", 2},
      {"solve in out --shard 1of3", 2},
      {"solve in out --threads 0", 2},
      {"solve in out missing.toml", 2},
      {"solve nothing out --quiet", 1},
      {"solve in in.PBN --quiet", 1},
      {"solve in.PBN out --shard 3/3 --threads 1 --quiet", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Tosk(dir, c.args), c.status) << c.args;
  // Naming the input as the output must leave the input untouched after all the cases.
  EXPECT_EQ(ReadFile(dir / "in.PBN"), ReadFile(Fixture("dd/known.PBN")));
  // Shard 3 of 3 holds boards 3 and 6 of 7; the report is the default one.
  EXPECT_EQ(ReadSolutions(ReadFile(dir / "out.PBN")).solutionLines, 2);
  // With no settings file the report is ravezidiv.txt in the run directory, and the count line is
  // compared with its padding.
  EXPECT_EQ(ReportLine(ReadFile(dir / "ravezidiv.txt"), "Number of deals solved is "),
            "Number of deals solved is     2  ");
}

TEST(SolveCommand, AMissingInputIsNamedOnStandardError) {
  TempDir dir;
  EXPECT_EQ(Tosk(dir, "solve nosuch out --quiet"), 1);
  // The bare name nosuch is reported with .PBN appended, so that extension is added before the
  // file is opened.
  EXPECT_EQ(Lines(ReadFile(dir / "err.txt")).at(0), "tosk solve: nosuch.PBN: No such file or directory");
  // Neither the output nor its .part working file may exist after a failed open.
  EXPECT_FALSE(fs::exists(dir / "out.PBN"));
  EXPECT_FALSE(fs::exists(dir / "out.PBN.part"));
}

TEST(SolveCommand, BadShardTextIsAUsageErrorAndWritesNothing) {
  TempDir dir;
  WriteFile(dir / "in.PBN", ReadFile(Fixture("dd/known.PBN")));
  // Covers empty and blank text, numbers out of range, a zero count, a sign, a wrong separator,
  // missing or extra parts, trailing letters, a leading space and numbers too big for int. Shell
  // quotes pass the blank ones as single arguments.
  for (const char* shard : {"''", "' '", "0/3", "4/3", "1/0", "-1/2", "1of3", "1/", "/2", "1/2/3",
                            "1/2x", "' 1/2'", "a/b", "99999999999/99999999999"}) {
    EXPECT_EQ(Tosk(dir, std::string("solve in out --quiet --shard ") + shard), 2) << shard;
    EXPECT_NE(ReadFile(dir / "err.txt").find("--shard"), std::string::npos) << shard;
    // err.txt is cleared so that the next case cannot pass on the previous message.
    WriteFile(dir / "err.txt", "");
  }
  // No rejected shard may leave an output or a report behind.
  EXPECT_FALSE(fs::exists(dir / "out.PBN"));
  EXPECT_FALSE(fs::exists(dir / "ravezidiv.txt"));
}

TEST(SolveCommand, ShardsThroughGnuParallelMergeToTheSingleRun) {
  // The test fails rather than skips when GNU parallel is absent.
  ASSERT_EQ(Shell("parallel --version >/dev/null 2>&1"), 0) << "GNU parallel is not installed";
  TempDir dir;
  // 24 deals split three ways give 8 deals per shard.
  const std::string input = FirstDeals(ReadFile(Fixture("dd/rand2k.PBN")), 24);
  WriteFile(dir / "in.PBN", input);

  ASSERT_EQ(Tosk(dir, "solve in single --quiet"), 0) << ReadFile(dir / "err.txt");
  // Removing the result tags from the single run's output gives back the input, so the solve only
  // adds those tags.
  EXPECT_EQ(WithoutResultTags(ReadFile(dir / "single.PBN")), input);  // the stored solutions, byte for byte

  // Each shard in its own directory, so that their reports do not collide.
  const std::string shards = "cd " + Quote(dir.path()) +
                             " && parallel --will-cite --halt now,fail=1 -j3 'mkdir -p s{} && cd s{} && " +
                             kTosk + " solve ../in ../part{} --shard {}/3 --threads 1 --quiet' ::: 1 2 3";
  // --halt now,fail=1 stops the other jobs as soon as one fails, and err.txt collects the standard
  // error of all three.
  ASSERT_EQ(Shell(shards + " 2>>" + Quote(dir / "err.txt")), 0) << ReadFile(dir / "err.txt");
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(ReportLine(ReadFile(dir / std::string("s").append(std::to_string(k)) / "ravezidiv.txt"),
                         "Number of deals solved is "),
              "Number of deals solved is     8  ");

  // Each PBN output becomes a PBB file of the same base name. The three parts are then added into
  // merged, and both merged and single are sorted, so the order of the shards cannot matter.
  for (const char* name : {"single", "part1", "part2", "part3"})
    ASSERT_EQ(FileOperation(dir, "pbn-to-pbb",
                            std::string("pbn_input = \"") + name + "\"\nconvert_output = \"" + name + "\"\n"),
              0)
        << name << ReadFile(dir / "err.txt");
  for (const char* part : {"part1", "part2", "part3"})
    ASSERT_EQ(FileOperation(dir, "add-pbb", std::string("input2 = \"") + part + "\"\nadd_to = \"merged\"\n"), 0);
  ASSERT_EQ(FileOperation(dir, "sort-10m", "input1 = \"merged\"\noutput1 = \"merged_sorted\"\n"), 0);
  ASSERT_EQ(FileOperation(dir, "sort-10m", "input1 = \"single\"\noutput1 = \"single_sorted\"\n"), 0);

  const std::string merged = ReadFile(dir / "merged_sorted.PBB");
  // The expected size counts 42 bytes of PBB per deal, so 24 deals make 1008 bytes.
  EXPECT_EQ(merged.size(), 24u * 42u);
  EXPECT_EQ(merged, ReadFile(dir / "single_sorted.PBB"));
}

}  // namespace
}  // namespace tosk
