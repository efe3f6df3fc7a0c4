// The file-utility operations end to end: files written, report lines, edge cases
// and the mended faults.
#include <gtest/gtest.h>

#include <unistd.h>

#include "dealfiles/file_operation.h"
#include "dealfiles/insertion_sort.h"
#include "dealfiles/zrd_record.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;
using Lines = std::vector<std::string>;

// What one run leaves behind: the result, the report lines, and the final progress counters.
struct Outcome {
  FileRunResult result;
  Lines lines;  // the report lines, "total time" line dropped (its figure varies)
  int64_t progressDone = 0, progressTotal = 0;
};

// Each run starts with an old line already in the report. No expected line list holds it, so the
// tests check that each operation starts the report afresh. With stop set, the stop is requested
// before the operation begins.
Outcome RunOp(FileOperation op, const FileUtilityNames& names, bool stop = false) {
  ReportBuffer report;
  report.Line("an old report line");
  RunControl control;
  if (stop) control.RequestStop();
  Outcome o;
  o.result = RunFileOperation(op, names, report, control);
  o.lines = ReportWithoutTime(report);
  o.progressDone = control.progressDone.load();
  o.progressTotal = control.progressTotal.load();
  return o;
}

// Stable sort by deal key. This is the reference order for random records, where equal keys are
// rare.
std::vector<PbbRecord> Sorted(std::vector<PbbRecord> v) {
  std::stable_sort(v.begin(), v.end(), KeyLess);
  return v;
}

// ---- conversions -----------------------------------------------------------

TEST(ConvertOperations, PbnToPddToPbbEqualsPbnToPbbAndGddRoundTrips) {
  TempDir dir;
  // Fixtures are copied in writable, under one base name.
  dir.Copy(Fixtures() / "dd" / "rand2k.PBN", "deals.PBN");
  dir.Copy(Fixtures() / "dd" / "rand2k.GDD", "deals.GDD");
  FileUtilityNames n;
  n.pbnInput = dir / "deals";
  n.convertOutput = dir / "viapdd";
  // The 2000 deals in 718478 bytes of PBN become 89-byte PDD records (178000 bytes) here and
  // 42-byte PBB records (84000 bytes) below.
  Outcome pdd = RunOp(FileOperation::kConvertPbnToPdd, n);
  EXPECT_EQ(pdd.lines, (Lines{"Input file is " + (dir / "deals.PBN"), "Input pbn file is 718478 bytes long.",
                              "Number of Hands with double Dummy data is     2000  ",
                              "Output file is " + (dir / "viapdd.PDD"), "Output pdd file is 178000 bytes long."}));
  // The run counts one more progress step than the input's byte total.
  EXPECT_EQ(pdd.progressDone, 1 + 718478);
  EXPECT_EQ(pdd.progressTotal, 718478);
  n.convertOutput = dir / "direct";
  Outcome pbb = RunOp(FileOperation::kConvertPbnToPbb, n);
  EXPECT_EQ(pbb.lines.back(), "Output pbb file is 84000 bytes long.");
  // Input and output share the base viapdd; the .PDD and .PBB extensions keep them apart, so the
  // run is not refused.
  n.input3 = dir / "viapdd";
  n.output3 = dir / "viapdd";
  Outcome toPbb = RunOp(FileOperation::kConvertPddToPbb, n);
  EXPECT_EQ(toPbb.lines, (Lines{"Input file is " + (dir / "viapdd.PDD"),
                                "Number of Hands with double Dummy data is     2000  ",
                                "Output file is " + (dir / "viapdd.PBB")}));
  // PBN to PDD to PBB, PBN straight to PBB, and the fixture must all agree byte for byte.
  EXPECT_EQ(ReadFile(dir / "viapdd.PBB"), ReadFile(dir / "direct.PBB"));
  EXPECT_EQ(ReadFile(dir / "direct.PBB"), ReadFile((Fixtures() / "dd" / "rand2k.PBB").string()));

  // GDD -> PDD -> PBB.
  n.input3 = dir / "deals";
  // GDD to PDD must give the fixture PDD, and that PDD must give the same PBB as the direct
  // conversion.
  n.output3 = dir / "fromgdd";
  Outcome gdd = RunOp(FileOperation::kConvertGddToPdd, n);
  EXPECT_EQ(gdd.lines.back(), "Output pdd file is 178000 bytes long.");
  EXPECT_EQ(ReadFile(dir / "fromgdd.PDD"), ReadFile((Fixtures() / "dd" / "rand2k.PDD").string()));
  n.input3 = dir / "fromgdd";
  RunOp(FileOperation::kConvertPddToPbb, n);
  EXPECT_EQ(ReadFile(dir / "fromgdd.PBB"), ReadFile(dir / "direct.PBB"));
}

// A malformed fixture, the conversion run on it, and the expected counts of records written and
// skipped.
struct MalformedConversion {
  const char* file;  // in fixtures/malformed
  FileOperation op;
  int written;
  int malformed;
};

class MalformedInput : public ::testing::TestWithParam<MalformedConversion> {};

TEST_P(MalformedInput, BadRecordsAreSkippedAndCounted) {
  const MalformedConversion& c = GetParam();
  TempDir dir;
  std::string file = c.file;
  std::string stem = file.substr(0, file.find('.'));
  std::string ext = file.substr(file.find('.'));
  dir.Copy(Fixtures() / "malformed" / file, "in" + ext);
  FileUtilityNames n;
  // The PBN and binary input fields name the same base, so one setup serves every conversion in
  // the list.
  n.pbnInput = n.input3 = dir / "in";
  n.convertOutput = n.output3 = dir / "out";
  Outcome o = RunOp(c.op, n);
  // A malformed record does not fail the run; the run still completes.
  EXPECT_EQ(o.result.runStatus, RunStatus::kCompleted);
  char count[80];
  std::snprintf(count, sizeof count, "Number of Hands with double Dummy data is     %d  ", c.written);
  auto at = std::find(o.lines.begin(), o.lines.end(), count);
  ASSERT_NE(at, o.lines.end()) << count;
  // The skipped count must be the very next line. When nothing is skipped, no line mentions
  // malformed records.
  if (c.malformed) {
    char line[80];
    std::snprintf(line, sizeof line, "Number of malformed records skipped is     %d  ", c.malformed);
    ASSERT_NE(at + 1, o.lines.end());
    EXPECT_EQ(at[1], line);
  } else {
    EXPECT_EQ(std::count_if(o.lines.begin(), o.lines.end(),
                            [](const std::string& l) { return l.find("malformed") != std::string::npos; }),
              0);
  }
  // The good records are converted exactly as the fixture holds them.
  const bool binary = c.op != FileOperation::kConvertPbnToPdd;
  std::string out = ReadFile(dir / (binary ? "out.PBB" : "out.PDD"));
  std::string ref = ReadFile((Fixtures() / "dd" / (binary ? "rand2k.PBB" : "rand2k.PDD")).string());
  // PBB records are 42 bytes and PDD text records 89. With three written, the output is the first
  // three reference records; with two, it is records 1 and 3, so the second fixture record is the
  // one left out.
  size_t size = binary ? 42 : 89;
  std::string expected = c.written == 3 ? ref.substr(0, 3 * size) : ref.substr(0, size) + ref.substr(2 * size, size);
  EXPECT_EQ(out, expected);
}

