/*
 * Checks the run settings in two ways: the defaults of a new RunSettings, and the table of seven
 * integer fields that gives each its key, range, member pointer and page label. Every entry is
 * tested at its limits and one step beyond, and each default must lie inside its range. Looking up
 * a key must return the table's own entry, while the text field output_base_name and unknown keys
 * return null.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/run_settings.h"

namespace tosk {
namespace {

TEST(RunSettings, Defaults) {
  const RunSettings s;
  EXPECT_EQ(s.firstHandCount, 1000000);
  EXPECT_EQ(s.triesPerFirstHand, 100);
  EXPECT_EQ(s.pbnDealCount, 10);
  EXPECT_EQ(s.outputBaseName, "ravezidiv");
  EXPECT_EQ(s.evalMethod, 1);
  EXPECT_EQ(s.specialAdjPercent, 100);
  EXPECT_EQ(s.longSuitAdjPercent, 100);
  EXPECT_EQ(s.shortSuitAdjPercent, 100);
  EXPECT_EQ(s.inclusive16Mode, 0);
  EXPECT_EQ(s.reportCapacity, 2600);
  EXPECT_EQ(s.linesPerPage, 93);
}

TEST(RunSettings, OneTableOfRanges) {
  struct Expected {
    const char* key;
    int min, max;
    int32_t RunSettings::*member;
  } expected[] = {
      {"first_hand_count", 2000, 500000000, &RunSettings::firstHandCount},
      {"tries_per_first_hand", 1, 100000, &RunSettings::triesPerFirstHand},
      {"pbn_deal_count", 4, 40000, &RunSettings::pbnDealCount},
      {"eval_method", 1, 10, &RunSettings::evalMethod},
      {"special_adj_percent", 10, 500, &RunSettings::specialAdjPercent},
      {"long_suit_adj_percent", 10, 500, &RunSettings::longSuitAdjPercent},
      {"short_suit_adj_percent", 10, 500, &RunSettings::shortSuitAdjPercent},
  };
  int count = 0;
  // The count comes back through the pointer, and the table's order must match the expected list
  // entry by entry.
  const IntField* fields = RunSettingsIntFields(&count);
  ASSERT_EQ(count, 7);
  const RunSettings defaults;
  for (int i = 0; i < count; ++i) {
    const IntField& f = fields[i];
    EXPECT_STREQ(f.key, expected[i].key);
    EXPECT_EQ(f.min, expected[i].min) << f.key;
    EXPECT_EQ(f.max, expected[i].max) << f.key;
    EXPECT_EQ(f.member, expected[i].member) << f.key;
    EXPECT_TRUE(InRange(f, f.min));
    EXPECT_TRUE(InRange(f, f.max));
    // Widened to int64_t so that min - 1 and max + 1 can't overflow an int32.
    EXPECT_FALSE(InRange(f, int64_t(f.min) - 1));
    EXPECT_FALSE(InRange(f, int64_t(f.max) + 1));
    EXPECT_TRUE(InRange(f, defaults.*f.member)) << f.key;
    // Compares pointers, so the lookup must return the very entry in the table, not a copy.
    EXPECT_EQ(FindRunSettingsField(f.key), &f);
  }
  EXPECT_STREQ(FindRunSettingsField("eval_method")->label, "Enter hand evaluation method");
  EXPECT_STREQ(FindRunSettingsField("long_suit_adj_percent")->label, "Enter % facter for SL adj");
  EXPECT_STREQ(FindRunSettingsField("tries_per_first_hand")->label,
               "Enter number of trys to generate each first hand");
  EXPECT_EQ(FindRunSettingsField("output_base_name"), nullptr);
  EXPECT_EQ(FindRunSettingsField("nonsense"), nullptr);
}

}  // namespace
}  // namespace tosk
