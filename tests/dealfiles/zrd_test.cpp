// Richard Pavlicek's ".ZRD" records: the published record 0, malformed records,
// and the two conversions against the fixtures.
#include <gtest/gtest.h>

#include "dealfiles/file_operation.h"
#include "dealfiles/zrd_record.h"
#include "deal_file_helpers.h"
#include "tests/common/small_disk.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// Record 0 of the published library, as its documentation prints it.
constexpr uint8_t kRecord0[kZrdRecordSize] = {0x72, 0x52, 0x7A, 0x0A, 0xE1, 0x7A, 0xE4, 0xF9, 0x52, 0xE0, 0x41, 0xFC,
                                              0x7C, 0x49, 0x49, 0x49, 0x49, 0x2B, 0x2A, 0x39, 0x39, 0x67, 0x67};

ZrdRecord Record0() {
  ZrdRecord r;
  std::memcpy(r.bytes, kRecord0, kZrdRecordSize);
  return r;
}

std::string ZrdBytes(const ZrdRecord& r) { return std::string(reinterpret_cast<const char*>(r.bytes), kZrdRecordSize); }

// A ZRD file written from a ".PDD" file of deals listed from North, card by card
// as the layout is documented: owner codes West 0, North 1, East 2, South 3;
// tricks of seat s in strain t at byte 13 + 2t + s / 2.
std::string ZrdFromPdd(const std::string& pdd) {
  const std::string ranks = "AKQJT98765432";
  const int ownerOfHand[4] = {1, 2, 3, 0};   // hands N, E, S, W
  const int seatOfGroup[4] = {2, 1, 0, 3};   // groups E, N, W, S
  std::string out;
  for (size_t at = 0; at + 89 <= pdd.size(); at += 89) {
    uint8_t z[kZrdRecordSize] = {};
    for (int h = 0; h < 4; ++h) {
      int suit = 0;
      for (int i = 0; i < 16; ++i) {
        char c = pdd[at + 17 * size_t(h) + size_t(i)];
        if (c == '.') {
          ++suit;
          continue;
        }
        int k = 13 * suit + int(ranks.find(c));
        z[k / 4] = uint8_t(z[k / 4] | ownerOfHand[h] << (2 * (k % 4)));
      }
    }
    for (int g = 0; g < 4; ++g)
      for (int t = 0; t < 5; ++t) {
        char c = pdd[at + 68 + 5 * size_t(g) + size_t(t)];
        int v = c <= '9' ? c - '0' : c - 'A' + 10;
        int s = seatOfGroup[g];
        z[13 + 2 * t + s / 2] = uint8_t(z[13 + 2 * t + s / 2] | v << (4 * (s % 2)));
      }
    out.append(reinterpret_cast<const char*>(z), kZrdRecordSize);
  }
  return out;
}

FileRunResult Convert(FileOperation op, const std::string& in, const std::string& out,
                  std::vector<std::string>* lines = nullptr) {
  FileUtilityNames n;
  n.input3 = in;
  n.output3 = out;
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(op, n, report, control);
  if (lines) *lines = ReportWithoutTime(report);
  return r;
}

TEST(ZrdRecord, PublishedRecordZeroDecodesToItsDealAndResults) {
  PbbRecord pbb;
  ASSERT_EQ(ZrdToPbb(Record0(), &pbb), RecordStatus::kOk);
  // Hands North, East, South, West (East void in clubs); then the groups East,
  // North, West, South, each NT, S, H, D, C: West makes 11 in hearts, East 10.
  EXPECT_EQ(PbbToText(pbb),
            "J873.J42.Q65.KT2 AT652.A976.AJ82. Q4.85.KT9.A87643 K9.KQT3.743.QJ95!"
            "99A97" "44236" "99B97" "44236");
  ZrdRecord back;
  ASSERT_EQ(PbbToZrd(pbb, &back), RecordStatus::kOk);
  EXPECT_EQ(ZrdBytes(back), ZrdBytes(Record0()));
}