// partial.PDD writes all three records and counts none as malformed; each other fixture gives two
// written and one skipped.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedInput,
    ::testing::Values(MalformedConversion{"bad_rank.PDD", FileOperation::kConvertPddToPbb, 2, 1},
                      MalformedConversion{"five_separators.PDD", FileOperation::kConvertPddToPbb, 2, 1},
                      MalformedConversion{"bad_digit.PDD", FileOperation::kConvertPddToPbb, 2, 1},
                      MalformedConversion{"lowercase_digit.PDD", FileOperation::kConvertPddToPbb, 2, 1},
                      MalformedConversion{"partial.PDD", FileOperation::kConvertPddToPbb, 3, 0},
                      MalformedConversion{"short_deal.PBN", FileOperation::kConvertPbnToPdd, 2, 1},
                      MalformedConversion{"short_deal_no_solution.PBN", FileOperation::kConvertPbnToPbb, 2, 1}));

TEST(ConvertOperations, MalformedGddRecordIsSkipped) {
  TempDir dir;
  // Three GDD records of 89 bytes, with byte 70 of the second spoiled. A seven-byte tail follows,
  // and it is not counted as a malformed record.
  std::string gdd = ReadFile((Fixtures() / "dd" / "rand2k.GDD").string()).substr(0, 3 * 89);
  gdd[89 + 70] = 'E';  // a trick digit beyond 13
  WriteFile(dir / "in.GDD", gdd + "partial");
  FileUtilityNames n;
  n.input3 = dir / "in";
  n.output3 = dir / "out";
  Outcome o = RunOp(FileOperation::kConvertGddToPdd, n);
  EXPECT_EQ(o.lines[1], "Number of Hands with double Dummy data is     2  ");
  EXPECT_EQ(o.lines[2], "Number of malformed records skipped is     1  ");
  std::string pdd = ReadFile((Fixtures() / "dd" / "rand2k.PDD").string());
  EXPECT_EQ(ReadFile(dir / "out.PDD"), pdd.substr(0, 89) + pdd.substr(178, 89));
}

// ---- adds ------------------------------------------------------------------

TEST(AddOperations, AppendsAndReportsOriginalAndNewLengths) {
  TempDir dir;
  // The output has 3 records (126 bytes) and the input 2 records plus 14 stray bytes (98). The
  // appended file is 126 + 84 = 210 bytes, without the tail.
  std::vector<PbbRecord> out = RandomRecords(3, 1), in = RandomRecords(2, 2);
  WriteFile(dir / "to.PBB", Bytes(out));
  WriteFile(dir / "from.PBB", Bytes(in) + "partial record");  // the tail is never appended, and named
  FileUtilityNames n;
  n.input2 = dir / "from";
  n.addTo = dir / "to";
  Outcome o = RunOp(FileOperation::kAddPbb, n);
  EXPECT_EQ(o.lines, (Lines{"Input file is " + (dir / "from.PBB"), "Input pbb file is 98 bytes long.",
                            "Number of Hands with double Dummy data is     2  ",
                            dir / "from.PBB" + ": 98 bytes, not a whole number of 42-byte records: "
                                            "the last 14 bytes ignored",
                            "Output file is " + (dir / "to.PBB"), "Output pbb file is 210 bytes long.",
                            "Original output pbb file is 126 bytes long."}));
  EXPECT_EQ(ReadFile(dir / "to.PBB"), Bytes(out) + Bytes(in));
}

TEST(AddOperations, MissingOutputTakesEverything) {
  TempDir dir;
  // With no output file, the first 5 PDD records (445 bytes) become the output, and the original
  // length reads 0.
  std::string pdd = ReadFile((Fixtures() / "dd" / "rand2k.PDD").string()).substr(0, 5 * 89);
  WriteFile(dir / "from.PDD", pdd);
  FileUtilityNames n;
  n.input2 = dir / "from";
  n.addTo = dir / "to";
  Outcome o = RunOp(FileOperation::kAddPdd, n);
  EXPECT_EQ(o.lines, (Lines{"Input file is " + (dir / "from.PDD"),
                            "Number of Hands with double Dummy data is     5  ",
                            "Output file is " + (dir / "to.PDD"), "Output pdd file is 445 bytes long.",
                            "Original output pdd file is 0 bytes long."}));
  EXPECT_EQ(ReadFile(dir / "to.PDD"), pdd);
}

TEST(AddOperations, FirstInputRecordAlreadyInOutputAppendsNothing) {
  TempDir dir;
  std::string pdd = ReadFile((Fixtures() / "dd" / "rand2k.PDD").string());
  std::vector<PbbRecord> pbb = Records(ReadFile((Fixtures() / "dd" / "rand2k.PBB").string()));
  struct Case {
    bool binary;
    std::string output, input;
  } cases[] = {
      {false, pdd.substr(0, 4 * 89), pdd.substr(2 * 89, 3 * 89)},  // first input record is output record 3
      {true, Bytes({pbb[0], pbb[1], pbb[2], pbb[3]}), Bytes({pbb[2], pbb[4]})},
  };
  for (const Case& c : cases) {
    const char* ext = c.binary ? ".PBB" : ".PDD";
    WriteFile(dir / (std::string("to") + ext), c.output);
    WriteFile(dir / (std::string("from") + ext), c.input);
    FileUtilityNames n;
    n.input2 = dir / "from";
    n.addTo = dir / "to";
    Outcome o = RunOp(c.binary ? FileOperation::kAddPbb : FileOperation::kAddPdd, n);
    // Record 3 of rand2k as text, without its line feed (no control byte in the report).
    ASSERT_FALSE(o.lines.empty());
    // Both cases name the record by its PDD text, so the PBB case prints its matching record in
    // text form.
    EXPECT_EQ(o.lines[0], "First input record already in output file " + pdd.substr(2 * 89, 88));
    // When the first input record is found, nothing is appended: the output keeps its bytes and
    // zero hands are counted.
    EXPECT_EQ(ReadFile(dir / (std::string("to") + ext)), c.output);
    EXPECT_NE(std::find(o.lines.begin(), o.lines.end(), "Number of Hands with double Dummy data is     0  "),
              o.lines.end());
  }
}

