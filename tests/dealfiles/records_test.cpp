// The record layouts and their checked decoders, against the shared fixtures.
#include <gtest/gtest.h>

#include "dealfiles/deal_key.h"
#include "dealfiles/gdd_record.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"
#include "dealfiles/record_file.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// The three forms of one fixture set, loaded so that index i in each vector is the same board; the
// tests below compare them position by position.
struct FixtureSet {
  std::vector<PddRecord> pdd;
  std::vector<GddRecord> gdd;
  std::vector<PbbRecord> pbb;
};

// Reads name.PDD, name.GDD and name.PBB from the dd fixture folder. The binary file is split by
// Records, and each text file is cut into fixed records by dividing its size by the record size,
// so any trailing partial record is dropped.
FixtureSet LoadSet(const std::string& name) {
  FixtureSet s;
  std::string pdd = ReadFile((Fixtures() / "dd" / (name + ".PDD")).string());
  std::string gdd = ReadFile((Fixtures() / "dd" / (name + ".GDD")).string());
  s.pbb = Records(ReadFile((Fixtures() / "dd" / (name + ".PBB")).string()));
  s.pdd.resize(pdd.size() / kPddRecordSize);
  s.gdd.resize(gdd.size() / kGddRecordSize);
  for (size_t i = 0; i < s.pdd.size(); ++i) std::memcpy(s.pdd[i].bytes, pdd.data() + i * 89, 89);
  for (size_t i = 0; i < s.gdd.size(); ++i) std::memcpy(s.gdd[i].bytes, gdd.data() + i * 89, 89);
  return s;
}

TEST(DealRecords, TextBinaryAndGddFormsOfTheFixturesAgree) {
  for (const char* name : {"known", "rand2k"}) {
    SCOPED_TRACE(name);
    FixtureSet s = LoadSet(name);
    // Both size checks must hold before the loop, because s.pbb[i] and s.gdd[i] are indexed with
    // the bound of s.pdd.
    ASSERT_EQ(s.pdd.size(), s.pbb.size());
    ASSERT_EQ(s.gdd.size(), s.pbb.size());
    for (size_t i = 0; i < s.pdd.size(); ++i) {
      PbbRecord pbb;
      ASSERT_EQ(PddToPbb(s.pdd[i], &pbb), RecordStatus::kOk) << i;
      EXPECT_TRUE(pbb == s.pbb[i]) << i;
      PddRecord pdd;
      ASSERT_EQ(GddToPdd(s.gdd[i], &pdd), RecordStatus::kOk) << i;
      EXPECT_EQ(std::string(pdd.bytes, 89), std::string(s.pdd[i].bytes, 89)) << i;
      // Decoding either form gives the same hands and tricks; encoding gives the bytes back.
      DealMasks fromText, fromBinary;
      DdTrickTable tricksText, tricksBinary;
      ASSERT_EQ(DecodePdd(s.pdd[i], &fromText, &tricksText), RecordStatus::kOk);
      ASSERT_EQ(DecodePbb(s.pbb[i], &fromBinary, &tricksBinary), RecordStatus::kOk);
      // Comparing the output structs byte for byte requires every mask and every trick count from
      // the text decoder to match the binary decoder.
      EXPECT_EQ(std::memcmp(&fromText, &fromBinary, sizeof fromText), 0);
      EXPECT_EQ(std::memcmp(&tricksText, &tricksBinary, sizeof tricksText), 0);
      PddRecord again;
      EncodePdd(fromText, tricksText, &again);
      EXPECT_EQ(std::string(again.bytes, 89), std::string(s.pdd[i].bytes, 89));
      // PbbToText is compared with the first 88 of the 89 text bytes, so the last byte of a text
      // record is not part of the deal text.
      EXPECT_EQ(PbbToText(s.pbb[i]), std::string(s.pdd[i].bytes, 88));
    }
  }
}

