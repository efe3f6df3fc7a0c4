// The PBN byte scanner: what it picks out, what it skips, and that the way the
// input is cut into pieces does not matter.
#include <gtest/gtest.h>

#include "dealfiles/pbn_scanner.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// Keeps only what the tests compare: each text record appended in the order OnDeal reports it, and
// the offset given with each malformed deal; the masks and trick table are ignored.
struct Collected : PbnDealSink {
  std::string records;  // concatenated 89-byte records
  std::vector<uint64_t> malformedAt;
  void OnDeal(const PddRecord& r, const DealMasks&, const DdTrickTable&) override {
    records.append(r.bytes, kPddRecordSize);
  }
  void OnMalformed(uint64_t offset, RecordStatus) override { malformedAt.push_back(offset); }
};

// Scans text in pieces of the given size (0: all at once), as the file reader does.
Collected Scan(const std::string& text, size_t piece = 0, uint64_t* malformed = nullptr) {
  Collected sink;
  PbnScanner scanner(sink);
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  // Told it is at the end, the scanner must use every byte of the text in this one call.
  if (piece == 0) {
    EXPECT_EQ(scanner.Scan(data, text.size(), true), text.size());
  } else {
    // Window holds the bytes the scanner has not used yet; each call appends the next piece,
    // erases the used prefix and offers the rest again. With 10 bytes in pieces of 7: the first
    // call sees 7 bytes and may use 4, then the second sees the 3 left plus the last 3, with atEnd
    // true.
    std::string window;
    size_t fed = 0;
    while (true) {
      size_t n = std::min(piece, text.size() - fed);
      window.append(text, fed, n);
      fed += n;
      bool atEnd = fed == text.size();
      size_t used = scanner.Scan(reinterpret_cast<const uint8_t*>(window.data()), window.size(), atEnd);
      window.erase(0, used);
      // The loop ends only after the call flagged atEnd, so the scanner always gets one last call
      // that can finish or flag a deal cut off by the end.
      if (atEnd) break;
    }
  }
  if (malformed) *malformed = scanner.malformedCount();
  // The scanner's own count must agree with the number of records the sink received.
  EXPECT_EQ(scanner.recordCount(), sink.records.size() / kPddRecordSize);
  return sink;
}

// Each string holds all 52 cards once; kHands2 is kHands1 with its first hand moved to the end.
const std::string kHands1 = "AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432";
const std::string kHands2 = ".AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432 AKQJT98765432...";
// kDigits2 is kDigits1 moved five places to the right.
const std::string kDigits1 = "00D010D0DB00D01DD0DC";
const std::string kDigits2 = "DD0DC00D010D0DB00D01";

// One board with CR LF line ends: the seat-and-hands text goes into the Deal tag as given, and the
// digits follow "%%!R " in a comment line.
std::string Board(const std::string& seatAndHands, const std::string& digits) {
  return "[Event \"?\"]\r\n[Board \"1\"]\r\n[Deal \"" + seatAndHands + "\"]\r\n[Scoring \"?\"]\r\n%%!R " +
         digits + "\r\n\r\n";
}
// The expected text record: hands without the seat prefix, "!", the digits and LF; the cases use
// it unchanged whatever seat letter the board carries.
std::string Record(const std::string& hands, const std::string& digits) {
  return hands + "!" + digits + "\n";
}

struct ScanCase {
  const char* name;
  std::string text;
  std::string records;
  uint64_t malformed;
};

class PbnScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PbnScanCases, PicksOutTheSolvedDeals) {
  const ScanCase& c = GetParam();
  // The same text is fed whole and in pieces of 1, 7, 100 and 4096 bytes; each split must give the
  // same records and malformed count.
  for (size_t piece : {size_t(0), size_t(1), size_t(7), size_t(100), size_t(4096)}) {
    uint64_t malformed = 0;
    Collected got = Scan(c.text, piece, &malformed);
    EXPECT_EQ(got.records, c.records) << "piece " << piece;
    EXPECT_EQ(malformed, c.malformed) << "piece " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PbnScanCases,
    ::testing::Values(
        ScanCase{"two_boards", Board("N:" + kHands1, kDigits1) + Board("E:" + kHands2, kDigits2),
                 Record(kHands1, kDigits1) + Record(kHands2, kDigits2), 0},
        ScanCase{"bad_seat_letter", Board("X:" + kHands1, kDigits1) + Board("N:" + kHands2, kDigits2),
                 Record(kHands2, kDigits2), 0},
        ScanCase{"no_colon", Board("N " + kHands1, kDigits1) + Board("N:" + kHands2, kDigits2),
                 Record(kHands2, kDigits2), 0},
        // The next board's [Event comes before any solution: no record, the next deal is found.
        ScanCase{"no_solution",
                 "[Deal \"N:" + kHands1 + "\"]\r\n" + Board("S:" + kHands2, kDigits2),
                 Record(kHands2, kDigits2), 0},
        // A second deal tag while the first waits: the second gets the tricks.
        ScanCase{"second_deal_replaces",
                 "[Deal \"N:" + kHands1 + "\"]\r\n[Deal \"N:" + kHands2 + "\"]\r\n%%!R " + kDigits2 + "\r\n",
                 Record(kHands2, kDigits2), 0},
        // A short hand part is not consumed: it cannot swallow the next board's tags.
        ScanCase{"short_hand_part",
                 "[Deal \"N:" + kHands1.substr(0, 60) + "\"]\r\n\r\n" + Board("N:" + kHands2, kDigits2),
                 Record(kHands2, kDigits2), 1},
        ScanCase{"bad_digit", Board("N:" + kHands1, "00D010D0DB00D01DD0Dc") + Board("N:" + kHands2, kDigits2),
                 Record(kHands2, kDigits2), 1},
        ScanCase{"ends_inside_hands", "[Deal \"N:" + kHands1.substr(0, 30), "", 1},
        ScanCase{"ends_inside_digits", "[Deal \"N:" + kHands1 + "\"]\r\n%%!R 00D01", "", 1},
        ScanCase{"ends_waiting", "[Deal \"N:" + kHands1 + "\"]\r\n", "", 0},
        ScanCase{"solution_without_deal", "%%!R " + kDigits1 + "\r\n", "", 0},
        ScanCase{"lookalike_tags", "[Deal\"N:" + kHands1 + "\"]\r\n[[Deal \"N:" + kHands2 + "\"]\r\n%%%!R " + kDigits2,
                 Record(kHands2, kDigits2), 0}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(PbnScanner, FixturePbnGivesTheFixtureRecords) {
  for (const char* name : {"known", "rand2k"}) {
    std::string pbn = ReadFile((Fixtures() / "dd" / (std::string(name) + ".PBN")).string());
    std::string pdd = ReadFile((Fixtures() / "dd" / (std::string(name) + ".PDD")).string());
    // Starting at 1 shows that Scan actually wrote 0.
    uint64_t malformed = 1;
    EXPECT_EQ(Scan(pbn, 0, &malformed).records, pdd) << name;
    EXPECT_EQ(malformed, 0u);
    EXPECT_EQ(Scan(pbn, 333).records, pdd) << name;
  }
}

TEST(PbnScanner, MalformedFixturesKeepBoardsOneAndThree) {
  std::string pdd = ReadFile((Fixtures() / "dd" / "rand2k.PDD").string());
  // Records 1 and 3 of rand2k.PDD: board two is the malformed one in both files.
  std::string expected = pdd.substr(0, 89) + pdd.substr(178, 89);
  for (const char* name : {"short_deal.PBN", "short_deal_no_solution.PBN"}) {
    std::string pbn = ReadFile((Fixtures() / "malformed" / name).string());
    uint64_t malformed = 0;
    Collected got = Scan(pbn, 0, &malformed);
    EXPECT_EQ(got.records, expected) << name;
    EXPECT_EQ(malformed, 1u) << name;
    ASSERT_EQ(got.malformedAt.size(), 1u);
    // The reported offset must point at the start of that board's Deal tag.
    EXPECT_EQ(pbn.compare(size_t(got.malformedAt[0]), 7, "[Deal \""), 0) << name;
  }
}

TEST(PbnScanner, RealPbnFilesScanWithoutFault) {
  // Files of other programs carry their tricks in tags, not in solution comments.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(Fixtures() / "real-pbn")) {
    if (entry.path().extension() != ".pbn") continue;
    ++files;
    std::string pbn = ReadFile(entry.path().string());
    // Starting at 1 shows that Scan actually wrote 0.
    uint64_t malformed = 1;
    Collected got = Scan(pbn, 4096, &malformed);
    EXPECT_EQ(got.records, "") << entry.path();
    EXPECT_EQ(malformed, 0u) << entry.path();
  }
  // Exactly five .pbn files must be found, so an empty or changed fixture directory fails instead
  // of passing with no checks.
  EXPECT_EQ(files, 5);
}

}  // namespace
}  // namespace tosk
