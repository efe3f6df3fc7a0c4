// The ".tos" document file: every record and report line round-trips, and a
// damaged, truncated or foreign file is refused without touching the target.
#include "settings/document_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tosk {
namespace {

namespace fs = std::filesystem;

// Fills every word of a record with a value derived from its position, so a
// swapped, shifted or dropped word shows.
template <typename Record>
void Scribble(Record& r, int32_t seed) {
  // Views the record as an array of int32 words and writes sizeof(Record) / 4 of them, so word i
  // gets seed * 1000 + i. For example, seed 12 puts 12003 in word 3, and two records scribbled
  // with different seeds differ in every word.
  int32_t* w = reinterpret_cast<int32_t*>(&r);
  for (size_t i = 0; i < sizeof(Record) / 4; ++i) w[i] = seed * 1000 + int32_t(i);
}

template <typename Record>
bool SameWords(const Record& a, const Record& b) {
  // Compares raw bytes, which fits records made only of int32 words, as Scribble treats them; a
  // single changed word makes the comparison fail.
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// Builds a document with every stored field away from its default: distinct file names, scribbled
// seat records and report lines whose lengths need each size of length prefix.
Document Sample() {
  Document d;
  SettingsSet& s = d.settings;
  s.run.firstHandCount = 2000;
  s.run.triesPerFirstHand = 77;
  s.run.pbnDealCount = 40000;
  s.run.outputBaseName = "out/dir/zz";
  s.files.pbnInput = "a1";
  s.files.convertOutput = "a2";
  s.files.input3 = "a3";
  s.files.output3 = "a4";
  s.files.input2 = "a5";
  s.files.addTo = "a6";
  s.files.input1 = "a7";
  s.files.output1 = "a8";
  s.dd.inputFile = {"d1", "d2", "d3", "d4"};
  s.dd.rotateFour = 1;
  s.dd.rotateTwo = 1;
  for (int seat = 0; seat < 4; ++seat) {
    Scribble(s.seats[seat].main, 10 + seat);
    Scribble(s.seats[seat].second, 20 + seat);
    // The mode is set after Scribble because a scribbled word is at least 20000, far outside the
    // modes the reader accepts (mode 7 is already refused, as a test below shows); seat % 3 gives
    // modes 0, 1, 2 and 0.
    s.seats[seat].second.mode = seat % 3;
    Scribble(s.seats[seat].specific, 30 + seat);
  }
  Scribble(s.northSouth.main, 40);
  Scribble(s.northSouth.second, 41);
  // Same reason as for the seats: the north-south second record needs a valid mode after
  // scribbling.
  s.northSouth.second.mode = kUseRanges;
  d.font.face = "Liberation Mono";
  d.font.color = 0x123456;
  d.font.height = 17;
  d.font.pitchAndFamily = 0x31;
  d.font.italic = 1;
  d.runCounter = 12345;
  d.report.Line("first line");
  // A one-byte line holding a control character must round-trip as it is; only file names are
  // refused for control characters.
  d.report.Line("\x01");
  d.report.Line("%s", std::string(300, 'x').c_str());       // 16-bit length prefix
  d.report.Line("%s", std::string(70000, 'y').c_str());     // 32-bit length prefix
  // Bytes above 127 must come back unchanged, with no conversion of the text's encoding.
  d.report.Line("8-bit \xe9\xff text");
  return d;
}

// Compares the report, the run values and every seat and north-south record, but only three of the
// eight file names; the round-trip test also compares whole serialisations to cover the rest.
void ExpectSameDocument(const Document& a, const Document& b) {
  EXPECT_EQ(a.report.count(), b.report.count());
  EXPECT_EQ(a.report.capacity(), b.report.capacity());
  EXPECT_EQ(a.report.linesPerPage(), b.report.linesPerPage());
  EXPECT_EQ(a.report.lines(), b.report.lines());
  const SettingsSet &x = a.settings, &y = b.settings;
  EXPECT_EQ(x.run.firstHandCount, y.run.firstHandCount);
  EXPECT_EQ(x.run.triesPerFirstHand, y.run.triesPerFirstHand);
  EXPECT_EQ(x.run.pbnDealCount, y.run.pbnDealCount);
  EXPECT_EQ(x.run.outputBaseName, y.run.outputBaseName);
  EXPECT_EQ(x.files.pbnInput, y.files.pbnInput);
  EXPECT_EQ(x.files.addTo, y.files.addTo);
  EXPECT_EQ(x.files.output1, y.files.output1);
  EXPECT_EQ(x.dd.inputFile, y.dd.inputFile);
  EXPECT_EQ(x.dd.rotateFour, y.dd.rotateFour);
  EXPECT_EQ(x.dd.rotateTwo, y.dd.rotateTwo);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_TRUE(SameWords(x.seats[seat].main, y.seats[seat].main)) << seat;
    EXPECT_TRUE(SameWords(x.seats[seat].second, y.seats[seat].second)) << seat;
    EXPECT_TRUE(SameWords(x.seats[seat].specific, y.seats[seat].specific)) << seat;
  }
  EXPECT_TRUE(SameWords(x.northSouth.main, y.northSouth.main));
  EXPECT_TRUE(SameWords(x.northSouth.second, y.northSouth.second));
  EXPECT_EQ(a.font.face, b.font.face);
  EXPECT_EQ(a.font.color, b.font.color);
  EXPECT_EQ(a.font.height, b.font.height);
  EXPECT_EQ(a.font.pitchAndFamily, b.font.pitchAndFamily);
  EXPECT_EQ(a.font.italic, b.font.italic);
  EXPECT_EQ(a.runCounter, b.runCounter);
}

class DocumentFileTest : public ::testing::Test {
 protected:
  // The directory name joins the run's random seed and the test's name, so tests don't share
  // files. A leftover from an earlier run with the same seed is removed before the directory is
  // created again.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tosk_doc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(DocumentFileTest, EveryRecordAndLineRoundTrips) {
  Document saved = Sample();
  Status status;
  // The assignment inside the assertion keeps the status, so a failure prints the reason.
  ASSERT_TRUE((status = SaveDocument(Path("a.tos"), saved)).ok()) << status.ToString();
  Document loaded;
  ASSERT_TRUE((status = LoadDocument(Path("a.tos"), loaded)).ok()) << status.ToString();
  ExpectSameDocument(saved, loaded);
  // Every field the file holds, the eight file names among them.
  EXPECT_EQ(SerializeDocument(loaded), SerializeDocument(saved));
  // A successful save must leave no ".saving" side file beside the document.
  EXPECT_FALSE(fs::exists(Path("a.tos.saving")));
}

// Shows which values the file carries: a field the document format does not store keeps the
// target's value, and the value it had when saved is lost.
TEST_F(DocumentFileTest, ValuesOutsideTheFileKeepTheTargetsValues) {
  Document saved = Sample();
  saved.settings.run.evalMethod = 7;
  saved.settings.run.inclusive16Mode = 1;
  saved.settings.dd.noGame = 1;
  saved.settings.dd.maxTricksNS = 9;
  std::string bytes = SerializeDocument(saved);

  Document target;
  target.settings.run.evalMethod = 3;
  target.settings.run.specialAdjPercent = 250;
  Status status;
  ASSERT_TRUE((status = ParseDocument(bytes, "x", target)).ok()) << status.ToString();
  // Neither evalMethod nor specialAdjPercent is stored, so the target's 3 and 250 survive and the
  // saved 7 does not arrive.
  EXPECT_EQ(target.settings.run.evalMethod, 3);
  EXPECT_EQ(target.settings.run.specialAdjPercent, 250);
  // The saved 1, 1 and 9 are not in the file either, so the target's defaults 0, 0 and 13 remain.
  EXPECT_EQ(target.settings.run.inclusive16Mode, 0);
  EXPECT_EQ(target.settings.dd.noGame, 0);
  EXPECT_EQ(target.settings.dd.maxTricksNS, 13);
  // rotateFour is stored, so the saved 1 arrives, and the report lines arrive too.
  EXPECT_EQ(target.settings.dd.rotateFour, 1);
  EXPECT_EQ(target.report.line(0), "first line");
}

// The target is the full sample rather than a default document, so a field written before the
// parse failed would show in the final comparison.
TEST_F(DocumentFileTest, EveryTruncationIsRefusedAndLeavesTheTargetAlone) {
  Document small;
  small.report.Line("only line");
  std::string bytes = SerializeDocument(small);
  Document target = Sample();
  std::string before = SerializeDocument(target);
  // Tries every proper prefix, from the empty one up to one byte short of the whole file; the
  // whole file itself is not tried.
  for (size_t n = 0; n < bytes.size(); ++n) {
    Status status;
    ASSERT_FALSE((status = ParseDocument(std::string_view(bytes).substr(0, n), "t.tos", target)).ok()) << n;
    // Each refusal must name the file it was given, here "t.tos".
    ASSERT_NE(status.ToString().find("t.tos"), std::string::npos);
  }
  EXPECT_EQ(SerializeDocument(target), before);
}

TEST_F(DocumentFileTest, DamagedAndForeignFilesAreRefused) {
  std::string good = SerializeDocument(Document());
  // Writes v little-endian at the offset. For example, 2601 becomes bytes 0x29, 0x0A, 0, 0, and
  // 0xFFFFFFFF reads back as the signed -1 that the message shows.
  auto withWord = [&](size_t offset, uint32_t v) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[offset + i] = char(v >> (8 * i));
    return b;
  };
  // Offsets: 0 line count, 4 first hands, 8 name (1 + 9 bytes), 18 tries, 22 pbn,
  // 26 capacity, 30 lines per page.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"toml text", "[run]\nfirst_hand_count = 2000\n",
       "not a tosk document but a text file (TOML settings are read from a .toml file)"},
      {"damaged, starting like text", std::string("[run]\n\0\0", 8), "not a tosk document or damaged"},
      {"line count beyond capacity", withWord(0, 2601), "report line count 2601"},
      {"negative line count", withWord(0, 0xFFFFFFFF), "report line count -1"},
      {"first hands out of range", withWord(4, 1999), "number of first hands 1999"},
      {"huge capacity", withWord(26, 0x7FFFFFFF), "report capacity"},
      {"zero lines per page", withWord(30, 0), "lines per page 0"},
      {"trailing bytes", good + "x", "unexpected bytes"},
      {"empty file", "", "truncated"},
  };
  // Each case starts from a fresh sample target, so one case's result cannot hide another's
  // change.
  for (const Case& c : cases) {
    Document target = Sample();
    std::string before = SerializeDocument(target);
    Status status;
    EXPECT_FALSE((status = ParseDocument(c.bytes, "f.tos", target)).ok()) << c.what;
    EXPECT_NE(status.ToString().find(c.message), std::string::npos) << c.what << ": " << status.ToString();
    // A refused file must leave every serialised byte of the target as it was.
    EXPECT_EQ(SerializeDocument(target), before) << c.what;
  }
}

