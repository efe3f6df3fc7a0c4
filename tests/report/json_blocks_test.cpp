/*
 * Tests the JSON statistics blocks built from a StatsAccumulator. SeatStatisticsJson and
 * PartnershipStatisticsJson turn each value histogram into counts cut to the printed range, along
 * with min, max, total, outside, mean and variance. Labelled blocks carry the report's labels. A
 * parameterised test runs every histogram through one body by reaching its array through a
 * function pointer. The found-counts block is checked against the lines WriteFoundCounts writes
 * for the same input.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report/accumulator.h"
#include "report/found_counts.h"
#include "report/stats_json.h"

namespace tosk {
namespace {

using nlohmann::json;

// A value-indexed histogram of the accumulator and the ranges its seat and
// partnership blocks print.
struct RangeCase {
  const char* key;
  // Returns this histogram's array inside the accumulator, so one test body can write into any
  // histogram.
  int32_t* (*slots)(StatsAccumulator&);
  // The number of values each document prints. 0 means that document has no such block, and the
  // loop skips it.
  int seatPrinted;
  int pairPrinted;
};

// Zeroes every slot, so each test sets only the few counts it checks.
StatsAccumulator Zeroed() {
  StatsAccumulator a;
  ResetAccumulator(a);
  return a;
}

class JsonRanges : public ::testing::TestWithParam<RangeCase> {};

// The last printed value is counted and its successor is not: a range one too
// long or too short either way shows.
TEST_P(JsonRanges, CountsStopAtThePrintedRange) {
  const RangeCase& c = GetParam();
  // Each case runs once against the seat document and once against the partnership document.
  for (bool pair : {false, true}) {
    const int printed = pair ? c.pairPrinted : c.seatPrinted;
    if (printed == 0) continue;
    StatsAccumulator a = Zeroed();
    c.slots(a)[0] = 2;
    c.slots(a)[printed - 1] = 3;
    c.slots(a)[printed] = 5;  // beyond the printed range (or the overflow slot)
    const json j = pair ? PartnershipStatisticsJson(a) : SeatStatisticsJson(a);
    const json& h = j.at(c.key);
    SCOPED_TRACE(std::string(c.key) + (pair ? " partnership" : " seat"));
    ASSERT_EQ(h.at("counts").size(), size_t(printed));
    EXPECT_EQ(h.at("min"), 0);
    EXPECT_EQ(h.at("max"), printed - 1);
    EXPECT_EQ(h.at("counts")[0], 2);
    EXPECT_EQ(h.at("counts")[printed - 1], 3);
    // Total counts only the printed slots (2 + 3 = 5). The 5 in the slot just past the range goes
    // to outside instead.
    EXPECT_EQ(h.at("total"), 5);
    EXPECT_EQ(h.at("outside"), 5);
    // Mean is (0*2 + (printed-1)*3) / 5, and the variance divides by the total, not the total
    // minus one. For example, printed 11 gives mean 6.0 and variance (2*36 + 3*16) / 5 = 24.
    const double mean = 3.0 * (printed - 1) / 5.0;
    EXPECT_DOUBLE_EQ(h.at("mean").get<double>(), mean);
    EXPECT_DOUBLE_EQ(h.at("variance").get<double>(),
                     (2 * mean * mean + 3 * (printed - 1 - mean) * (printed - 1 - mean)) / 5.0);
  }
}

// Each instance is named after its key, so a failure shows which histogram broke. The last two
// cases print only in the partnership document.
INSTANTIATE_TEST_SUITE_P(
    Histograms, JsonRanges,
    ::testing::Values(
        RangeCase{"hcp", [](StatsAccumulator& a) { return a.hcp; }, kSeatHcpPrinted, kPairHcpPrinted},
        RangeCase{"long_suit_points", [](StatsAccumulator& a) { return a.longSuitPoints; }, kSeatLongPrinted,
                  kPairLongPrinted},
        RangeCase{"short_suit_points", [](StatsAccumulator& a) { return a.shortSuitPoints; },
                  kSeatShortPrinted, kPairShortPrinted},
        RangeCase{"hcl", [](StatsAccumulator& a) { return a.hcl; }, kSeatHclPrinted, kPairHclPrinted},
        RangeCase{"total_points", [](StatsAccumulator& a) { return a.totalPoints; }, kSeatTotalPrinted,
                  kPairTotalPrinted},
        RangeCase{"special_points", [](StatsAccumulator& a) { return a.special[kSpecialPoints]; },
                  kSeatSpecialPrinted, kPairSpecialPrinted},
        RangeCase{"spls", [](StatsAccumulator& a) { return a.special[kSpls]; }, kSeatSpecialPrinted,
                  kPairSpecialPrinted},
        RangeCase{"losing_tricks", [](StatsAccumulator& a) { return a.losingTricks; }, kSeatLosersPrinted,
                  kPairLosersPrinted},
        RangeCase{"controls", [](StatsAccumulator& a) { return a.controls; }, kControlsPrinted,
                  kControlsPrinted},
        RangeCase{"special_long_suit_points", [](StatsAccumulator& a) { return a.longSuitAdj; }, 0,
                  kPairAdjPrinted},
        RangeCase{"losing_tricks_fit", [](StatsAccumulator& a) { return a.losingTricksFit; }, 0,
                  kPairLosersPrinted}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.key); });

// With a total of 0, mean and variance are null rather than the result of a division by zero. The
// counts array still has its full printed length.
TEST(JsonBlocks, EmptyHistogramHasNoMeanOrVariance) {
  const json j = SeatStatisticsJson(Zeroed());
  EXPECT_EQ(j["hcp"]["total"], 0);
  EXPECT_TRUE(j["hcp"]["mean"].is_null());
  EXPECT_TRUE(j["hcp"]["variance"].is_null());
  EXPECT_EQ(j["suit_length"]["clubs"]["counts"].size(), size_t(kSuitLengthPrinted));
}

TEST(JsonBlocks, LabelledBlocksKeepTheReportsLabelsAndSetOverflowAside) {
  StatsAccumulator a = Zeroed();
  const int32_t lengths[4] = {1, 3, 4, 5};  // 5431
  // The label at this bucket is the four lengths printed largest first, so 1, 3, 4, 5 reads 5431.
  const int bucket = PatternBucket(lengths);
  a.pattern[bucket] = 7;
  // The slot one past the last bucket is overflow. It feeds outside and is left out of total.
  a.pattern[kPatternBuckets] = 1;
  const json seat = SeatStatisticsJson(a);
  EXPECT_EQ(seat["patterns"]["labels"][bucket], 5431);
  EXPECT_EQ(seat["patterns"]["counts"][bucket], 7);
  EXPECT_EQ(seat["patterns"]["total"], 7);
  EXPECT_EQ(seat["patterns"]["outside"], 1);

  // Longest suit 8 and opponents' longest 7 print as 87; 9 against 10 as 910.
  a.totalTricks[(8 - 7) * 7 + (6 - 6)] = 4;
  // The indexes (8 - 7) * 7 + 0 = 7 and (9 - 7) * 7 + 3 = 17 hold buckets labelled 87 and 910.
  a.totalTricks[(9 - 7) * 7 + (6 - 3)] = 2;
  a.fitStrain[4] = 3;
  const json pair = PartnershipStatisticsJson(a);
  const json& tricks = pair["total_tricks"];
  ASSERT_EQ(tricks["labels"].size(), size_t(kTotalTrickBuckets));
  EXPECT_EQ(tricks["labels"][7], 87);
  EXPECT_EQ(tricks["counts"][7], 4);
  EXPECT_EQ(tricks["labels"][17], 910);
  EXPECT_EQ(tricks["counts"][17], 2);
  EXPECT_EQ(pair["fit_strain"]["labels"][4], "notrump");
  EXPECT_EQ(pair["fit_strain"]["counts"][4], 3);
  // Patterns appear only in the seat document, and total tricks and fit strain only in the
  // partnership document.
  EXPECT_FALSE(pair.contains("patterns"));
  EXPECT_FALSE(seat.contains("total_tricks"));
}

// The hands found at each step say what the report's found lines say.
TEST(JsonBlocks, FoundCountsMatchTheReportLines) {
  // The positional fields are iterations 1000, first-hand tries 5321, failures per step, and found
  // 900, as the assertions below on d show.
  const FoundCountsInput counts{1000, 5321, {40, 30, 20, 10}, 900};
  json d;
  AddFoundCountsJson(d, counts);
  ReportBuffer report;
  WriteFoundCounts(report, counts);
  const char* const kFormats[4] = {"number of 1st hand found is %d", "number of 2nd hand found is %d",
                                   "number of 3rd hand found is %d", "number of 4th hand found is %d"};
  int seen = 0;
  // Builds each step's expected prefix from the JSON's hands_found and counts the report lines
  // that start with it. The prefix must be followed by a space, so a figure that is only the start
  // of a longer printed number does not match.
  for (int i = 0; i < report.count(); ++i)
    for (int k = 0; k < 4; ++k) {
      char prefix[64];
      std::snprintf(prefix, sizeof prefix, kFormats[k], d["hands_found"][k].get<int>());
      if (report.line(i).rfind(prefix, 0) == 0 && report.line(i).size() > std::string(prefix).size() &&
          report.line(i)[std::string(prefix).size()] == ' ')
        ++seen;
    }
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(d["found"], 900);
  EXPECT_EQ(d["iterations"], 1000);
  EXPECT_EQ(d["first_hand_tries"], 5321);
  EXPECT_EQ(d["failed"], json({40, 30, 20, 10}));
}

}  // namespace
}  // namespace tosk
