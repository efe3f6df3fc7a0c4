// The settings schema drives the settings file both ways: what show writes reads
// back to the same text, and a field's schema range is the one the reader checks.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_schema.h"
#include "settings/settings_toml.h"

namespace tosk {
namespace {

// The fields set here lie outside the run and seat tests elsewhere. Seat 0 must read back as 0,
// which shows that the auto short-suits key set for seat 2 did not spread to the other seats.
TEST(SettingsSchema, ShowReadShowGivesTheSameText) {
  SettingsSet s;
  s.run.jsonOutput = "stats";
  s.seats[2].main.shortSuitsAuto = 1;
  s.northSouth.main.shortSuitsAuto = 1;
  std::string text = SettingsToToml(s);
  SettingsSet back;
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml(text, back)).ok()) << status.ToString();
  EXPECT_EQ(back.run.jsonOutput, "stats");
  EXPECT_EQ(back.seats[2].main.shortSuitsAuto, 1);
  EXPECT_EQ(back.seats[0].main.shortSuitsAuto, 0);
  EXPECT_EQ(back.northSouth.main.shortSuitsAuto, 1);
  EXPECT_EQ(SettingsToToml(back), text);
}

// Every integer field of every section: its schema maximum is read, one more is
// refused with the schema's range in the message.
TEST(SettingsSchema, ReaderTakesEachRangeFromTheSchema) {
  // Places a field in its section: the header that opens the section and the prefix that messages
  // put before the key.
  struct Place {
    SettingsSection section;
    std::string header;  // what puts the key in its section
    std::string prefix;  // the key's name in messages
  };
  // A row key sits under the first west exclude row, so its messages carry the one-based index
  // [1].
  const Place places[] = {{SettingsSection::kRun, "[run]\n", "run."},
                          {SettingsSection::kDd, "[dd]\n", "dd."},
                          {SettingsSection::kRow, "[[west.exclude]]\n", "west.exclude[1]."},
                          {SettingsSection::kSecond, "[ns.second]\n", "ns.second."}};
  int checked = 0;
  for (const Place& place : places) {
    for (const FieldInfo& f : SectionFields(place.section)) {
      // The maximum plus one is computed in int64_t, so a maximum of INT32_MAX can't overflow.
      std::string top = std::to_string(f.max), over = std::to_string(int64_t(f.max) + 1);
      std::string good, bad, message;
      std::string key = place.prefix + f.key;
      switch (f.type) {
        case FieldType::kInt:
          good = top, bad = over, message = key + ": " + over + " is outside " + f.RangeText();
          break;
        case FieldType::kRange:
          // For a range, only the maximum is pushed past the top. The message gives the maximum's
          // own bounds, maxLow..max, which can differ from the minimum's.
          good = "[0, " + top + "]", bad = "[0, " + over + "]";
          message = key + ": maximum " + over + " is outside " + std::to_string(f.maxLow) + ".." + top;
          break;
        case FieldType::kBoxes:
          // The good list holds one box at the maximum. The bad list puts the value in box 2, so
          // the message must count boxes from 1.
          good = "[" + top + "]", bad = "[1, " + over + "]";
          message = key + ": box 2: " + over + " is outside " + f.RangeText();
          break;
        // Names, flags, modes and other kinds have no numeric maximum to test here.
        default:
          continue;
      }
      SettingsSet s;
      Status status;
      EXPECT_TRUE((status = ParseSettingsToml(place.header + f.key + " = " + good, s)).ok()) << status.ToString();
      EXPECT_FALSE((status = ParseSettingsToml(place.header + f.key + " = " + bad, s)).ok()) << key;
      EXPECT_EQ(status.ToString(), message);
      ++checked;
    }
  }
  // A floor on the fields checked, so that a schema whose sections came back empty can't pass by
  // checking nothing.
  EXPECT_GE(checked, 12);
}

TEST(SettingsSchema, LookupGivesRangeAndCommentForThePages) {
  const FieldInfo* f = FindSettingsField("north", "include");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(std::string(f->comment).find("at least one condition box"), std::string::npos);
  f = FindSettingsField("exclude", "hcp");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->min, 0);
  // A maximum may go down to -1, the value that switches a row off on purpose.
  EXPECT_EQ(f->maxLow, -1);
  EXPECT_EQ(f->max, 37);
  EXPECT_EQ(FindSettingsField("run", "json_output")->type, FieldType::kName);
  EXPECT_EQ(FindSettingsField("run", "nonsense"), nullptr);
  EXPECT_EQ(FindSettingsField("nowhere", "hcp"), nullptr);
  for (SettingsSection section : {SettingsSection::kRun, SettingsSection::kDd, SettingsSection::kFiles,
                                  SettingsSection::kSeat, SettingsSection::kRow, SettingsSection::kSecond})
    for (const FieldInfo& field : SectionFields(section)) {
      EXPECT_GT(std::string(field.comment).size(), 5u) << field.key;
      // A new document's values are ones the pages accept.
      if (field.type == FieldType::kInt || field.type == FieldType::kFlag || field.type == FieldType::kMode) {
        EXPECT_TRUE(field.InRange(FieldDefault(field))) << field.key;
      }
      if (field.type == FieldType::kRange) {
        // Index 0 is the range's minimum, checked against the field's own range; index 1 is the
        // maximum, which may go down to maxLow.
        EXPECT_TRUE(field.InRange(FieldDefault(field, 0))) << field.key;
        EXPECT_GE(FieldDefault(field, 1), field.maxLow) << field.key;
        EXPECT_LE(FieldDefault(field, 1), field.max) << field.key;
      }
    }
  EXPECT_EQ(FieldDefault(*FindSettingsField("run", "first_hand_count")), 1000000);
  // An include row's default hcp maximum is 37, the top of the hcp range.
  EXPECT_EQ(FieldDefault(*FindSettingsField("include", "hcp"), 1), 37);
}

}  // namespace
}  // namespace tosk
