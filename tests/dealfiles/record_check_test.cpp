// Every file-utility operation that reads ".PBB" or ".PDD" records checks each
// one: a malformed record is skipped, counted and named, and a partial record at
// the end of an input is named.
#include <gtest/gtest.h>

#include "dealfiles/file_operation.h"
#include "dealfiles/zrd_record.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;
using Lines = std::vector<std::string>;

// Four good deals in key order, with a malformed record after each of the first
// three: records 2, 4 and 6 of the file.
struct Fixture {
  std::vector<PbbRecord> good;
  std::string pbb, pdd;  // the seven records and 7 trailing bytes
};

std::string PddText(const PbbRecord& r) {
  DealMasks deal;
  DdTrickTable tricks;
  EXPECT_EQ(DecodePbb(r, &deal, &tricks), RecordStatus::kOk);
  PddRecord text;
  EncodePdd(deal, tricks, &text);
  return std::string(text.bytes, kPddRecordSize);
}

Fixture MakeFixture() {
  Fixture f;
  f.good = RandomRecords(4, 77);
  std::stable_sort(f.good.begin(), f.good.end(), KeyLess);
  const PbbRecord& base = f.good[0];
  // Hand 2's lowest spade swapped for one hand 1 holds: 13 cards each, one card twice.
  PbbRecord twice = base;
  const uint16_t s1 = base.Word(0), s2 = base.Word(4);
  if (s1 != 0 && s2 != 0) {
    twice.SetWord(4, uint16_t((s2 & (s2 - 1)) | (s1 & -s1)));
  } else {  // a void in spades: hearts then
    const uint16_t h1 = base.Word(1), h2 = base.Word(5);
    twice.SetWord(5, uint16_t((h2 & (h2 - 1)) | (h1 & -h1)));
  }
  // One of hand 1's cards handed to hand 2: 12 cards and 14.
  PbbRecord twelve = base;
  for (int s = 0; s < 4; ++s)
    if (const uint16_t m = base.Word(s); m != 0) {
      twelve.SetWord(s, uint16_t(m & (m - 1)));
      twelve.SetWord(4 + s, uint16_t(base.Word(4 + s) | (m & -m)));
      break;
    }
  // A trick nibble of 15.
  PbbRecord tricks = base;
  tricks.SetWord(16, uint16_t(base.Word(16) | 0x0F00));

  const std::vector<PbbRecord> records = {f.good[0], twice, f.good[1], twelve, f.good[2], tricks, f.good[3]};
  f.pbb = Bytes(records) + "7 bytes";
  // The text faults: the same card twice, a hand of 12 cards (a rank turned into
  // a fourth dot) and a trick digit beyond D.
  const std::string textTwice = PbbToText(twice) + "\n";
  std::string textTwelve = PddText(f.good[0]), textTricks = textTwelve;
  textTwelve[textTwelve.find_first_not_of('.')] = '.';
  textTricks[kTrickDigitsOffset + 3] = 'E';
  f.pdd = PddText(f.good[0]) + textTwice + PddText(f.good[1]) + textTwelve + PddText(f.good[2]) + textTricks +
          PddText(f.good[3]) + "7 bytes";
  return f;
}

std::string ZrdBytes(const std::vector<PbbRecord>& records) {
  std::string s;
  for (const PbbRecord& r : records) {
    ZrdRecord z;
    EXPECT_EQ(PbbToZrd(r, &z), RecordStatus::kOk);
    s.append(reinterpret_cast<const char*>(z.bytes), kZrdRecordSize);
  }
  return s;
}

struct CheckCase {
  const char* name;
  FileOperation op;
  bool text;                                    // the input is in.PDD, else in.PBB
  std::vector<std::pair<std::string, std::string (*)(const Fixture&)>> outputs;  // file, expected bytes
  int inputs = 1;                               // merge-sorted-pbb reads the file twice
  const char* line = nullptr;                   // a further report line expected
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

std::string GoodPbb(const Fixture& f) { return Bytes(f.good); }
std::string GoodTmp(const Fixture& f) { return TmpItems(f.good); }
std::string GoodPdd(const Fixture& f) {
  std::string s;
  for (const PbbRecord& r : f.good) s += PddText(r);
  return s;
}
std::string GoodZrd(const Fixture& f) { return ZrdBytes(f.good); }
std::string Nothing(const Fixture&) { return ""; }

class MalformedRecordsCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MalformedRecordsCheck, SkipsCountsAndNamesThemAndTheTrailingBytes) {
  const CheckCase& c = GetParam();
  const Fixture f = MakeFixture();
  TempDir dir;
  const std::string in = dir / (c.text ? "in.PDD" : "in.PBB");
  WriteFile(in, c.text ? f.pdd : f.pbb);
  FileUtilityNames n;
  n.input1 = n.input2 = n.input3 = dir / "in";
  n.output1 = n.output3 = n.addTo = dir / "out";
  if (c.op == FileOperation::kCutPbb20k) n.output3 = dir / "chunk";
  if (c.op == FileOperation::kAddAny) n.input2 = in, n.addTo = dir / "out.any";
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(c.op, n, report, control);
  ASSERT_EQ(r.runStatus, RunStatus::kCompleted);
  for (const auto& [file, expected] : c.outputs)
    EXPECT_TRUE(ReadFile(dir / file) == expected(f)) << file << " holds " << ReadFile(dir / file).size() << " bytes";