TEST(DealRecords, TrickGroupsRunCounterClockwiseFromTheListedHands) {
  // Board 1 of "known" is listed from North: group 0 East, 1 North, 2 West, 3 South.
  FixtureSet s = LoadSet("known");
  DealMasks deal;
  DdTrickTable t;
  ASSERT_EQ(DecodePbb(s.pbb[0], &deal, &t), RecordStatus::kOk);
  // The arrays are indexed by denomination. Column 4 holds the clubs counts that the TrickWord
  // check below packs again.
  const int north[5] = {0, 13, 0, 13, 11}, south[5] = {13, 13, 0, 13, 12};
  const int east[5] = {0, 0, 13, 0, 1}, west[5] = {0, 0, 13, 0, 1};
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(t.tricks[0][d], east[d]);
    EXPECT_EQ(t.tricks[1][d], north[d]);
    EXPECT_EQ(t.tricks[2][d], west[d]);
    EXPECT_EQ(t.tricks[3][d], south[d]);
  }
  // mask is indexed as [hand][suit], with hand 0 North and hand 1 East, as in the group order
  // above.
  EXPECT_EQ(deal.mask[0][0], kFullSuitMask);  // North holds every spade
  EXPECT_EQ(deal.mask[1][1], kFullSuitMask);  // East every heart
  EXPECT_EQ(TrickWord(t, kDenomClubs), 0x1B1C);         // clubs: E 1, N 11, W 1, S 12
}

// Each malformed fixture holds three records, and only the middle one is bad.
struct MalformedCase {
  const char* file;
  RecordStatus status;  // of record 2
};

class MalformedTextRecord : public ::testing::TestWithParam<MalformedCase> {};

// Records 0 and 2 must decode and record 1 must fail with the same status in both DecodePdd and
// PddToPbb. This shows that the two checks agree and that a bad record does not spoil the one
// after it.
TEST_P(MalformedTextRecord, IsRefusedAndTheOthersDecode) {
  const MalformedCase& c = GetParam();
  RecordReader in(kPddRecordSize);
  ASSERT_TRUE(in.Open((Fixtures() / "malformed" / c.file).string()));
  ASSERT_EQ(in.recordCount(), 3u);
  for (int i = 0; i < 3; ++i) {
    PddRecord r;
    std::memcpy(r.bytes, in.Next(), 89);
    // The outputs are value-initialised so that they hold defined bytes even when decoding stops
    // early.
    DealMasks deal{};
    DdTrickTable t{};
    PbbRecord pbb{};
    EXPECT_EQ(DecodePdd(r, &deal, &t), i == 1 ? c.status : RecordStatus::kOk) << i;
    EXPECT_EQ(PddToPbb(r, &pbb), i == 1 ? c.status : RecordStatus::kOk) << i;
  }
}

// A lowercase trick digit is refused with the same status as any other bad digit.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedTextRecord,
    ::testing::Values(MalformedCase{"bad_rank.PDD", RecordStatus::kBadCharacter},
                      MalformedCase{"five_separators.PDD", RecordStatus::kBadSeparator},
                      MalformedCase{"bad_digit.PDD", RecordStatus::kBadTrickDigit},
                      MalformedCase{"lowercase_digit.PDD", RecordStatus::kBadTrickDigit}));

class MalformedBinaryRecord : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedBinaryRecord, IsRefusedAndTheOthersDecode) {
  const MalformedCase& c = GetParam();
  // Records splits the whole file into binary records, so the three-record count is checked before
  // indexing.
  std::vector<PbbRecord> records = Records(ReadFile((Fixtures() / "malformed" / c.file).string()));
  ASSERT_EQ(records.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    DealMasks deal{};
    DdTrickTable t{};
    EXPECT_EQ(DecodePbb(records[size_t(i)], &deal, &t), i == 1 ? c.status : RecordStatus::kOk) << i;
  }
  // Shown in a report, the bad record carries no control byte.
  for (char ch : PbbToText(records[1])) EXPECT_GE(uint8_t(ch), 0x20);
}

// A hand of fourteen cards and an overfull record are both reported as a wrong card count.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedBinaryRecord,
    ::testing::Values(MalformedCase{"hand14.PBB", RecordStatus::kWrongCardCount},
                      MalformedCase{"duplicate_card.PBB", RecordStatus::kDuplicateCard},
                      MalformedCase{"nibble15.PBB", RecordStatus::kTrickOutOfRange},
                      MalformedCase{"mask_high_bits.PBB", RecordStatus::kMaskHighBits},
                      MalformedCase{"overfull.PBB", RecordStatus::kWrongCardCount}));

