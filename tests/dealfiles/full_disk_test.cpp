// Every file-utility operation on a disk that fills while it writes: the files
// the user had stay byte for byte, nothing half written or temporary is left,
// nothing is named as written; an append is cut back to the old length; a file
// of torn records is not appended to.
#include <gtest/gtest.h>

#include <map>

#include "dealfiles/file_operation.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/zrd_record.h"
#include "deal_file_helpers.h"
#include "tests/common/small_disk.h"

namespace tosk {
namespace {

using namespace tosk::testing;
using Files = std::map<std::string, std::string>;

Files ReadAll(const fs::path& dir) {
  Files files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadFile(e.path().string());
  return files;
}

struct FullCase {
  const char* name;
  FileOperation op;
  Files old;  // outputs the user had, in the full disk's directory
};

const std::string kOldPbb = Bytes(RandomRecords(7, 3));  // 7 records: 161 bytes

class FullDiskKeeps : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullDiskKeeps, TheUsersFilesStayAsTheyWere) {
  const FullCase& c = GetParam();
  TempDir dir;
  test::SmallDisk disk(dir / "full", "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  dir.Copy(Fixtures() / "dd" / "rand2k.PBN", "in.PBN");
  dir.Copy(Fixtures() / "dd" / "rand2k.GDD", "in.GDD");
  dir.Copy(Fixtures() / "dd" / "rand2k.PDD", "in.PDD");
  std::vector<PbbRecord> records = RandomRecords(3000, 17);
  std::stable_sort(records.begin(), records.end(), KeyLess);
  WriteFile(dir / "in.PBB", Bytes(records));
  std::string zrd;
  for (const PbbRecord& r : records) {
    ZrdRecord z;
    ASSERT_EQ(PbbToZrd(r, &z), RecordStatus::kOk);
    zrd.append(reinterpret_cast<const char*>(z.bytes), kZrdRecordSize);
  }
  WriteFile(dir / "in.ZRD", zrd);
  WriteFile(dir / "in.xyz", std::string(100000, 'x'));
  for (const auto& [name, bytes] : c.old) WriteFile((dir.path() / "full" / name).string(), bytes);
  // What is left of the disk holds a few records, not the output.
  disk.Fill();
  ::unlink((dir / "full/filler").c_str());
  WriteFile(dir / "full/filler", std::string(64 * 1024 - 4096 * (c.old.size() + 1), 'f'));
  const Files before = ReadAll(dir / "full");

  FileUtilityNames n;
  n.pbnInput = n.input1 = n.input2 = n.input3 = dir / "in";
  n.convertOutput = n.output1 = n.output3 = n.addTo = dir / "full/out";
  if (c.op == FileOperation::kAddAny) n.input2 = dir / "in.xyz", n.addTo = dir / "full/out.abc";
  if (c.op == FileOperation::kCutPbb20k) n.output3 = dir / "full/chunk";
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(c.op, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  EXPECT_EQ(r.filesWritten, std::vector<std::string>{});
  EXPECT_EQ(ReadAll(dir / "full"), before);
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_NE(r.warnings.back().find("No space left on device"), std::string::npos) << r.warnings.back();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FullDiskKeeps,
    ::testing::Values(FullCase{"pbn_to_pdd", FileOperation::kConvertPbnToPdd, {{"out.PDD", "old pdd"}}},
                      FullCase{"pbn_to_pbb", FileOperation::kConvertPbnToPbb, {{"out.PBB", kOldPbb}}},
                      FullCase{"gdd_to_pdd", FileOperation::kConvertGddToPdd, {{"out.PDD", "old pdd"}}},
                      FullCase{"pdd_to_pbb", FileOperation::kConvertPddToPbb, {{"out.PBB", kOldPbb}}},
                      FullCase{"cut", FileOperation::kCutPbb20k, {{"chunk1.PBB", kOldPbb}, {"chunk1.TMP", "old"}}},
                      FullCase{"add_pdd", FileOperation::kAddPdd, {{"out.PDD", std::string(3 * kPddRecordSize, 'p')}}},
                      FullCase{"add_pbb", FileOperation::kAddPbb, {{"out.PBB", kOldPbb}}},
                      FullCase{"add_any", FileOperation::kAddAny, {{"out.abc", "old bytes"}}},
                      // An append that would have made the file leaves none behind.
                      FullCase{"add_pbb_to_none", FileOperation::kAddPbb, {}},
                      FullCase{"add_any_to_none", FileOperation::kAddAny, {}},
                      FullCase{"merge_sorted", FileOperation::kAddSortedPbb, {{"out.PBB", kOldPbb}, {"out.DUP", "old"}}},
                      FullCase{"check_sorted", FileOperation::kCheckSortedPbbDup,
                               {{"out.PBB", kOldPbb}, {"out.TMP", "old"}, {"out.DUP", "old"}}},
                      FullCase{"sort10m", FileOperation::kSortMerge10m, {{"out.PBB", kOldPbb}, {"out.TMP", "old"}}},
                      FullCase{"sort20k", FileOperation::kSort20kPbb, {{"out.PBB", kOldPbb}, {"out.TMP", "old"}}},
                      FullCase{"zrd_to_pbb", FileOperation::kConvertZrdToPbb, {{"out.PBB", kOldPbb}}},
                      FullCase{"pbb_to_zrd", FileOperation::kConvertPbbToZrd, {{"out.ZRD", "old zrd"}}}),
    [](const ::testing::TestParamInfo<FullCase>& info) { return std::string(info.param.name); });

// A file whose length is not a whole number of records is named, and nothing
// is appended to it: records after a torn one would never be read in step.
TEST(AppendRecords, ATornFileIsNotExtended) {
  TempDir dir;
  WriteFile(dir / "in.PBB", Bytes(RandomRecords(5, 4)));
  const std::string torn = kOldPbb.substr(0, kOldPbb.size() - 9);
  WriteFile(dir / "db.PBB", torn);
  FileUtilityNames n{.input2 = dir / "in", .addTo = dir / "db"};
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(FileOperation::kAddPbb, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  EXPECT_EQ(ReadFile(dir / "db.PBB"), torn);
  ASSERT_EQ(r.warnings.size(), 1u);
  const size_t whole = torn.size() / kPbbRecordSize * kPbbRecordSize;
  EXPECT_EQ(r.warnings[0], dir / "db.PBB" + ": " + std::to_string(torn.size()) +
                               " bytes, not a whole number of " + std::to_string(kPbbRecordSize) + "-byte records: nothing added; cut it back with: "
                               "truncate -s " + std::to_string(whole) + " " + (dir / "db.PBB"));
}

// Inputs of a merge that are not sorted are named, with the first record out
// of order, and nothing is written.
TEST(MergeSorted, RefusesAnInputOutOfOrder) {
  TempDir dir;
  std::vector<PbbRecord> records = RandomRecords(50, 8);
  std::stable_sort(records.begin(), records.end(), KeyLess);
  WriteFile(dir / "sorted.PBB", Bytes(records));
  std::swap(records[30], records[31]);
  WriteFile(dir / "unsorted.PBB", Bytes(records));
  WriteFile(dir / "to.PBB", kOldPbb);
  FileUtilityNames n{.input2 = dir / "sorted", .addTo = dir / "to", .input1 = dir / "unsorted"};
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(FileOperation::kAddSortedPbb, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  ASSERT_FALSE(r.warnings.empty());
  EXPECT_EQ(r.warnings.back(), dir / "unsorted.PBB" + ": not sorted: record 32 comes before record 31; nothing done "
                                                     "(sort it first: sort-10m or sortmerge-pbb)");
  EXPECT_EQ(ReadFile(dir / "to.PBB"), kOldPbb);
  EXPECT_FALSE(fs::exists(dir / "to.DUP"));
}

}  // namespace
}  // namespace tosk
