// Opening the inputs: lengths and counts past 2^31 bytes, the failure lines.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <filesystem>

#include "dd/dd_input.h"
#include "dealfiles/pbb_record.h"
#include "dd_test_util.h"

namespace tosk {
namespace {

using namespace ddtest;

// bridge7 reads up to 100,000,000 records: 4.2 GB of ".PBB", past the 2^31 bytes
// at which a 32-bit length would turn negative.
TEST(DdInputOpen, LengthsAndCountsAreSixtyFourBit) {
  TempDir dir;
  const uint64_t length = (uint64_t(1) << 32) + 42 * 5 + 17;
  {
    WriteFile(dir / "huge.PBB", "");
    ASSERT_EQ(truncate((dir / "huge.PBB").c_str(), off_t(length)), 0);  // sparse: no disk used
  }
  SettingsSet s = SettingsFor(dir, "huge");
  DdInput input(false);
  ReportBuffer report;
  ASSERT_TRUE(input.Open(s.dd, report));
  EXPECT_EQ(input.totalRecords(), length / 42);
  input.WriteInputLines(report);
  char expected[128];
  std::snprintf(expected, sizeof expected, "Input pbb file 1 is %" PRIu64 " bytes long.  # of hands is %" PRIu64 " .",
                length, length / 42);
  ASSERT_EQ(report.count(), 3);
  EXPECT_EQ(report.line(0), "Input pbb file 1 is " + (dir / "huge.PBB").string());
  EXPECT_EQ(report.line(1), expected);
  EXPECT_EQ(report.line(2), (dir / "huge.PBB").string() + ": " + std::to_string(length) +
                                " bytes, not a whole number of 42-byte records: the last " +
                                std::to_string(length % 42) + " bytes ignored");
}

TEST(DdInputOpen, FailureLinesNameTheFileTried) {
  TempDir dir;
  dir.Copy("dd/known.PDD");
  SettingsSet s = SettingsFor(dir, "nothere");
  s.dd.inputFile[3] = (dir / "known").string();
  s.dd.inputSelected = {1, 0, 0, 1};
  DdInput input(true);
  ReportBuffer report;
  EXPECT_FALSE(input.Open(s.dd, report));
  ASSERT_EQ(report.count(), 3);
  EXPECT_EQ(report.line(0), "");
  EXPECT_EQ(report.line(1), "Input pdd file 1 is " + (dir / "nothere.PDD").string());
  EXPECT_EQ(report.line(2), "File error");
}

TEST(DdInputRead, TextAndBinaryTwinsDecodeAlike) {
  TempDir dir;
  dir.Copy("dd/rand2k.PDD");
  dir.Copy("dd/rand2k.PBB");
  const SettingsSet s = SettingsFor(dir, "rand2k");
  DdInput text(true), binary(false);
  ReportBuffer report;
  ASSERT_TRUE(text.Open(s.dd, report));
  ASSERT_TRUE(binary.Open(s.dd, report));
  std::vector<DdDealRecord> a(2100), b(2100);
  ASSERT_EQ(text.ReadDeals(a.data(), a.size()), 2000u);
  ASSERT_EQ(binary.ReadDeals(b.data(), b.size()), 2000u);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(0, std::memcmp(&a[i].hands, &b[i].hands, sizeof a[i].hands)) << i;
    ASSERT_EQ(0, std::memcmp(&a[i].tricks, &b[i].tricks, sizeof a[i].tricks)) << i;
  }
  EXPECT_EQ(text.ReadDeals(a.data(), 1), 0u);
}

// The descriptor this process holds open on path, or -1.
int OpenDescriptorOf(const std::filesystem::path& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error) == path) return std::stoi(entry.path().filename());
  }
  return -1;
}

// As many records as a reader's buffer holds: an input larger than that leaves
// something to read from the file after them, however it is read.
constexpr size_t kBuffered = kFileBufferBytes / kPbbRecordSize;

// An input of 1000 records more than kBuffered, opened, its first kBuffered
// records read in one of the two ways, by claims or by ReadDeals.
struct InputReadOnce {
  explicit InputReadOnce(bool claimed) : claimed(claimed) {
    std::string records;
    while (records.size() < (kBuffered + 1000) * kPbbRecordSize) records += Fixture("dd/rand2k.PBB");
    records.resize((kBuffered + 1000) * kPbbRecordSize);
    WriteFile(path(), records);
    ReportBuffer report;
    opened = input.Open(SettingsFor(dir, "big").dd, report);
    if (opened) firstRead = Read(kBuffered);
  }
  std::string path() const { return (dir / "big.PBB").string(); }
  // Reads up to n more records; returns how many it read.
  size_t Read(size_t n) {
    return claimed ? input.ReadClaimed(input.ClaimRecords(n), raw.data()) : input.ReadDeals(deals.data(), n);
  }

  bool claimed;
  TempDir dir;
  DdInput input{false};
  std::vector<DdDealRecord> deals = std::vector<DdDealRecord>(kBuffered);
  std::vector<uint8_t> raw = std::vector<uint8_t>(kBuffered * kPbbRecordSize);
  bool opened = false;
  size_t firstRead = 0;
};

// A read that fails after the input opened (a disk error; here the descriptor
// made to point at a folder, which read refuses) is named with its file and
// reason, in both ways of reading.
TEST(DdInputRead, AFailedReadIsNamed) {
  for (const bool claimed : {true, false}) {
    InputReadOnce in(claimed);
    ASSERT_TRUE(in.opened);
    ASSERT_EQ(in.firstRead, kBuffered);
    EXPECT_TRUE(in.input.readFailure().ok());
    const int fd = OpenDescriptorOf(in.path());
    ASSERT_GE(fd, 0);
    const int folder = open(in.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(dup2(folder, fd), fd);
    close(folder);
    EXPECT_EQ(in.Read(1000), 0u);
    const Status failure = in.input.readFailure();
    EXPECT_EQ(failure.path(), in.path()) << claimed;
    EXPECT_EQ(failure.errorNumber(), EISDIR) << claimed;
    ReportBuffer report;
    in.input.WriteReadFailureLines(report);
    ASSERT_EQ(report.count(), 4);
    EXPECT_EQ(report.line(1), "Input pbb file 1 is " + in.path());
    EXPECT_EQ(report.line(2), "File error");
    EXPECT_EQ(report.line(3), failure.reason());
  }
}

// An input cut short while the run reads it (another program rewriting it) is
// read as far as it goes and noted, in both ways of reading.
TEST(DdInputRead, AnInputThatGetsShorterIsNoted) {
  for (const bool claimed : {true, false}) {
    InputReadOnce in(claimed);
    ASSERT_TRUE(in.opened);
    ASSERT_EQ(in.firstRead, kBuffered);
    EXPECT_TRUE(in.input.InputNotes().empty());
    std::filesystem::resize_file(in.path(), (kBuffered + 400) * kPbbRecordSize + 10);
    EXPECT_EQ(in.Read(1000), 400u) << claimed;
    EXPECT_TRUE(in.input.readFailure().ok());
    EXPECT_EQ(in.input.InputNotes(),
              std::vector<std::string>{in.path() + ": shorter than when the run began: " +
                                       std::to_string(kBuffered + 400) + " of its " +
                                       std::to_string(kBuffered + 1000) + " records read"})
        << claimed;
  }
}

}  // namespace
}  // namespace tosk