// One bit changed in a card word always spoils the deal (a card gained, lost or
// beyond the two); in a trick word, only when the count passes 13. Records with
// voids and a count of 13 are among them.
TEST(DealRecords, EveryOneBitChangeOfABinaryRecordIsJudged) {
  // Forty random records with seed 21, then the first record of rand2k, then a record built by
  // hand.
  std::vector<PbbRecord> records = RandomRecords(40, 21);
  records.push_back(Records(ReadFile((Fixtures() / "dd" / "rand2k.PBB").string()))[0]);
  DealMasks voids{};
  // Hand h holds all of suit h, so each hand has three voids.
  for (int h = 0; h < 4; ++h) voids.mask[h][h] = kFullSuitMask;  // each hand one whole suit
  DdTrickTable tricks{};
  // One trick count sits at 13, the top of the allowed range, so a flipped bit in that nibble can
  // only push it past 13.
  tricks.tricks[2][4] = 13;
  EncodePbb(voids, tricks, &records.emplace_back());
  for (const PbbRecord& record : records) {
    // Each base record must pass unchanged; otherwise a failure after a flip would prove nothing.
    ASSERT_EQ(CheckPbb(record.bytes), RecordStatus::kOk);
    for (int bit = 0; bit < 8 * kPbbRecordSize; ++bit) {
      PbbRecord changed = record;
      changed.bytes[bit / 8] = uint8_t(changed.bytes[bit / 8] ^ (1u << (bit % 8)));
      // bit/16 picks the 16-bit word that holds the flipped bit, and bit%16/4 picks one of its
      // four 4-bit groups, which is passed to TrickFromWord as 3 - nibble. For example, bit 261
      // gives word 16 and nibble 1, so position 2.
      const int word = bit / 16, nibble = bit % 16 / 4;
      // Words 0 to 15 are card words, so any flip there must fail. In a trick word the record
      // stays sound only if the new count is at most 13.
      const bool sound = word >= 16 && TrickFromWord(changed.Word(word), 3 - nibble) <= 13;
      EXPECT_EQ(CheckPbb(changed.bytes) == RecordStatus::kOk, sound) << "bit " << bit;
      DealMasks deal;
      DdTrickTable t;
      // DecodePbb must give exactly the status that CheckPbb gives for every changed record,
      // whether sound or not.
      EXPECT_EQ(DecodePbb(changed, &deal, &t), CheckPbb(changed.bytes)) << "bit " << bit;
    }
  }
}

// Three sound hands and a fourth that holds every card: the 52 cards are all
// there, and the first three hands count 13.
TEST(DealRecords, AFourthHandHoldingEveryCardIsRefused) {
  PbbRecord record = RandomRecords(1, 22)[0];
  // Words 12 to 15 are the fourth hand's suits. Filling them gives that hand 52 cards while the
  // other three still count 13, and the expected status is a wrong card count rather than a
  // duplicate card.
  for (int s = 0; s < 4; ++s) record.SetWord(12 + s, kFullSuitMask);
  EXPECT_EQ(CheckPbb(record.bytes), RecordStatus::kWrongCardCount);
}

// Each text is 67 characters: four hands of 16 characters (13 cards and 3 dots) joined by single
// spaces. Each bad case moves, replaces or repeats one character of the good text, and the fourth
// case repeats the good text to show that the decoder keeps no state between calls.
TEST(DealRecords, HandTextChecks) {
  const std::string good = "AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432";
  DealMasks deal;
  ASSERT_EQ(DecodeHandText(good.c_str(), &deal), RecordStatus::kOk);
  EXPECT_EQ(deal.mask[3][0], 0);  // voids are empty strings between dots
  struct Case {
    std::string text;
    RecordStatus status;
  } cases[] = {
      {"AKQJT98765432.. .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432.", RecordStatus::kBadSeparator},
      {"AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.876543a", RecordStatus::kBadCharacter},
      {"AKQJT9876543..2. .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432", RecordStatus::kDuplicateCard},
      {"AKQJT98765432... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432", RecordStatus::kOk},
      {"AKQJT98765432...\".AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432", RecordStatus::kBadSeparator},
      {"AKQJT9876543.... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432", RecordStatus::kBadSeparator},
      {"AAKQJT9876543... .AKQJT98765432.. ..AKQJT98.AKQJT9 ..765432.8765432", RecordStatus::kDuplicateCard},
  };
  for (const Case& c : cases) {
    // The fixed length means each case differs from the good text in content only, never in
    // length.
    ASSERT_EQ(c.text.size(), 67u) << c.text;
    EXPECT_EQ(DecodeHandText(c.text.c_str(), &deal), c.status) << c.text;
  }
}

