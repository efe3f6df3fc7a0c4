// What the file utility does to files a user keeps when something goes wrong: an
// input that cannot be read, a report that would land on an output, a full disk,
// a file that cannot be positioned; and the work files it leaves.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <map>

#include "dealfiles/file_operation.h"
#include "dealfiles/zrd_record.h"
#include "deal_file_helpers.h"
#include "run/status.h"
#include "tests/common/small_disk.h"

namespace tosk {
namespace {

using namespace tosk::testing;
using Files = std::map<std::string, std::string>;  // name in the test directory -> bytes

Files ReadAll(const fs::path& dir) {
  Files files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = ReadFile(e.path().string());
  return files;
}

struct DataLossCase {
  const char* name;
  FileOperation op;
  FileUtilityNames names;  // base names inside the test directory
  Files before;            // the files after are the same: nothing touched
  std::string report;      // the report file the caller will write, if any
  FileRunOutcome outcome;  // every case is a file error
};

const std::string kRecords20001 = Bytes(RandomRecords(20001, 41));

class DataLoss : public ::testing::TestWithParam<DataLossCase> {};

TEST_P(DataLoss, OutputsAreLeftAsTheyWere) {
  const DataLossCase& c = GetParam();
  TempDir dir;
  for (const auto& [name, bytes] : c.before) WriteFile(dir / name, bytes);
  FileUtilityNames n = c.names;
  for (std::string* f : {&n.pbnInput, &n.convertOutput, &n.input3, &n.output3, &n.input2, &n.addTo, &n.input1,
                         &n.output1})
    *f = dir / *f;
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(c.op, n, report, control, c.report.empty() ? "" : dir / c.report);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, c.outcome);
  EXPECT_EQ(ReadAll(dir.path()), c.before);
  EXPECT_EQ(r.reportIsOutput, !c.report.empty());
  ASSERT_FALSE(r.warnings.empty());  // the file and the reason, for standard error
  EXPECT_EQ(r.warnings.back().rfind(dir.path().string(), 0), 0u) << r.warnings.back();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DataLoss,
    ::testing::Values(
        DataLossCase{"pbn_missing_input", FileOperation::kConvertPbnToPbb,
                     {.pbnInput = "nosuch", .convertOutput = "precious"}, {{"precious.PBB", "kept"}}, "",
                     FileRunOutcome::kRan},
        DataLossCase{"zrd_missing_input", FileOperation::kConvertZrdToPbb, {.input3 = "nosuch", .output3 = "precious"},
                     {{"precious.PBB", "kept"}}, "", FileRunOutcome::kRan},
        DataLossCase{"sort20k_too_long", FileOperation::kSort20kPbb, {.input1 = "big", .output1 = "out"},
                     {{"big.PBB", kRecords20001}, {"out.PBB", "kept"}, {"out.TMP", "kept"}}, "",
                     FileRunOutcome::kTooLong},
        DataLossCase{"check_missing_input", FileOperation::kCheckSortedPbbDup, {.input1 = "nosuch", .output1 = "out"},
                     {{"out.DUP", "kept"}, {"out.PBB", "kept"}, {"out.TMP", "kept"}}, "", FileRunOutcome::kRan},
        DataLossCase{"merge_second_input_missing", FileOperation::kAddSortedPbb,
                     {.input2 = "a", .addTo = "out", .input1 = "nosuch"},
                     {{"a.PBB", Bytes(RandomRecords(2, 42))}, {"out.DUP", "kept"}, {"out.PBB", "kept"}}, "",
                     FileRunOutcome::kRan},
        DataLossCase{"sortmerge_missing_input", FileOperation::kSortMergePbb, {.input1 = "nosuch", .output1 = "out"},
                     {{"out.DUP", "kept"}, {"outin1.PBB", "kept"}, {"out.PBB", "kept"}}, "",
                     FileRunOutcome::kRan},
        DataLossCase{"add_any_onto_the_report", FileOperation::kAddAny, {.input2 = "more.txt", .addTo = "notes.txt"},
                     {{"more.txt", "more"}, {"notes.txt", "my notes"}}, "notes.txt", FileRunOutcome::kRefused},
        DataLossCase{"pbn_onto_the_report", FileOperation::kConvertPbnToPdd,
                     {.pbnInput = "in", .convertOutput = "rep"}, {{"in.PBN", ""}, {"rep.PDD", "kept"}}, "rep.PDD",
                     FileRunOutcome::kRefused}),
    [](const ::testing::TestParamInfo<DataLossCase>& info) { return std::string(info.param.name); });

TEST(DataLoss, ReportOnAnOutputIsRefusedWithBothPaths) {
  TempDir dir;
  WriteFile(dir / "notes.txt", "my notes");
  WriteFile(dir / "more.txt", "more");
  FileUtilityNames n{.input2 = dir / "more.txt", .addTo = dir / "./notes.txt"};
  ReportBuffer report;
  RunControl control;
  RunFileOperation(FileOperation::kAddAny, n, report, control, dir / "notes.txt");
  EXPECT_EQ(ReportWithoutTime(report),
            (std::vector<std::string>{"", "Output file is " + (dir / "notes.txt"), "Output file is " + (dir / "notes.txt"),
                                      "Output file is also an input file, nothing done"}));
}

using test::SmallDisk;

// The disk fills while the new file is written: the old one stays as it was,
// no partial file and no temporary is left, and the report says which file.
TEST(FullDiskOnATmpfs, TheOldOutputStaysWhole) {
  // 84000 bytes of .PBB from 2000 deals: more than the small disk holds.
  const std::string pbb = ReadFile((Fixtures() / "dd" / "rand2k.PBB").string());
  std::string zrd;
  for (const PbbRecord& r : Records(pbb)) {
    ZrdRecord z;
    ASSERT_EQ(PbbToZrd(r, &z), RecordStatus::kOk);
    zrd.append(reinterpret_cast<const char*>(z.bytes), kZrdRecordSize);
  }
  for (FileOperation op : {FileOperation::kConvertPddToPbb, FileOperation::kConvertZrdToPbb}) {
    TempDir dir;
    SmallDisk disk(dir / "small");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    dir.Copy(Fixtures() / "dd" / "rand2k.PDD", "in.PDD");
    WriteFile(dir / "in.ZRD", zrd);
    const std::string old = pbb.substr(0, 7 * kPbbRecordSize);
    WriteFile(dir / "small/out.PBB", old);
    FileUtilityNames n{.input3 = dir / "in", .output3 = dir / "small/out"};
    ReportBuffer report;
    RunControl control;
    FileRunResult r = RunFileOperation(op, n, report, control);
    EXPECT_EQ(r.runStatus, RunStatus::kFileError);
    EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
    EXPECT_EQ(ReadFile(dir / "small/out.PBB"), old);
    EXPECT_EQ(ReadAll(dir / "small"), (Files{{"out.PBB", old}}));
    EXPECT_EQ(r.filesWritten, std::vector<std::string>{});
    EXPECT_EQ(ReportWithoutTime(report),
              (std::vector<std::string>{"", "Output file is " + (dir / "small/out.PBB"), "File error"}));
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_NE(r.warnings.back().find("write error: No space left on device"), std::string::npos) << r.warnings.back();
  }
}

// Appending to something that cannot be positioned would write over its start;
// a FIFO is refused before it is opened (an open would wait for a reader).
TEST(FileFailures, AppendingWhereTheEndCannotBeFoundIsAFileError) {
  TempDir dir;
  WriteFile(dir / "in.txt", "some bytes");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  FileUtilityNames n{.input2 = dir / "in.txt", .addTo = dir / "pipe"};
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(FileOperation::kAddAny, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  EXPECT_EQ(ReportWithoutTime(report),
            (std::vector<std::string>{"", "Output file is " + (dir / "pipe"), "File error"}));
  EXPECT_EQ(r.warnings.back(), dir / "pipe" + ": " + ErrorText(kErrNotRegularFile));
}

// A FIFO named as a deal file to read would hold the run until some writer came
// (and a stop with it): it is refused at once, and nothing is written.
TEST(FileFailures, AnInputThatIsNotARegularFileIsRefusedAtOnce) {
  struct Case {
    FileOperation op;
    const char* fifo;  // the input's file name
    FileUtilityNames names;
  };
  for (const Case& c : {Case{FileOperation::kSort20kPbb, "in.PBB", {.input1 = "in", .output1 = "out"}},
                        Case{FileOperation::kSortMerge10m, "in.PBB", {.input1 = "in", .output1 = "out"}},
                        Case{FileOperation::kAddPbb, "in.PBB", {.input2 = "in", .addTo = "out"}},
                        Case{FileOperation::kAddAny, "in.PBB", {.input2 = "in.PBB", .addTo = "out.PBB"}},
                        Case{FileOperation::kConvertPddToPbb, "in.PDD", {.input3 = "in", .output3 = "out"}},
                        Case{FileOperation::kConvertZrdToPbb, "in.ZRD", {.input3 = "in", .output3 = "out"}},
                        Case{FileOperation::kConvertPbnToPbb, "in.PBN", {.pbnInput = "in", .convertOutput = "out"}}}) {
    SCOPED_TRACE(c.fifo + std::string(" op ") + std::to_string(int(c.op)));
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / c.fifo).c_str(), 0600), 0);
    FileUtilityNames n = c.names;
    for (std::string* name : {&n.pbnInput, &n.convertOutput, &n.input1, &n.input2, &n.input3, &n.output1, &n.output3,
                              &n.addTo})
      *name = dir / *name;
    ReportBuffer report;
    RunControl control;
    FileRunResult r = RunFileOperation(c.op, n, report, control);
    EXPECT_EQ(r.runStatus, RunStatus::kFileError);
    EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
    EXPECT_EQ(r.filesWritten, std::vector<std::string>{});
    const auto entries = fs::directory_iterator(dir.path());
    EXPECT_EQ(std::distance(fs::begin(entries), fs::end(entries)), 1);  // the FIFO alone
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_EQ(r.warnings.back(), dir / c.fifo + ": " + ErrorText(kErrNotRegularInput));
  }
}