TEST(AddOperations, AddAnyCopiesBytesAsTyped) {
  TempDir dir;
  WriteFile(dir / "a.txt", "hello ");
  WriteFile(dir / "b.bin", "world");
  FileUtilityNames n;
  n.input2 = dir / "b.bin";
  n.addTo = dir / "a.txt";
  // Names are taken as typed with no extension added, and the bytes are appended unchanged: 6 + 5
  // = 11.
  Outcome o = RunOp(FileOperation::kAddAny, n);
  EXPECT_EQ(o.lines, (Lines{"Input file is " + (dir / "b.bin"), "Input file is 5 bytes long.",
                            "Output file is " + (dir / "a.txt"), "Output file is 11 bytes long.",
                            "Original output file is 6 bytes long."}));
  EXPECT_EQ(ReadFile(dir / "a.txt"), "hello world");
}

// ---- in-memory sorts -------------------------------------------------------

TEST(SortOperations, Sort20kAtTheLimitAndOneAbove) {
  TempDir dir;
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  std::vector<PbbRecord> records = RandomRecords(20001, 3);
  // Exactly 20000 records, and a trailing partial record that does not count (it is named).
  std::vector<PbbRecord> first(records.begin(), records.begin() + 20000);
  // 20000 records of 42 bytes plus the 4-byte tail make 840004 bytes. The tail is reported but
  // does not push the count over the limit.
  WriteFile(dir / "in.PBB", Bytes(first) + "tail");
  Outcome ok = RunOp(FileOperation::kSort20kPbb, n);
  EXPECT_EQ(ok.result.runStatus, RunStatus::kCompleted);
  EXPECT_EQ(ok.lines, (Lines{"Input file is " + (dir / "in.PBB"), "Input pbb file is 840004 bytes long.",
                             "Number of Hands in original input file is     20000  ",
                             dir / "in.PBB" + ": 840004 bytes, not a whole number of 42-byte records: "
                                            "the last 4 bytes ignored",
                             "Output file is " + (dir / "out.PBB"), "Output pbb file is 840000 bytes long."}));
  std::vector<PbbRecord> sorted = Sorted(first);
  EXPECT_EQ(ReadFile(dir / "out.PBB"), Bytes(sorted));
  // The .TMP file holds the first 4 bytes of each sorted record, in output order.
  EXPECT_EQ(ReadFile(dir / "out.TMP"), TmpItems(sorted));
  EXPECT_EQ(ok.progressDone, 20000);

  WriteFile(dir / "in.PBB", Bytes(records));
  // 20001 records exceed the limit, so the report is an empty line, the input line and File Too
  // Long.
  Outcome tooLong = RunOp(FileOperation::kSort20kPbb, n);
  EXPECT_EQ(tooLong.result.outcome, FileRunOutcome::kTooLong);
  EXPECT_EQ(tooLong.lines, (Lines{"", "Input file is " + (dir / "in.PBB"), "File Too Long"}));
  // The input is measured before the outputs are touched: the last sort stays.
  EXPECT_EQ(ReadFile(dir / "out.PBB"), Bytes(sorted));
  EXPECT_EQ(ReadFile(dir / "out.TMP"), TmpItems(sorted));
}

TEST(SortOperations, InsertionSortPlacesALaterEqualRecordBeforeTheOneItMeets) {
  TempDir dir;
  std::vector<PbbRecord> base = RandomRecords(4, 4);
  PbbRecord k = base[0];
  // Three records of one deal (tricks 1, 2, 3), and others around them.
  std::vector<PbbRecord> in = {WithTricks(k, 1), base[1], WithTricks(k, 2), base[2], WithTricks(k, 3), base[3]};
  WriteFile(dir / "in.PBB", Bytes(in));
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  RunOp(FileOperation::kSort20kPbb, n);
  std::vector<PbbRecord> out = Records(ReadFile(dir / "out.PBB"));
  ASSERT_EQ(out.size(), 6u);
  // The whole output must stay in key order. The equal records are collected here, but only their
  // count is checked.
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), KeyLess));
  std::vector<uint16_t> order;
  for (const PbbRecord& r : out)
    if (CompareDealKey(r, k) == 0) order.push_back(r.Word(16));
  // Worked through the search by hand for this input order.
  std::vector<PbbRecord> lone = {WithTricks(k, 1), WithTricks(k, 2), WithTricks(k, 3)};
  WriteFile(dir / "in.PBB", Bytes(lone));
  RunOp(FileOperation::kSort20kPbb, n);
  std::vector<PbbRecord> three = Records(ReadFile(dir / "out.PBB"));
  ASSERT_EQ(three.size(), 3u);
  // i=1 meets record 1 at slot 0 and goes before it: [2, 1]; i=2 meets slot 1: [2, 3, 1].
  EXPECT_EQ(three[0].Word(16), 2);
  EXPECT_EQ(three[1].Word(16), 3);
  EXPECT_EQ(three[2].Word(16), 1);
  EXPECT_EQ(order.size(), 3u);
}

TEST(SortOperations, Cut45000RecordsIntoThreeSortedChunks) {
  TempDir dir;
  // 45000 records are cut into 20000, 20000 and 5000, each chunk named by output3 plus its number.
  std::vector<PbbRecord> records = RandomRecords(45000, 5);
  WriteFile(dir / "in.PBB", Bytes(records));
  FileUtilityNames n;
  n.input3 = dir / "in";
  n.output3 = dir / "chunk";
  Outcome o = RunOp(FileOperation::kCutPbb20k, n);
  // In this report, the output lines come before the input lines.
  EXPECT_EQ(o.lines, (Lines{"Output file is " + (dir / "chunk1.PBB"), "Output pbb file is 840000 bytes long.",
                            "Output file is " + (dir / "chunk2.PBB"), "Output pbb file is 840000 bytes long.",
                            "Output file is " + (dir / "chunk3.PBB"), "Output pbb file is 210000 bytes long.",
                            "Input file is " + (dir / "in.PBB"), "Input pbb file is 1890000 bytes long.",
                            "Number of Hands in original input file is     45000  "}));
  size_t from = 0;
  for (int k = 1; k <= 3; ++k) {
    size_t count = k < 3 ? 20000 : 5000;
    // Each chunk is sorted on its own from its slice of the input, and each has its own .TMP.
    std::vector<PbbRecord> chunk = Sorted({records.begin() + long(from), records.begin() + long(from + count)});
    EXPECT_EQ(ReadFile(dir / ("chunk" + std::to_string(k) + ".PBB")), Bytes(chunk)) << k;
    EXPECT_EQ(ReadFile(dir / ("chunk" + std::to_string(k) + ".TMP")), TmpItems(chunk)) << k;
    from += count;
  }
  EXPECT_FALSE(fs::exists(dir / "chunk4.PBB"));
}

