// One table per settings section: each field's key, type, range and one-line
// comment, and where it lives in the settings records. The settings file reader
// and writer, the `tosk settings show` comments, the document file's name lists
// and the desktop pages' ranges and tooltips all come from here, so a field
// added once appears everywhere.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "settings/settings_set.h"

namespace tosk {

enum class FieldType : uint8_t {
  kInt,        // one integer in min..max
  kFlag,       // true or false, kept as 1 or 0
  kName,       // a base file name (a string)
  kRange,      // [minimum, maximum]: minimum in min..max, maximum in maxLow..max
  kNames,      // `count` base file names
  kFlags,      // `count` flags
  kLevels,     // { partial, game, small_slam, grand_slam } flags
  kRangeList,  // `count` [minimum, maximum] pairs, each end in min..max
  kBoxes,      // up to `count` condition numbers in min..max; missing boxes are 0
  kMode,       // "accept", "reject" or "ranges" (min..max as numbers)
  kCards,      // card names such as "SA"; empty: the page is not in use
  kRows,       // up to `count` tables of the row section's fields
  kTable,      // a table of the second-page section's fields
};

// The ranges the settings pages accept for a main-page row (the second page
// checks none itself: its ranges are the values a hand or a partnership can
// reach), and how many rows each of include and exclude has.
constexpr int32_t kRowHcpMax = 37;
constexpr int32_t kRowSpecialMax = 9999;
constexpr int32_t kConditionMax = 9999;
constexpr int32_t kRowsPerKind = 4;

// Sections of the settings file. A seat's fields serve [north] .. [west] and
// [ns] (not specific_cards); the row fields serve [[seat.include]] and
// [[seat.exclude]]; the second-page fields serve [seat.second].
enum class SettingsSection : uint8_t { kRun, kDd, kFiles, kSeat, kRow, kSecond };

// What every front end needs to show and check one field.
struct FieldInfo {
  SettingsSection section;
  const char* key;  // the settings-file key inside its section
  FieldType type;
  int32_t min, max;
  int32_t maxLow;   // kRange: the lowest maximum (-1 switches a main-page row off)
  int count;        // kNames, kFlags, kRangeList: exactly; kBoxes, kRows: at most
  const char* comment;

  // Where the values live, by the section's record; i indexes the field's values
  // (kRange: 0 minimum, 1 maximum; kRangeList: 2k, 2k + 1; kFlags, kLevels,
  // kBoxes, kNames: k). Only the one for the field's section is set.
  int32_t* (*value)(SettingsSet& s, int i) = nullptr;       // run, dd
  std::string* (*text)(SettingsSet& s, int i) = nullptr;   // kName, kNames
  int32_t* (*seatValue)(SeatConditions& seat, int i) = nullptr;
  int32_t* (*rowValue)(MainPage& page, int row, int i) = nullptr;
  int32_t* (*secondValue)(SecondPage& page, int i) = nullptr;

  // "2000..500000000"; kRange with maxLow below min: "0..37, maximum -1..37".
  std::string RangeText() const;
  bool InRange(int64_t v) const { return v >= min && v <= max; }
};

// Fields of one section, in file order.
struct FieldList {
  const FieldInfo* begin() const { return first; }
  const FieldInfo* end() const { return first + count; }
  const FieldInfo* first;
  int count;
};
FieldList SectionFields(SettingsSection section);

// Reads a value through one of a field's accessors, e.g. ReadField(f.value, s, i)
// or ReadField(f.rowValue, page, row, i). The accessors hand out a pointer into a
// record they could write; reading needs only a const record.
template <typename Value, typename Record, typename... Index>
const Value& ReadField(Value* (*access)(Record&, Index...), const Record& record,
                       std::type_identity_t<Index>... index) {
  return *access(const_cast<Record&>(record), index...);
}

// The text accessor of the records that hold no strings (seat, row and second
// page), for code that takes one accessor of each kind.
inline std::string* NoText(int) { return nullptr; }

// Calls visit(f, i) for every base file name of section, in file order: once
// (i 0) for a kName field, count times for a kNames field.
template <typename Visit>
void ForEachFileName(SettingsSection section, Visit visit) {
  for (const FieldInfo& f : SectionFields(section)) {
    int count = f.type == FieldType::kNames ? f.count : f.type == FieldType::kName ? 1 : 0;
    for (int i = 0; i < count; ++i) visit(f, i);
  }
}

// "run", "dd", "files", "seat", "include" (rows), "second". A seat's section
// name ("north" .. "ns") and "exclude" are accepted as their kind too.
const FieldInfo* FindSettingsField(std::string_view section, std::string_view key);

// The value i of a field in a new document (row fields: row 1's); 0 for names,
// cards and sub-tables.
int32_t FieldDefault(const FieldInfo& f, int i = 0);

// The section names of the seats in SettingsSet::seats order, then "ns".
extern const char* const kSeatSectionNames[5];
// Spades .. clubs, as the second page's suit ranges name them.
extern const char* const kSuitKeyNames[4];
// The keys of a kLevels field, and the kMode words in SecondPageMode order.
extern const char* const kLevelKeyNames[4];
extern const char* const kModeKeyNames[3];

}  // namespace tosk