TEST(SortMergeWorkFiles, AWorkFileThatCannotBeWrittenLeavesNoFileNamedAsWritten) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  WriteFile(dir / "in.PBB", Bytes(RandomRecords(5000, 44)));  // the merge passes use every work file
  fs::create_symlink("/dev/full", dir / "outin3.PBB");
  FileUtilityNames n{.input1 = dir / "in", .output1 = dir / "out"};
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(FileOperation::kSortMergePbb, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  EXPECT_EQ(ReportWithoutTime(report), (std::vector<std::string>{"", "File error"}));
  EXPECT_EQ(r.filesWritten, std::vector<std::string>{});
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_EQ(r.warnings.back(), dir / "outin1..in4.PBB: a work file could not be written or read back");
}

TEST(SortMergeWorkFiles, OnlyTheOutputAndDuplicatesStay) {
  for (size_t records : {size_t(100), size_t(5000)}) {  // without and with merge passes
    TempDir dir;
    std::vector<PbbRecord> v = RandomRecords(records, 43);
    WriteFile(dir / "in.PBB", Bytes(v));
    FileUtilityNames n{.input1 = dir / "in", .output1 = dir / "out"};
    ReportBuffer report;
    RunControl control;
    ASSERT_EQ(RunFileOperation(FileOperation::kSortMergePbb, n, report, control).runStatus, RunStatus::kCompleted);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : ReadAll(dir.path())) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"in.PBB", "out.DUP", "out.PBB"})) << records;
    std::stable_sort(v.begin(), v.end(), KeyLess);
    EXPECT_EQ(ReadFile(dir / "out.PBB"), Bytes(v)) << records;
  }
}

}  // namespace
}  // namespace tosk