// A deal whose first hand holds the cards of hand1 (four suit masks, 13 cards);
// the other 39 cards are dealt at random, and the tricks too.
PbbRecord WithFirstHand(const uint16_t (&hand1)[4], std::mt19937_64& rng) {
  // The cards not in hand1 (card c has suit c / 13 and bit c % 13) are shuffled and dealt 13 at a
  // time to hands 1 to 3. hand1 must hold exactly 13 cards for the other hands to get 13 each.
  std::vector<int> rest;
  for (int c = 0; c < 52; ++c)
    if ((hand1[c / 13] >> (c % 13) & 1) == 0) rest.push_back(c);
  std::shuffle(rest.begin(), rest.end(), rng);
  DealMasks deal{};
  for (int s = 0; s < 4; ++s) deal.mask[0][s] = hand1[s];
  for (size_t i = 0; i < rest.size(); ++i) deal.mask[1 + i / 13][rest[i] / 13] |= uint16_t(1u << (rest[i] % 13));
  return WithRandomTricks(deal, rng);
}

TEST(SortOperations, SortMerge10mIsStableKeepsDuplicatesAndLeavesOutMalformedRecords) {
  TempDir dir;
  // Enough records for the sort to split its work between two threads.
  std::vector<PbbRecord> records = RandomRecords(300000, 6);
  std::mt19937_64 rng(6);
  // Duplicates with other tricks, first hands shared by different deals, and many
  // records of one spade holding in hand 1 (summaries that tie).
  for (int i = 0; i < 3000; ++i) records.push_back(WithTricks(records[size_t(i) * 7], CountsWord(i)));
  // Record 11i + 1 becomes a new deal that shares the first hand of record 11i.
  for (int i = 0; i < 3000; ++i) {
    const PbbRecord& other = records[size_t(i) * 11];
    const uint16_t hand1[4] = {other.Word(0), other.Word(1), other.Word(2), other.Word(3)};
    records[size_t(i) * 11 + 1] = WithFirstHand(hand1, rng);
  }
  // Every third record gets a first hand with the same five spades, so many summaries tie.
  for (int i = 0; i < 2000; ++i) {
    // Spades A, Q, T, 8, 6 and eight cards of the other suits.
    uint16_t hand1[4] = {0x0155, 0, 0, 0};
    std::vector<int> others(39);
    for (int c = 0; c < 39; ++c) others[size_t(c)] = 13 + c;
    std::shuffle(others.begin(), others.end(), rng);
    for (int k = 0; k < 8; ++k) hand1[others[size_t(k)] / 13] |= uint16_t(1u << (others[size_t(k)] % 13));
    records[size_t(i) * 3] = WithFirstHand(hand1, rng);
  }
  // Words that are no card mask or too many cards (a damaged file), in both halves
  // of the input: those records are left out, the others sorted as before.
  std::vector<PbbRecord> good;
  for (size_t i = 0; i < records.size(); ++i)
    if (i % 73 != 5 || i / 73 >= 4000) good.push_back(records[i]);
  for (int i = 0; i < 4000; ++i) {
    PbbRecord& r = records[size_t(i) * 73 + 5];
    // 0x1FFF fills all 13 bits of one suit word. One record in three keeps just that, so its hand
    // has too many cards; the others add a value that sets a bit above the thirteenth. Every fifth
    // record also sets word 0 to 0x1FFF.
    r.SetWord(i % 4, uint16_t(0x1FFF + (i % 3 == 0 ? 0 : (i * 977) % 0xE001)));
    if (i % 5 == 0) r.SetWord(0, 0x1FFF);
  }
  // 303000 records plus one stray byte make 12726001 bytes; the 299000 good records give 12558000.
  WriteFile(dir / "in.PBB", Bytes(records) + "x");
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  Outcome o = RunOp(FileOperation::kSortMerge10m, n);
  // Records 6, 79, 152, 225, 298: all 13 spades in hand 1, then words with bits above the two.
  EXPECT_EQ(o.lines, (Lines{"Input file is " + (dir / "in.PBB"), "Input pbb file is 12726001 bytes long.",
                            "Number of Hands in original input file is     303000  ",
                            "Number of malformed records skipped is     4000  ",
                            "Record 6 skipped: a hand not of 13 cards",
                            "Record 79 skipped: a card mask with bits above the two",
                            "Record 152 skipped: a card mask with bits above the two",
                            "Record 225 skipped: a hand not of 13 cards",
                            "Record 298 skipped: a card mask with bits above the two",
                            dir / "in.PBB" + ": 12726001 bytes, not a whole number of 42-byte records: "
                                            "the last 1 byte ignored",
                            "Output file is " + (dir / "out.PBB"), "Output pbb file is 12558000 bytes long."}));
  std::vector<PbbRecord> sorted = Sorted(good);
  EXPECT_TRUE(ReadFile(dir / "out.PBB") == Bytes(sorted));
  EXPECT_TRUE(ReadFile(dir / "out.TMP") == TmpItems(sorted));
  // Each half was written by its own writers; each file is listed once.
  EXPECT_EQ(o.result.filesWritten, (std::vector<std::string>{dir / "out.PBB", dir / "out.TMP"}));
  // The first 20 skips are listed one by one, and index 20 sums up the other 3980.
  ASSERT_EQ(o.result.warnings.size(), 22u);
  EXPECT_EQ(o.result.warnings[0], dir / "in.PBB" + ": record 6 skipped: a hand not of 13 cards");
  EXPECT_EQ(o.result.warnings[20], "and 3980 more");
}

// ---- sorted streams --------------------------------------------------------

// Deals with ascending keys.
std::vector<PbbRecord> Ladder(int n) { return Sorted(RandomRecords(size_t(n), 8)); }

// The step of the ladder that holds r's deal.
int StepOf(const std::vector<PbbRecord>& ladder, const PbbRecord& r) {
  // Compares by key, so trick words do not matter. Returns -1 when no step holds the deal.
  for (size_t s = 0; s < ladder.size(); ++s)
    if (CompareDealKey(ladder[s], r) == 0) return int(s);
  return -1;
}

// The input as ladder steps, the steps expected in the output and duplicate files, and the count
// of records out of order.
struct CheckCase {
  const char* name;
  std::vector<int> input;  // ladder steps
  std::vector<int> output, dup;
  int noSort;
};

class CheckSortedCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckSortedCases, KeepsLargerCountsEqualAndDropsSmaller) {
  const CheckCase& c = GetParam();
  TempDir dir;
  std::vector<PbbRecord> ladder = Ladder(10);
  auto pick = [&](const std::vector<int>& steps) {
    std::vector<PbbRecord> v;
    // Each record's trick word is its position in the input, so records of one deal still differ
    // in their bytes.
    for (int s : steps) v.push_back(WithTricks(ladder[size_t(s)], uint16_t(v.size())));
    return v;
  };
  std::vector<PbbRecord> in = pick(c.input);
  WriteFile(dir / "in.PBB", Bytes(in));
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  Outcome o = RunOp(FileOperation::kCheckSortedPbbDup, n);
  std::vector<PbbRecord> out = Records(ReadFile(dir / "out.PBB")), dup = Records(ReadFile(dir / "out.DUP"));
  auto steps = [&](const std::vector<PbbRecord>& v) {
    std::vector<int> s;
    for (const PbbRecord& r : v) s.push_back(StepOf(ladder, r));
    return s;
  };
  EXPECT_EQ(steps(out), c.output);
  EXPECT_EQ(steps(dup), c.dup);
  EXPECT_EQ(ReadFile(dir / "out.TMP"), TmpItems(out));
  char line[3][80];
  std::snprintf(line[0], 80, "Number of Hands in output file is     %zu  ", c.output.size());
  std::snprintf(line[1], 80, "Number of duplicate record is %zu .", c.dup.size());
  std::snprintf(line[2], 80, "Number of no sort record is %d .", c.noSort);
  // Eight report lines; the last three are the output, duplicate and out-of-order counts.
  ASSERT_EQ(o.lines.size(), 8u);
  EXPECT_EQ(o.lines[5], line[0]);
  EXPECT_EQ(o.lines[6], line[1]);
  EXPECT_EQ(o.lines[7], line[2]);
}

// three_equal keeps the first of the three and sends the other two to the duplicates.
INSTANTIATE_TEST_SUITE_P(
    Edges, CheckSortedCases,
    ::testing::Values(CheckCase{"sorted", {0, 1, 2, 3}, {0, 1, 2, 3}, {}, 0},
                      CheckCase{"three_equal", {0, 1, 1, 1, 2}, {0, 1, 2}, {1, 1}, 0},
                      // The smaller record is dropped and becomes the one the next is compared with.
                      CheckCase{"out_of_order", {0, 3, 1, 1, 2, 4}, {0, 3, 2, 4}, {1}, 1},
                      CheckCase{"empty", {}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(MergeOperation, DuplicatesAcrossInputsAreKeptOnceAndTheOutputIsCut) {
  TempDir dir;
  std::vector<PbbRecord> ladder = Ladder(10);
  auto pick = [&](std::vector<int> steps, uint16_t tricks) {
    std::vector<PbbRecord> v;
    for (int s : steps) v.push_back(WithTricks(ladder[size_t(s)], tricks));
    return v;
  };
  // Stream A is input2, stream B input1.
  WriteFile(dir / "a.PBB", Bytes(pick({0, 2, 4, 6}, 0xAAAA)) + "partial");
  WriteFile(dir / "b.PBB", Bytes(pick({1, 2, 3, 6, 8}, 0xBBBB)));
  // An older, longer output: the merge replaces it entirely.
  WriteFile(dir / "to.PBB", Bytes(RandomRecords(20, 9)));
  FileUtilityNames n;
  n.input2 = dir / "a";
  n.input1 = dir / "b";
  n.addTo = dir / "to";
  Outcome o = RunOp(FileOperation::kAddSortedPbb, n);
  // The report labels a.PBB, set as input2, as Input1, and b.PBB as Input2.
  EXPECT_EQ(o.lines, (Lines{"Input1 file is " + (dir / "a.PBB"), "Input1 pbb file is 175 bytes long.",
                            "Number of Hands with double Dummy data is     4  ",
                            dir / "a.PBB" + ": 175 bytes, not a whole number of 42-byte records: "
                                            "the last 7 bytes ignored",
                            "Input2 file is " + (dir / "b.PBB"), "Input2 pbb file is 210 bytes long.",
                            "Number of Hands with double Dummy data is     5  ",
                            "Output file is " + (dir / "to.PBB"), "Output pbb file is 294 bytes long.",
                            "Number of Hands with double Dummy data in output file is     7  ",
                            "Number of duplicate record is 2 ."}));
  // On equal keys (steps 2 and 6), B's record goes to the output and A's to the duplicates,
  // leaving 7 records (294 bytes).
  std::vector<PbbRecord> expected = {WithTricks(ladder[0], 0xAAAA), WithTricks(ladder[1], 0xBBBB),
                                     WithTricks(ladder[2], 0xBBBB), WithTricks(ladder[3], 0xBBBB),
                                     WithTricks(ladder[4], 0xAAAA), WithTricks(ladder[6], 0xBBBB),
                                     WithTricks(ladder[8], 0xBBBB)};
  EXPECT_TRUE(ReadFile(dir / "to.PBB") == Bytes(expected));
  EXPECT_TRUE(ReadFile(dir / "to.DUP") == Bytes(pick({2, 6}, 0xAAAA)));
  // Progress counts the 9 whole input records.
  EXPECT_EQ(o.progressTotal, 9);
}

// ---- SortMerge pbb ---------------------------------------------------------

TEST(SortMergeOperation, WithoutDuplicatesGivesTheSortedInput) {
  TempDir dir;
  std::vector<PbbRecord> records = RandomRecords(5000, 10);  // 5 runs: three merge passes
  WriteFile(dir / "in.PBB", Bytes(records) + "tail");
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  Outcome o = RunOp(FileOperation::kSortMergePbb, n);
  // The first run finds no output and says so; the last 4 bytes are reported and left out.
  EXPECT_EQ(o.lines, (Lines{"Output file not found, no error", "Input file is " + (dir / "in.PBB"),
                            "Input pbb file is 210004 bytes long.",
                            "Number of Hands in original input file is     5000  ",
                            dir / "in.PBB" + ": 210004 bytes, not a whole number of 42-byte records: "
                                            "the last 4 bytes ignored"}));
  EXPECT_TRUE(ReadFile(dir / "out.PBB") == Bytes(Sorted(records)));
  // With no repeated deal, the duplicate file is created empty.
  EXPECT_EQ(ReadFile(dir / "out.DUP"), "");
  EXPECT_EQ(o.progressDone, 5000);
  // Three passes end on direction 1: work file 3 became the output, the others,
  // empty by then, are removed.
  for (const char* w : {"outin1.PBB", "outin2.PBB", "outin3.PBB", "outin4.PBB"}) EXPECT_FALSE(fs::exists(dir / w)) << w;

  // A second run replaces the existing output without the "not found" line.
  Outcome again = RunOp(FileOperation::kSortMergePbb, n);
  // Without the not-found line, four lines remain.
  EXPECT_EQ(again.lines.size(), 4u);
  EXPECT_TRUE(ReadFile(dir / "out.PBB") == Bytes(Sorted(records)));
}

TEST(SortMergeOperation, DuplicatesShortenRunsAndTheOutputStaysSorted) {
  TempDir dir;
  // Every deal twice, far apart: merged runs come out well short of twice the run length.
  std::vector<PbbRecord> deals = RandomRecords(4000, 11), records;
  for (const PbbRecord& r : deals) records.push_back(r);
  for (const PbbRecord& r : deals) records.push_back(WithTricks(r, 0x1234));
  WriteFile(dir / "in.PBB", Bytes(records));
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  RunOp(FileOperation::kSortMergePbb, n);
  std::vector<PbbRecord> out = Records(ReadFile(dir / "out.PBB"));
  std::vector<PbbRecord> dup = Records(ReadFile(dir / "out.DUP"));
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), KeyLess));
  EXPECT_TRUE(std::adjacent_find(out.begin(), out.end(), [](const PbbRecord& a, const PbbRecord& b) {
                return CompareDealKey(a, b) == 0;
              }) == out.end());
  // Each deal appears once in the output, with its other copy in the duplicates.
  EXPECT_EQ(out.size(), 4000u);
  EXPECT_EQ(dup.size(), 4000u);
  // Nothing lost: output and duplicates together are the input.
  std::vector<PbbRecord> all = out;
  all.insert(all.end(), dup.begin(), dup.end());
  // Sorting both by raw bytes compares them as multisets.
  std::sort(all.begin(), all.end(), BytesLess);
  std::sort(records.begin(), records.end(), BytesLess);
  EXPECT_TRUE(Bytes(all) == Bytes(records));
}