struct BadZrd {
  const char* name;
  int byte;       // set to value
  uint8_t value;
  RecordStatus status;
};

class MalformedZrd : public ::testing::TestWithParam<BadZrd> {};

TEST_P(MalformedZrd, IsNotADeal) {
  ZrdRecord r = Record0();
  if (GetParam().byte < 0)
    std::memset(r.bytes, 0, 4);  // a separator: sixteen cards to West
  else
    r.bytes[GetParam().byte] = GetParam().value;
  PbbRecord pbb;
  std::memset(pbb.bytes, 0xEE, kPbbRecordSize);
  EXPECT_EQ(ZrdToPbb(r, &pbb), GetParam().status);
  EXPECT_EQ(pbb.bytes[0], 0xEE);  // nothing written
}

INSTANTIATE_TEST_SUITE_P(
    Records, MalformedZrd,
    ::testing::Values(BadZrd{"separator", -1, 0, RecordStatus::kWrongCardCount},
                      BadZrd{"one_card_moved", 0, 0x73, RecordStatus::kWrongCardCount},    // SA East -> South
                      BadZrd{"low_nibble_14", 17, 0x2E, RecordStatus::kTrickOutOfRange},  // West hearts
                      BadZrd{"high_nibble_15", 22, 0xF7, RecordStatus::kTrickOutOfRange}),
    [](const ::testing::TestParamInfo<BadZrd>& info) { return std::string(info.param.name); });

TEST(ZrdConversion, FixtureDealsConvertToTheFixturePbbAndBack) {
  TempDir dir;
  const std::string zrd = ZrdFromPdd(ReadFile((Fixtures() / "dd" / "rand2k.PDD").string()));
  ASSERT_EQ(zrd.size(), 2000u * kZrdRecordSize);
  WriteFile(dir / "lib.ZRD", zrd);
  std::vector<std::string> lines;
  FileRunResult r = Convert(FileOperation::kConvertZrdToPbb, dir / "lib", dir / "deals", &lines);
  EXPECT_EQ(r.runStatus, RunStatus::kCompleted);
  EXPECT_EQ(lines, (std::vector<std::string>{"Input file is " + (dir / "lib.ZRD"),
                                             "Number of Hands with double Dummy data is     2000  ",
                                             "Output file is " + (dir / "deals.PBB")}));
  EXPECT_EQ(ReadFile(dir / "deals.PBB"), ReadFile((Fixtures() / "dd" / "rand2k.PBB").string()));

  Convert(FileOperation::kConvertPbbToZrd, dir / "deals", dir / "again");
  EXPECT_EQ(ReadFile(dir / "again.ZRD"), zrd);
}

TEST(ZrdConversion, BothDecodersAgreeOnEveryRecord) {
  // The fixture's deals, and each of them with one byte changed in every place.
  const std::string zrd = ZrdFromPdd(ReadFile((Fixtures() / "dd" / "rand2k.PDD").string()));
  for (size_t r = 0; r < 200; ++r) {
    ZrdRecord record;
    std::memcpy(record.bytes, zrd.data() + r * kZrdRecordSize, kZrdRecordSize);
    for (int at = -1; at < kZrdRecordSize; ++at) {
      ZrdRecord changed = record;
      if (at >= 0) changed.bytes[at] = uint8_t(changed.bytes[at] ^ (0x5B + r));
      PbbRecord fast{}, portable{};
      ASSERT_EQ(ZrdToPbb(changed, &fast), ZrdToPbbPortable(changed, &portable)) << r << " " << at;
      ASSERT_EQ(std::memcmp(fast.bytes, portable.bytes, kPbbRecordSize), 0) << r << " " << at;
    }
  }
}