// The suggested command quotes the name for a POSIX shell: the apostrophe in "my doc's.toml" is
// written as '\'' inside single quotes.
TEST_F(DocumentFileTest, ATextFileIsToldHowToBecomeADocument) {
  Document target;
  const Status status = ParseDocument("# North 15-17\n[north]\n", "my doc's.toml", target);
  EXPECT_EQ(status.ToString(),
            "my doc's.toml: not a tosk document but a TOML settings file; "
            "\"tosk settings convert 'my doc'\\''s.toml' NEW.tos\" makes a document of it");
}

TEST_F(DocumentFileTest, AHugeSlotCountIsRefusedBeforeAllocating) {
  // Capacity raised to the limit, then a slot count far beyond the bytes left.
  Document d;
  // A default document holds 2600 empty report slots, which the offsets below count on.
  std::string bytes = SerializeDocument(d);
  // Puts the low three bytes of kMaxReportCapacity into the capacity word at offset 26; the top
  // byte is left as the default capacity wrote it.
  bytes[26] = char(kMaxReportCapacity & 0xFF);
  bytes[27] = char((kMaxReportCapacity >> 8) & 0xFF);
  bytes[28] = char((kMaxReportCapacity >> 16) & 0xFF);
  // The slot count sits right after the rotation flags; find it by re-serialising
  // up to it: everything before the 2600 empty slots and the records.
  const size_t records = 4 * (100 + 42 + 54) * 4 + (100 + 42) * 4;
  // Counts back from the end past the records, one byte for each of the 2600 empty slots and two
  // more bytes. The assertion checks that the byte reached holds the low byte of 2600, which is
  // 0x28.
  size_t countAt = bytes.size() - records - 2600 - 2;
  ASSERT_EQ(uint8_t(bytes[countAt]), 2600 & 0xFF);
  // Drops the slots and the records and puts six bytes after the slot count's offset. The claimed
  // slots can't fit in what remains, so the reader must report truncation rather than allocate for
  // them.
  std::string forged = bytes.substr(0, countAt) + std::string("\xFF\xFF\xA0\x86\x01\x00", 6);
  Status status;
  EXPECT_FALSE((status = ParseDocument(forged, "f.tos", d)).ok());
  EXPECT_NE(status.ToString().find("truncated"), std::string::npos) << status.ToString();
}