// The external merge as a plain model in memory: runs of 1024 sorted by the
// insertion sort alternately on files 1 and 2, then passes that merge run j of
// the two read files onto write file j % 2 (equal keys: the first file's record to
// the duplicates, the second's to the output), each run with its real length.
struct SortMergeModel {
  // The records the model writes to the output and to the duplicate file.
  std::vector<PbbRecord> output, duplicates;
};

SortMergeModel ModelSortMerge(const std::vector<PbbRecord>& input) {
  using Run = std::vector<PbbRecord>;
  // Four work files, each a list of runs. Files 0 and 1 are written first; after that, passes
  // alternate between the pairs 0-1 and 2-3.
  std::vector<Run> files[4];
  for (size_t at = 0, chunk = 0; at < input.size(); at += 1024, ++chunk) {
    Run run(input.begin() + long(at), input.begin() + long(std::min(input.size(), at + 1024)));
    std::string bytes = Bytes(run);
    std::vector<uint32_t> order(run.size());
    // BinaryInsertionSort gives the chunk's record indices in key order. Equal keys stay within
    // the chunk, so an input of one chunk yields no duplicates.
    BinaryInsertionSort(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(run.size()), order.data());
    Run sorted;
    for (uint32_t i : order) sorted.push_back(run[i]);
    files[chunk % 2].push_back(sorted);
  }
  SortMergeModel model;
  int direction = 0;
  // The run length doubles after each pass until one run holds the whole input, so 1024 or fewer
  // records need no pass. For 5000, the passes run at 1024, 2048 and 4096 and end on direction 1.
  for (size_t length = 1024; length < input.size(); length *= 2) {
    int readA = direction == 0 ? 0 : 2, writeA = direction == 0 ? 2 : 0;
    // A file with fewer runs contributes empty runs, so a run without a partner is copied through.
    for (size_t j = 0; j < std::max(files[readA].size(), files[readA + 1].size()); ++j) {
      Run a = j < files[readA].size() ? files[readA][j] : Run{};
      Run b = j < files[readA + 1].size() ? files[readA + 1][j] : Run{};
      Run merged;
      size_t i = 0, k = 0;
      while (i < a.size() || k < b.size()) {
        // When one side is exhausted, the other wins. Equal keys send a's record to the duplicates
        // and b's to the merged run.
        int c = i == a.size() ? 1 : k == b.size() ? -1 : CompareDealKey(a[i], b[k]);
        if (c < 0) merged.push_back(a[i++]);
        else if (c > 0) merged.push_back(b[k++]);
        else model.duplicates.push_back(a[i++]), merged.push_back(b[k++]);
      }
      // Run j goes to write file j % 2, so runs alternate between the two files being written.
      files[writeA + j % 2].push_back(merged);
    }
    files[readA].clear();
    files[readA + 1].clear();
    direction ^= 1;
  }
  // The output is the runs of the pair written last, in order.
  for (const Run& run : files[direction == 0 ? 0 : 2]) model.output.insert(model.output.end(), run.begin(), run.end());
  return model;
}

TEST(SortMergeOperation, MatchesTheModelByteForByte) {
  // Sizes around one, two and several runs of 1024.
  for (size_t n : {1000, 1024, 1025, 2048, 3000, 9000}) {
    TempDir dir;
    // A third of the deals come back twice more with other tricks, anywhere.
    std::vector<PbbRecord> records = RandomRecords(n, 20 + n);
    std::mt19937_64 rng(n);
    for (size_t i = 0; i < n; ++i)
      if (i % 3 == 1) records[i] = WithTricks(records[rng() % n], CountsWord(int(i)));
    WriteFile(dir / "in.PBB", Bytes(records));
    FileUtilityNames names;
    names.input1 = dir / "in";
    names.output1 = dir / "out";
    RunOp(FileOperation::kSortMergePbb, names);
    SortMergeModel model = ModelSortMerge(records);
    EXPECT_TRUE(ReadFile(dir / "out.PBB") == Bytes(model.output)) << n;
    EXPECT_TRUE(ReadFile(dir / "out.DUP") == Bytes(model.duplicates)) << n;
    // A merge meets equal keys only when there is more than one run, so duplicates are expected
    // only then.
    if (n > 1024) {
      EXPECT_GT(model.duplicates.size(), 0u) << n;
    }
    // No work file is left behind.
    for (const char* w : {"outin1.PBB", "outin2.PBB", "outin3.PBB", "outin4.PBB"})
      EXPECT_FALSE(fs::exists(dir / w)) << n << " " << w;
  }
}

TEST(SortMergeOperation, StopRequestEndsWithoutReportAndLeavesTheOutput) {
  TempDir dir;
  WriteFile(dir / "in.PBB", Bytes(RandomRecords(3000, 12)));
  WriteFile(dir / "out.PBB", "old output");
  FileUtilityNames n;
  n.input1 = dir / "in";
  n.output1 = dir / "out";
  // The stop is requested before the run, so the operation writes nothing, leaves the report empty
  // and keeps the old output.
  Outcome o = RunOp(FileOperation::kSortMergePbb, n, /*stop=*/true);
  EXPECT_EQ(o.result.runStatus, RunStatus::kStopped);
  EXPECT_TRUE(o.lines.empty());
  EXPECT_EQ(ReadFile(dir / "out.PBB"), "old output");
}

// ---- failures --------------------------------------------------------------

struct MissingCase {
  FileOperation op;
  std::string label;     // of the file that fails
  std::string missing;   // its name in the temp dir
  std::vector<std::string> notCreated;  // outputs the operation would write
};