// CompareDealKey must ignore the trick words and order deals by the 16 card words compared as
// numbers, with the first differing word deciding.
TEST(DealKey, OrdersByTheFirstDifferingCardWordIgnoringTricks) {
  std::mt19937_64 rng(7);
  PbbRecord a = RandomRecord(rng);
  // Replacing the tricks must leave the key equal.
  EXPECT_EQ(CompareDealKey(a, WithTricks(a, 0xDDDD)), 0);
  PbbRecord b = a;
  b.SetWord(15, uint16_t(a.Word(15) + 1));  // last key word
  EXPECT_LT(CompareDealKey(a, b), 0);
  EXPECT_GT(CompareDealKey(b, a), 0);
  PbbRecord c = a;
  // Flipping bit 8 raises the word only when that bit was clear, so c sorts after a exactly then.
  // The same holds for bit 0 in d, and both checks pass only if the high byte counts as the more
  // significant byte.
  c.SetWord(0, uint16_t(a.Word(0) ^ 0x0100));  // a high byte decides over the low byte
  PbbRecord d = a;
  d.SetWord(0, uint16_t(a.Word(0) ^ 0x0001));
  EXPECT_EQ(CompareDealKey(c, a) > 0, (a.Word(0) & 0x0100) == 0);
  EXPECT_EQ(CompareDealKey(d, a) > 0, (a.Word(0) & 0x0001) == 0);
  // Against a plain word-by-word comparison on many pairs.
  for (int i = 0; i < 2000; ++i) {
    PbbRecord x = RandomRecord(rng), y = RandomRecord(rng);
    // On every third pair, y copies x with one of the 16 key words replaced by a random 13-bit
    // value, so many pairs share a long prefix and differ late.
    if (i % 3 == 0) y = x, y.SetWord(int(rng() % 16), uint16_t(rng() & 0x1FFF));
    int expected = 0;
    // The reference: the first word that differs decides, and only the sign of CompareDealKey is
    // compared.
    for (int w = 0; w < 16 && expected == 0; ++w)
      if (x.Word(w) != y.Word(w)) expected = x.Word(w) < y.Word(w) ? -1 : 1;
    int got = CompareDealKey(x, y);
    EXPECT_EQ((got > 0) - (got < 0), expected);
  }
}

TEST(RecordFiles, CountWholeRecordsOnlyAndIgnoreATrailingPartialRecord) {
  RecordReader in(kPddRecordSize);
  ASSERT_TRUE(in.Open((Fixtures() / "malformed" / "partial.PDD").string()));
  // 307 bytes hold three whole 89-byte records (267 bytes) and 40 spare bytes. The spare bytes
  // count toward the length but not toward the record count.
  EXPECT_EQ(in.fileLength(), 307u);
  EXPECT_EQ(in.recordCount(), 3u);
  int n = 0;
  while (in.Next()) ++n;
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(in.Rewind());
  std::vector<uint8_t> all(10 * 89);
  // The buffer has room for ten records, but Read returns only the three whole ones after Rewind.
  EXPECT_EQ(in.Read(all.data(), 10), 3u);
}

