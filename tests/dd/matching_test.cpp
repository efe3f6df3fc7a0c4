// Turning, matching and the pair filters of one record, on the constructed deal
// of the "known" fixture: North all spades, East all hearts, South D AKQJT98
// C AKQJT9, West D 765432 C 8765432; North-South make 13 tricks in notrump,
// East-West 13 in hearts.
#include <gtest/gtest.h>

#include <memory>

#include "dd/dd_examiner.h"
#include "dd_test_util.h"

namespace tosk {
namespace {

DdDealRecord KnownRecord(int board) {
  const std::string bytes = ddtest::Fixture("dd/known.PBB");
  DdDealRecord r;
  EXPECT_EQ(DecodeDealRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + 42 * (board - 1), false, r),
            RecordStatus::kOk);
  return r;
}

struct Examined {
  std::unique_ptr<DdTotals> totals = std::make_unique<DdTotals>();
  DealCards capture[4];
  int captured = 0;
};

Examined Examine(const SettingsSet& settings, DdVariant variant, const DdDealRecord& record, int first = 0,
                 int end = 4) {
  const DdJudge judge = MakeDdJudge(settings, GetDdVariantInfo(variant));
  auto examiner = std::make_unique<DdExaminer>(judge);
  Examined e;
  ResetDdTotals(*e.totals);
  examiner->Examine(record, first, end, *e.totals, e.capture, e.captured, 4);
  return e;
}

TEST(Rotation, HandsTurnClockwiseAndTricksFollow) {
  const DdDealRecord record = KnownRecord(1);
  const SettingsSet settings;
  const Examined e = Examine(settings, DdVariant::kBridge5, record);
  ASSERT_EQ(e.captured, 4);
  // Turned once: the new North is the old West, the new East the old North.
  EXPECT_EQ(0, std::memcmp(e.capture[1].mask[kNorth], record.hands.mask[3], 8));
  EXPECT_EQ(0, std::memcmp(e.capture[1].mask[kEast], record.hands.mask[0], 8));
  EXPECT_EQ(0, std::memcmp(e.capture[1].mask[kSouth], record.hands.mask[1], 8));
  EXPECT_EQ(0, std::memcmp(e.capture[1].mask[kWest], record.hands.mask[2], 8));
  EXPECT_EQ(0, std::memcmp(e.capture[2].mask[kNorth], record.hands.mask[2], 8));
  EXPECT_EQ(0, std::memcmp(e.capture[3].mask[kNorth], record.hands.mask[1], 8));
  // North-South hold the notrump grand slam in orientations 0 and 2 only.
  const DdStatistics& s = e.totals->dd;
  EXPECT_EQ(s.tricks[kPairNS][kCatNoTrump][13], 2);
  EXPECT_EQ(s.tricks[kPairNS][kCatNoTrump][0], 2);
  EXPECT_EQ(s.tricks[kPairNS][CategoryOf(kDenomHearts)][13], 2);  // hearts, when East-West sit North-South
  EXPECT_EQ(s.tricks[kPairEW][kCatNoTrump][13], 2);
  // North's points in the four orientations: North 10, West 0, South 20, East 10.
  EXPECT_EQ(e.totals->hcpFirst[10], 2);
  EXPECT_EQ(e.totals->hcpFirst[0], 1);
  EXPECT_EQ(e.totals->hcpFirst[20], 1);
}

TEST(Rotation, AStartInTheMiddleOfARecord) {
  const DdDealRecord record = KnownRecord(1);
  const SettingsSet settings;
  const Examined e = Examine(settings, DdVariant::kBridge5, record, 1, 2);
  EXPECT_EQ(e.totals->examined, 1);
  EXPECT_EQ(e.totals->dd.tricks[kPairNS][CategoryOf(kDenomHearts)][13], 1);
  EXPECT_EQ(e.totals->hcpFirst[0], 1);
}

// North must hold the spade ace: only the first orientation has it there.
TEST(Matching, SpecificCardsInBothHandForms) {
  SettingsSet settings;
  settings.seats[kNorth].specific.doNotSelect = 0;
  settings.seats[kNorth].specific.flag[CardIndex(kSpades, 0)] = 1;
  for (DdVariant v : {DdVariant::kBridge3, DdVariant::kBridge5}) {
    const Examined e = Examine(settings, v, KnownRecord(1));
    EXPECT_EQ(e.totals->found, 1);
    EXPECT_EQ(e.totals->failed[0], 3);
    EXPECT_EQ(0, std::memcmp(e.capture[0].mask[kNorth], KnownRecord(1).hands.mask[0], 8));
  }
}

TEST(Matching, NorthFailingStopsEverythingAfterIt) {
  SettingsSet settings;
  settings.seats[kNorth].second.mode = kRejectRest;
  const Examined e = Examine(settings, DdVariant::kBridge5, KnownRecord(1));
  EXPECT_EQ(e.totals->failed[0], 4);
  EXPECT_EQ(e.totals->found, 0);
  int64_t second = 0;
  for (int64_t c : e.totals->hcpSecond) second += c;
  EXPECT_EQ(second, 0);
}

struct FilterCase {
  const char* name;
  void (*apply)(DdSettings&);
  int64_t found, failed2, failed4;
};

// The four orientations: North-South 13 tricks in notrump (2220 vulnerable) in
// two of them, 13 in hearts (2210) in the other two; East-West the reverse.
class PairFilters : public testing::TestWithParam<FilterCase> {};

TEST_P(PairFilters, CountsUnderTheRightSeat) {
  const FilterCase& c = GetParam();
  SettingsSet settings;
  c.apply(settings.dd);
  const Examined e = Examine(settings, DdVariant::kBridge5, KnownRecord(1));
  EXPECT_EQ(e.totals->found, c.found);
  EXPECT_EQ(e.totals->failed[1], c.failed2);
  EXPECT_EQ(e.totals->failed[3], c.failed4);
  EXPECT_EQ(e.totals->failed[0] + e.totals->failed[2], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairFilters,
    testing::Values(
        FilterCase{"WideOpen", [](DdSettings&) {}, 4, 0, 0},
        FilterCase{"TrickRangeNS", [](DdSettings& d) { d.maxTricksNS = 12; }, 0, 4, 0},
        FilterCase{"TrickRangeEWLowerBound", [](DdSettings& d) { d.minTricksEW = 13; }, 4, 0, 0},
        FilterCase{"NoGrandSlamNS", [](DdSettings& d) { d.allowGrandSlamNS = 0; }, 0, 0, 4},
        FilterCase{"NoGrandSlamEW", [](DdSettings& d) { d.allowGrandSlamEW = 0; }, 0, 0, 4},
        // With noGame a grand slam scores 270: the partial box decides.
        FilterCase{"NoGameMakesItAPartial",
                   [](DdSettings& d) {
                     d.noGame = 1;
                     d.allowGrandSlamNS = 0;
                     d.allowGrandSlamEW = 0;
                   },
                   4, 0, 0},
        FilterCase{"NoGameWithoutPartialBox",
                   [](DdSettings& d) {
                     d.noGame = 1;
                     d.allowPartialEW = 0;
                   },
                   0, 0, 4}),
    [](const testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST(ContractLevel, Boundaries) {
  struct Case {
    int32_t v;
    int box;  // 0 partial, 1 game, 2 small slam, 3 grand slam, -1 none
  };
  const Case cases[] = {{0, 0},    {140, 0},  {599, 0},  {600, 1},  {799, 1},  {800, 2},
                        {1599, 2}, {1600, -1}, {1699, -1}, {1700, 3}, {2220, 3}};
  for (const Case& c : cases)
    for (int box = 0; box < 4; ++box) {
      int allow[4] = {1, 1, 1, 1};
      allow[box] = 0;
      EXPECT_EQ(ContractLevelAllowed(c.v, AllowedContractLevels(allow[0], allow[1], allow[2], allow[3])), c.box != box)
          << c.v << " box " << box;
    }
}

// Conditions 150..154 on the combined hand read the double-dummy strain of the
// deal being matched, not the longest fit (spades here).
TEST(Matching, CombinedHandReadsTheDoubleDummyStrain) {
  struct Case {
    int condition;
    int64_t found;
  };
  for (const Case c : {Case{154, 1}, Case{150, 0}, Case{140, 1}}) {
    SettingsSet settings;
    settings.northSouth.main.includeBoxes[0][0] = c.condition;
    settings.northSouth.second.mode = kRejectRest;
    const Examined e = Examine(settings, DdVariant::kBridge5, KnownRecord(1), 0, 1);
    EXPECT_EQ(e.totals->found, c.found) << c.condition;
    EXPECT_EQ(e.totals->failed[1], 1 - c.found) << c.condition;
    if (c.found) {
      EXPECT_EQ(e.totals->northSouth.ddStrain[4], 1);   // notrump
      EXPECT_EQ(e.totals->northSouth.fitStrain[0], 1);  // spades
      EXPECT_EQ(e.totals->eastWest.ddStrain[1], 1);     // hearts
    }
  }
}

// A worker counts each hand once under the seats it held; merging gives every
// seat the hands it held in the matched orientations.
TEST(Counting, EachSeatGetsTheHandsItHeld) {
  auto merged = [](const Examined& e) {
    auto totals = std::make_unique<DdTotals>();
    ResetDdTotals(*totals);
    MergeDdTotals(*totals, *e.totals);
    return totals;
  };
  {
    // Every orientation matches: each seat holds each hand once (HCP 10, 10, 20, 0).
    const auto t = merged(Examine(SettingsSet{}, DdVariant::kBridge5, KnownRecord(1)));
    for (int seat = 0; seat < kSeats; ++seat) {
      EXPECT_EQ(t->seat[seat].hcp[0], 1) << seat;
      EXPECT_EQ(t->seat[seat].hcp[10], 2) << seat;
      EXPECT_EQ(t->seat[seat].hcp[20], 1) << seat;
    }
  }
  {
    // North needs 15+ HCP: only the deal turned twice, North holding the
    // record's South hand (no spades), East its West hand.
    SettingsSet settings;
    settings.seats[kNorth].main.includeBoxes[0][0] = 2;
    settings.seats[kNorth].main.hcpMin[0] = 15;
    settings.seats[kNorth].second.mode = kRejectRest;
    const auto t = merged(Examine(settings, DdVariant::kBridge5, KnownRecord(1)));
    EXPECT_EQ(t->seat[kNorth].hcp[20], 1);
    EXPECT_EQ(t->seat[kNorth].suitLength[kSpades][0], 1);
    EXPECT_EQ(t->seat[kEast].hcp[0], 1);
    EXPECT_EQ(t->seat[kSouth].suitLength[kSpades][13], 1);
    EXPECT_EQ(t->seat[kWest].suitLength[kHearts][13], 1);
    int64_t counted = 0;
    for (int seat = 0; seat < kSeats; ++seat)
      for (int32_t c : t->seat[seat].hcp) counted += c;
    EXPECT_EQ(counted, 4);
  }
}

TEST(Matching, EastAndWestFailures) {
  SettingsSet settings;
  settings.seats[kWest].second.mode = kRejectRest;
  Examined e = Examine(settings, DdVariant::kBridge5, KnownRecord(1));
  EXPECT_EQ(e.totals->failed[3], 4);
  settings.seats[kEast].second.mode = kRejectRest;
  e = Examine(settings, DdVariant::kBridge5, KnownRecord(1));
  EXPECT_EQ(e.totals->failed[2], 4);
  EXPECT_EQ(e.totals->failed[3], 0);
}

}  // namespace
}  // namespace tosk