TEST(ZrdConversion, MalformedRecordsAreSkippedCountedAndListed) {
  TempDir dir;
  ZrdRecord separator = Record0();
  std::memset(separator.bytes, 0, 4);
  std::string file = ZrdBytes(Record0());
  for (int i = 0; i < 25; ++i) file += ZrdBytes(separator);
  file += ZrdBytes(Record0()) + "tail";  // a partial record is not one, and is named
  WriteFile(dir / "lib.zrd", file);       // the name the library is built under
  std::vector<std::string> lines;
  FileRunResult r = Convert(FileOperation::kConvertZrdToPbb, dir / "lib", dir / "deals", &lines);
  EXPECT_EQ(r.runStatus, RunStatus::kCompleted);
  const std::string partial = "625 bytes, not a whole number of 23-byte records: the last 4 bytes ignored";
  EXPECT_EQ(lines, (std::vector<std::string>{"Input file is " + (dir / "lib.zrd"),
                                             "Number of Hands with double Dummy data is     2  ",
                                             "Number of malformed records skipped is     25  ",
                                             "Record 2 skipped: a hand not of 13 cards",
                                             "Record 3 skipped: a hand not of 13 cards",
                                             "Record 4 skipped: a hand not of 13 cards",
                                             "Record 5 skipped: a hand not of 13 cards",
                                             "Record 6 skipped: a hand not of 13 cards",
                                             dir / "lib.zrd" + ": " + partial,
                                             "Output file is " + (dir / "deals.PBB")}));
  PbbRecord first;
  ASSERT_EQ(ZrdToPbb(Record0(), &first), RecordStatus::kOk);
  const std::string one(reinterpret_cast<const char*>(first.bytes), kPbbRecordSize);
  EXPECT_EQ(ReadFile(dir / "deals.PBB"), one + one);  // the good records close up round the bad ones
  ASSERT_EQ(r.warnings.size(), 22u);
  EXPECT_EQ(r.warnings[0], dir / "lib.zrd" + ": record 2 skipped: a hand not of 13 cards");
  EXPECT_EQ(r.warnings[20], "and 5 more");
  EXPECT_EQ(r.warnings[21], dir / "lib.zrd" + ": " + partial);
}

// The count of the skipped records not listed follows them, not the file error.
TEST(ZrdConversion, SkippedRecordsCountComesBeforeAFileError) {
  TempDir dir;
  test::SmallDisk disk(dir / "full", "size=16k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  disk.Fill();
  ZrdRecord separator = Record0();
  std::memset(separator.bytes, 0, 4);
  std::string file = ZrdBytes(Record0());
  for (int i = 0; i < 25; ++i) file += ZrdBytes(separator);
  WriteFile(dir / "lib.ZRD", file);
  FileRunResult r = Convert(FileOperation::kConvertZrdToPbb, dir / "lib", dir / "full/deals");
  EXPECT_EQ(r.runStatus, RunStatus::kFileError);
  EXPECT_EQ(r.outcome, FileRunOutcome::kRan);
  ASSERT_EQ(r.warnings.size(), 22u);
  EXPECT_EQ(r.warnings[19], dir / "lib.ZRD" + ": record 21 skipped: a hand not of 13 cards");
  EXPECT_EQ(r.warnings[20], "and 5 more");
  EXPECT_EQ(r.warnings[21], dir / "full/deals.PBB" + ": write error: No space left on device");
  EXPECT_FALSE(fs::exists(dir / "full/deals.PBB"));
  EXPECT_EQ(r.filesWritten, std::vector<std::string>{});
}

TEST(ZrdConversion, PbbRecordThatIsNotADealIsSkipped) {
  TempDir dir;
  dir.Copy(Fixtures() / "malformed" / "hand14.PBB", "bad.PBB");
  std::vector<std::string> lines;
  Convert(FileOperation::kConvertPbbToZrd, dir / "bad", dir / "out", &lines);
  EXPECT_EQ(lines[1], "Number of Hands with double Dummy data is     2  ");
  EXPECT_EQ(lines[2], "Number of malformed records skipped is     1  ");
  EXPECT_EQ(ReadFile(dir / "out.ZRD").size(), 2u * kZrdRecordSize);
}

}  // namespace
}  // namespace tosk