TEST(RecordFiles, LengthsAndCountsAre64Bit) {
  // A sparse file past 4 GiB takes no disk space.
  TempDir dir;
  const std::string path = dir / "big.PBB";
  // 2^32 / 42 is 102261126. Adding 1000 gives 102262126 records, or 4295009292 bytes, which is
  // past 2^32. The 17 extra bytes make a trailing partial record.
  const uint64_t records = (uint64_t(1) << 32) / 42 + 1000;  // more bytes than 32 bits hold
  {
    BinaryFile f;
    ASSERT_TRUE(f.Open(path, BinaryFile::Mode::kCreate));
    // Extending the file with Truncate leaves it sparse, so only the last record, holding 1 to 42,
    // is written.
    ASSERT_TRUE(f.Truncate(records * 42 + 17));
    ASSERT_TRUE(f.Seek((records - 1) * 42));
    uint8_t last[42];
    for (int i = 0; i < 42; ++i) last[i] = uint8_t(i + 1);
    ASSERT_TRUE(f.WriteAll(last, 42));
  }
  RecordReader in(kPbbRecordSize);
  ASSERT_TRUE(in.Open(path));
  EXPECT_EQ(in.fileLength(), records * 42 + 17);
  EXPECT_EQ(in.recordCount(), records);
  ASSERT_TRUE(in.SeekRecord(records - 1));
  const uint8_t* r = in.Next();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[41], 42);
  // After the last whole record, Next returns null, because the 17 trailing bytes are not a
  // record.
  EXPECT_EQ(in.Next(), nullptr);
  uint8_t at[2 * 42] = {};
  int error = -1;
  // Two records are asked for at the last index and one comes back. A short read at the end sets
  // error to 0.
  EXPECT_EQ(in.ReadAt(records - 1, at, 2, &error), 1u);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(at[41], 42);
}

// Reads at a record index leave the sequential position alone, stop at the
// records counted at opening, and at a file that shrank since.
TEST(RecordFiles, ReadAtAnIndex) {
  TempDir dir;
  const std::string path = dir / "five.PBB";
  std::string bytes(5 * 42 + 10, '\0');
  // Byte i holds i/42, so every byte of record r equals r, and the 10 trailing bytes hold 5.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i / 42);
  WriteFile(path, bytes);
  RecordReader in(kPbbRecordSize);
  ASSERT_TRUE(in.Open(path));
  // Moves the sequential position past record 0 before the indexed reads.
  ASSERT_NE(in.Next(), nullptr);
  std::vector<uint8_t> out(8 * 42);
  int error = -1;
  // Eight records are asked for at index 3, but only records 3 and 4 exist.
  EXPECT_EQ(in.ReadAt(3, out.data(), 8, &error), 2u);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[42 + 41], 4);
  // Index 5 equals the record count, so nothing is read.
  EXPECT_EQ(in.ReadAt(5, out.data(), 8, &error), 0u);
  EXPECT_EQ(in.Next()[0], 1);  // the sequential reader goes on where it was
  std::filesystem::resize_file(path, 3 * 42 + 5);
  // After shrinking to three whole records, a read at index 1 returns records 1 and 2. It stops at
  // the current file end, not at the five records counted at opening.
  EXPECT_EQ(in.ReadAt(1, out.data(), 8, &error), 2u);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(out[42], 2);
}

TEST(RecordFiles, WriterBuffersAndAppends) {
  TempDir dir;
  const std::string path = dir / "w.PDD";
  {
    // 100 writes of 10 bytes fill the 1000-byte buffer exactly, and Length counts every byte
    // passed to Write.
    RecordWriter w(1000);  // smaller than the data: flushes on the way
    ASSERT_TRUE(w.Open(path, BinaryFile::Mode::kCreate));
    for (int i = 0; i < 100; ++i) w.Write("0123456789", 10);
    EXPECT_EQ(w.Length(), 1000u);
    ASSERT_TRUE(w.Close());
  }
  {
    RecordWriter w;
    // kUpdate opens the existing file, and SeekEnd returns the end position, so the two bytes are
    // appended after the 1000.
    ASSERT_TRUE(w.Open(path, BinaryFile::Mode::kUpdate));
    EXPECT_EQ(w.SeekEnd(), 1000u);
    w.Write("ab", 2);
    ASSERT_TRUE(w.Close());
  }
  std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.size(), 1002u);
  EXPECT_EQ(bytes.substr(990), "0123456789ab");
}

}  // namespace
}  // namespace tosk