  const Lines lines = ReportWithoutTime(report);
  auto times = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  const size_t size = c.text ? kPddRecordSize : kPbbRecordSize;
  const std::string length = std::to_string(7 * size + 7);
  const std::string partial = length + " bytes, not a whole number of " + std::to_string(size) +
                              "-byte records: the last 7 bytes ignored";
  EXPECT_EQ(times("Number of malformed records skipped is     3  "), c.inputs);
  EXPECT_EQ(times(in + ": " + partial), c.inputs);
  const Lines named = c.text ? Lines{"Record 2 skipped: a card held twice",
                                     "Record 4 skipped: hands not separated as four suits and four hands",
                                     "Record 6 skipped: a trick digit outside 0-9, A-D"}
                             : Lines{"Record 2 skipped: a card held twice", "Record 4 skipped: a hand not of 13 cards",
                                     "Record 6 skipped: a trick count above 13"};
  for (const std::string& line : named) EXPECT_EQ(times(line), c.inputs) << line;
  if (c.line) {
    EXPECT_EQ(times(c.line), 1) << c.line;
  }

  // The messages name the same records and the tail.
  Lines expected;
  for (int i = 0; i < c.inputs; ++i)
    for (const std::string& line : named) expected.push_back(in + ": r" + line.substr(1));
  for (int i = 0; i < c.inputs; ++i) expected.push_back(in + ": " + partial);
  EXPECT_EQ(r.warnings, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MalformedRecordsCheck,
    ::testing::Values(
        CheckCase{"sort_10m", FileOperation::kSortMerge10m, false, {{"out.PBB", GoodPbb}, {"out.TMP", GoodTmp}}},
        CheckCase{"sort_20k", FileOperation::kSort20kPbb, false, {{"out.PBB", GoodPbb}, {"out.TMP", GoodTmp}}},
        CheckCase{"sortmerge_pbb", FileOperation::kSortMergePbb, false, {{"out.PBB", GoodPbb}, {"out.DUP", Nothing}}},
        CheckCase{"cut_pbb", FileOperation::kCutPbb20k, false, {{"chunk1.PBB", GoodPbb}, {"chunk1.TMP", GoodTmp}}},
        CheckCase{"check_sorted_pbb", FileOperation::kCheckSortedPbbDup, false,
                  {{"out.PBB", GoodPbb}, {"out.TMP", GoodTmp}, {"out.DUP", Nothing}}, 1,
                  "Number of no sort record is 0 ."},
        CheckCase{"add_pbb", FileOperation::kAddPbb, false, {{"out.PBB", GoodPbb}}, 1,
                  "Number of Hands with double Dummy data is     4  "},
        CheckCase{"add_any_pbb", FileOperation::kAddAny, false, {{"out.any", GoodPbb}}},
        CheckCase{"add_pdd", FileOperation::kAddPdd, true, {{"out.PDD", GoodPdd}}},
        CheckCase{"add_any_pdd", FileOperation::kAddAny, true, {{"out.any", GoodPdd}}},
        CheckCase{"pdd_to_pbb", FileOperation::kConvertPddToPbb, true, {{"out.PBB", GoodPbb}}},
        CheckCase{"pbb_to_zrd", FileOperation::kConvertPbbToZrd, false, {{"out.ZRD", GoodZrd}}},
        // The file as both inputs: each is checked, and every good deal is a duplicate.
        CheckCase{"merge_sorted_pbb", FileOperation::kAddSortedPbb, false, {{"out.PBB", GoodPbb}, {"out.DUP", GoodPbb}},
                  2, "Number of duplicate record is 4 ."}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tosk