class MissingInput : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingInput, ReportsFileError) {
  const MissingCase& c = GetParam();
  TempDir dir;
  WriteFile(dir / "in1.PBB", Bytes(RandomRecords(2, 13)));  // the other input of the merge
  FileUtilityNames n;
  // Every input field names nothere. The merge also reads input1, which is given an existing file,
  // so its missing file is input2.
  n.pbnInput = n.input3 = n.input2 = dir / "nothere";
  n.input1 = c.op == FileOperation::kAddSortedPbb ? dir / "in1" : dir / "nothere";
  n.convertOutput = n.output3 = n.addTo = n.output1 = dir / "out";
  // AddAny takes names as typed, so the missing input and its output carry their own extensions.
  if (c.op == FileOperation::kAddAny) n.input2 = dir / "nothere.xyz", n.addTo = dir / "out.abc";
  Outcome o = RunOp(c.op, n);
  EXPECT_EQ(o.result.runStatus, RunStatus::kFileError);
  EXPECT_EQ(o.result.outcome, FileRunOutcome::kRan);
  // A file error shows an empty line, the label with the path, and File error; the outcome is
  // kRan, not a refusal.
  EXPECT_EQ(o.lines, (Lines{"", c.label + (dir / c.missing), "File error"}));
  // Inputs are opened before any output: nothing is created.
  for (const std::string& f : c.notCreated) EXPECT_FALSE(fs::exists(dir / f)) << f;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MissingInput,
    ::testing::Values(MissingCase{FileOperation::kConvertPbnToPdd, "Input file is ", "nothere.PBN", {"out.PDD"}},
                      MissingCase{FileOperation::kConvertPbnToPbb, "Input file is ", "nothere.PBN", {"out.PBB"}},
                      MissingCase{FileOperation::kConvertGddToPdd, "Input file is ", "nothere.GDD", {"out.PDD"}},
                      MissingCase{FileOperation::kConvertPddToPbb, "Input file is ", "nothere.PDD", {"out.PBB"}},
                      MissingCase{FileOperation::kCutPbb20k, "Input file is ", "nothere.PBB", {}},
                      MissingCase{FileOperation::kAddPdd, "Input file is ", "nothere.PDD", {"out.PDD"}},
                      MissingCase{FileOperation::kAddPbb, "Input file is ", "nothere.PBB", {"out.PBB"}},
                      MissingCase{FileOperation::kAddAny, "Input file is ", "nothere.xyz", {"out.abc"}},
                      MissingCase{FileOperation::kAddSortedPbb, "Input file is ", "nothere.PBB", {"out.DUP", "out.PBB"}},
                      MissingCase{FileOperation::kCheckSortedPbbDup, "Input file is ", "nothere.PBB",
                                  {"out.DUP", "out.PBB", "out.TMP"}},
                      MissingCase{FileOperation::kSortMergePbb, "Input file is ", "nothere.PBB", {"out.DUP"}},
                      MissingCase{FileOperation::kSortMerge10m, "Input file is ", "nothere.PBB", {"out.PBB", "out.TMP"}},
                      MissingCase{FileOperation::kSort20kPbb, "Input file is ", "nothere.PBB", {"out.PBB", "out.TMP"}},
                      MissingCase{FileOperation::kConvertZrdToPbb, "Input file is ", "nothere.ZRD", {"out.PBB"}},
                      MissingCase{FileOperation::kConvertPbbToZrd, "Input file is ", "nothere.PBB", {"out.ZRD"}}));

TEST(FileFailures, UnwritableOutputReportsFileErrorUnderItsLabel) {
  TempDir dir;
  WriteFile(dir / "in.PBB", Bytes(RandomRecords(2, 14)));
  FileUtilityNames n;
  n.input1 = dir / "in";
  // The output directory does not exist. The first output to fail is the .DUP file, named under
  // its own label.
  n.output1 = dir / "no/such/dir/out";
  Outcome o = RunOp(FileOperation::kCheckSortedPbbDup, n);
  EXPECT_EQ(o.lines, (Lines{"", "Duplicate file is " + (dir / "no/such/dir/out.DUP"), "File error"}));
}