TEST_F(DocumentFileTest, BadSecondPageModeIsRefused) {
  Document d;
  // Seat index 2 is the one the message names "east".
  d.settings.seats[2].second.mode = 7;
  Status status;
  Document target;
  EXPECT_FALSE((status = ParseDocument(SerializeDocument(d), "m.tos", target)).ok());
  EXPECT_NE(status.ToString().find("east second page mode 7"), std::string::npos) << status.ToString();
}

TEST_F(DocumentFileTest, FileErrorsAreReported) {
  Document d;
  Status status;
  EXPECT_FALSE((status = LoadDocument(Path("missing.tos"), d)).ok());
  EXPECT_NE(status.ToString().find("missing.tos"), std::string::npos);
  // The parent directories don't exist, so creating the file fails and the message says so.
  EXPECT_FALSE((status = SaveDocument(Path("no/such/dir/x.tos"), d)).ok());
  EXPECT_NE(status.ToString().find("cannot create"), std::string::npos);
}

TEST_F(DocumentFileTest, AFailedLoadFromDiskLeavesTheTargetAlone) {
  // A few foreign bytes, far shorter than any document, written to disk so that the load path, not
  // just the parser, is shown to leave the target unchanged.
  std::ofstream(Path("bad.tos"), std::ios::binary) << "PK\x03\x04 not ours";
  Document target = Sample();
  std::string before = SerializeDocument(target);
  Status status;
  EXPECT_FALSE((status = LoadDocument(Path("bad.tos"), target)).ok());
  EXPECT_EQ(SerializeDocument(target), before);
}

}  // namespace
}  // namespace tosk