// An output that is a device (here a link to /dev/full, whose data never
// reaches a disk) is refused before the operation writes: it ends with the
// open-failure lines for that file, not with a summary that would call the run
// a success. Full disks proper: file_safety_test.cpp.
struct FullDiskCase {
  const char* name;
  FileOperation op;
  std::string fullFile, label;  // the output linked to /dev/full, and its label
};

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, EndsWithFileErrorForThatOutput) {
  const FullDiskCase& c = GetParam();
  // Skipped where the system has no /dev/full.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  dir.Copy(Fixtures() / "dd" / "rand2k.PBN", "in.PBN");
  dir.Copy(Fixtures() / "dd" / "rand2k.GDD", "in.GDD");
  dir.Copy(Fixtures() / "dd" / "rand2k.PDD", "in.PDD");
  // Every record twice, so that the merges also write duplicates.
  std::vector<PbbRecord> records = RandomRecords(1500, 16);
  // 1500 records written twice, so the merging operations also have duplicates to write.
  WriteFile(dir / "in.PBB", Bytes(records) + Bytes(records));
  std::string zrd;
  for (const PbbRecord& r : records) {
    ZrdRecord z;
    // The ZRD input is built from the same records through PbbToZrd.
    ASSERT_EQ(PbbToZrd(r, &z), RecordStatus::kOk);
    zrd.append(reinterpret_cast<const char*>(z.bytes), kZrdRecordSize);
  }
  WriteFile(dir / "in.ZRD", zrd);
  WriteFile(dir / "in.xyz", "some bytes");
  // The named output is a link to /dev/full, created before the run.
  fs::create_symlink("/dev/full", dir / c.fullFile);
  FileUtilityNames n;
  n.pbnInput = n.input1 = n.input2 = n.input3 = dir / "in";
  n.convertOutput = n.output1 = n.output3 = n.addTo = dir / "out";
  if (c.op == FileOperation::kAddAny) n.input2 = dir / "in.xyz", n.addTo = dir / "out.abc";
  // Cut names its outputs chunk1 and so on, so the link chunk1.TMP is the first chunk's index
  // file.
  if (c.op == FileOperation::kCutPbb20k) n.output3 = dir / "chunk";
  Outcome o = RunOp(c.op, n);
  EXPECT_EQ(o.result.runStatus, RunStatus::kFileError);
  EXPECT_EQ(o.result.outcome, FileRunOutcome::kRan);
  EXPECT_EQ(o.lines, (Lines{"", c.label + (dir / c.fullFile), "File error"}));
  ASSERT_FALSE(o.result.warnings.empty());
  // The last warning names the refused output as not a regular file.
  EXPECT_NE(o.result.warnings.back().find("not a regular file"), std::string::npos) << o.result.warnings.back();
  // No output of a failed operation is named as written, the one that failed least of all.
  EXPECT_EQ(o.result.filesWritten, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FullDisk,
    ::testing::Values(FullDiskCase{"pbn_to_pdd", FileOperation::kConvertPbnToPdd, "out.PDD", "Output file is "},
                      FullDiskCase{"pbn_to_pbb", FileOperation::kConvertPbnToPbb, "out.PBB", "Output file is "},
                      FullDiskCase{"gdd_to_pdd", FileOperation::kConvertGddToPdd, "out.PDD", "Output file is "},
                      FullDiskCase{"pdd_to_pbb", FileOperation::kConvertPddToPbb, "out.PBB", "Output file is "},
                      FullDiskCase{"cut", FileOperation::kCutPbb20k, "chunk1.TMP", "Output file is "},
                      FullDiskCase{"add_pdd", FileOperation::kAddPdd, "out.PDD", "Output file is "},
                      FullDiskCase{"add_pbb", FileOperation::kAddPbb, "out.PBB", "Output file is "},
                      FullDiskCase{"add_any", FileOperation::kAddAny, "out.abc", "Output file is "},
                      FullDiskCase{"add_sorted", FileOperation::kAddSortedPbb, "out.DUP", "Duplicate file is "},
                      FullDiskCase{"check_sorted", FileOperation::kCheckSortedPbbDup, "out.PBB", "Output file is "},
                      FullDiskCase{"sortmerge", FileOperation::kSortMergePbb, "out.DUP", "Duplicate file is "},
                      FullDiskCase{"sort10m", FileOperation::kSortMerge10m, "out.PBB", "Output file is "},
                      FullDiskCase{"sort20k", FileOperation::kSort20kPbb, "out.TMP", "Output file is "},
                      FullDiskCase{"zrd_to_pbb", FileOperation::kConvertZrdToPbb, "out.PBB", "Output file is "},
                      FullDiskCase{"pbb_to_zrd", FileOperation::kConvertPbbToZrd, "out.ZRD", "Output file is "}),
    [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

struct SameFileCase {
  const char* name;
  FileOperation op;
  std::string inName, outName;  // base names set on the fields the operation reads and writes
  std::string inFile, inLabel, outFile, outLabel;
};

class SameFileRefused : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(SameFileRefused, NothingIsTouched) {
  const SameFileCase& c = GetParam();
  TempDir dir;
  const std::string content = Bytes(RandomRecords(3, 15));
  WriteFile(dir / c.inFile, content);
  FileUtilityNames n;
  // Every input field names inName and every output field outName, so each operation reads and
  // writes the same path whichever fields it uses.
  n.pbnInput = n.input3 = n.input2 = n.input1 = dir / c.inName;
  n.convertOutput = n.output3 = n.addTo = n.output1 = dir / c.outName;
  // The merge's other input names a file never created, while input2 stays on x.
  if (c.op == FileOperation::kAddSortedPbb) n.input1 = dir / "other";
  Outcome o = RunOp(c.op, n);
  EXPECT_EQ(o.result.outcome, FileRunOutcome::kRefused);
  EXPECT_EQ(o.lines, (Lines{"", c.inLabel + (dir / c.inFile), c.outLabel + (dir / c.outFile),
                            "Output file is also an input file, nothing done"}));
  EXPECT_EQ(ReadFile(dir / c.inFile), content);
  // The directory still holds only the input, so no output or work file was created.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// ./x and sub/../x spell x.PBB another way, and sub does not exist. In cut_chunk, the first chunk
// x1.PBB is the input; in sortmerge_work, the work file yin2.PBB is the input.
INSTANTIATE_TEST_SUITE_P(
    Operations, SameFileRefused,
    ::testing::Values(
        SameFileCase{"sort20k", FileOperation::kSort20kPbb, "x", "x", "x.PBB", "Input file is ", "x.PBB", "Output file is "},
        SameFileCase{"sort10m", FileOperation::kSortMerge10m, "x", "x", "x.PBB", "Input file is ", "x.PBB", "Output file is "},
        SameFileCase{"check", FileOperation::kCheckSortedPbbDup, "x", "./x", "x.PBB", "Input file is ", "x.PBB", "Output file is "},
        SameFileCase{"sort20k_dotdot", FileOperation::kSort20kPbb, "x", "sub/../x", "x.PBB", "Input file is ", "x.PBB",
                     "Output file is "},
        SameFileCase{"merge", FileOperation::kAddSortedPbb, "x", "x", "x.PBB", "Input file is ", "x.PBB", "Output file is "},
        SameFileCase{"add_pbb", FileOperation::kAddPbb, "x", "x", "x.PBB", "Input file is ", "x.PBB", "Output file is "},
        SameFileCase{"cut_chunk", FileOperation::kCutPbb20k, "x1", "x", "x1.PBB", "Input file is ", "x1.PBB", "Output file is "},
        SameFileCase{"sortmerge_work", FileOperation::kSortMergePbb, "yin2", "y", "yin2.PBB", "Input file is ", "yin2.PBB",
                     "Output file is "},
        SameFileCase{"add_any", FileOperation::kAddAny, "f.any", "f.any", "f.any", "Input file is ", "f.any", "Output file is "}),
    [](const ::testing::TestParamInfo<SameFileCase>& info) { return std::string(info.param.name); });

TEST(FileFailures, SameFileThroughALinkIsRefused) {
  TempDir dir;
  const std::string content = Bytes(RandomRecords(3, 16));
  WriteFile(dir / "real.PBB", content);
  fs::create_symlink(dir / "real.PBB", dir / "alias.PBB");
  // A symbolic link and a hard link to real.PBB, each tried as the output.
  fs::create_hard_link(dir / "real.PBB", dir / "hard.PBB");
  for (const char* out : {"alias", "hard"}) {
    FileUtilityNames n;
    n.input1 = dir / "real";
    n.output1 = dir / out;
    Outcome o = RunOp(FileOperation::kSort20kPbb, n);
    // Both links are refused, and real.PBB keeps its content.
    EXPECT_EQ(o.result.outcome, FileRunOutcome::kRefused) << out;
    EXPECT_EQ(ReadFile(dir / "real.PBB"), content) << out;
  }
}

TEST(FileFrame, OperationZeroDoesNothing) {
  ReportBuffer report;
  report.Line("kept");
  RunControl control;
  // kNone returns kNothing, leaves the report's line in place and counts no progress.
  FileRunResult r = RunFileOperation(FileOperation::kNone, FileUtilityNames{}, report, control);
  EXPECT_EQ(r.outcome, FileRunOutcome::kNothing);
  EXPECT_EQ(report.count(), 1);
  EXPECT_EQ(control.progressDone.load(), 0);
}

}  // namespace
}  // namespace tosk
