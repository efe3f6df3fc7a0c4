/*
 * Holds the schema of every settings key as static tables, one per section. Each FieldInfo gives a
 * key's section, type, range, entry count and description, and a lambda that returns the address
 * of the value in a SettingsSet, a SeatConditions, a main page row or a second page. Readers,
 * writers and checks therefore reach every value through the same table. SectionFields hands out a
 * table, FindSettingsField finds a key in the named section, FieldDefault reads a key from a
 * freshly built SettingsSet, and RangeText formats a range for display.
 */
#include "settings/settings_schema.h"

namespace tosk {

// Section names of the seats followed by the North-South partnership; CheckSettings indexes this
// array with a seat number one past the last seat to reach the partnership.
const char* const kSeatSectionNames[5] = {"north", "south", "east", "west", "ns"};
const char* const kSuitKeyNames[4] = {"spades", "hearts", "diamonds", "clubs"};
const char* const kLevelKeyNames[4] = {"partial", "game", "small_slam", "grand_slam"};
const char* const kModeKeyNames[3] = {"accept", "reject", "ranges"};

namespace {

using T = FieldType;
using S = SettingsSection;

// These ranges are what the front ends enforce, and the statistics page's table copies them. For
// example, first_hand_count accepts 2000 to 500000000, so its default of 1000000 is valid.
const FieldInfo kRun[] = {
    {S::kRun, "first_hand_count", T::kInt, 2000, 500000000, 0, 0,
     "deals the statistics run makes (North is dealt first)",
     [](SettingsSet& s, int) { return &s.run.firstHandCount; }},
    {S::kRun, "tries_per_first_hand", T::kInt, 1, 100000, 0, 0,
     "tries to deal a North hand that meets North's conditions",
     [](SettingsSet& s, int) { return &s.run.triesPerFirstHand; }},
    {S::kRun, "pbn_deal_count", T::kInt, 4, 40000, 0, 0, "first deals written to the .PBN file",
     [](SettingsSet& s, int) { return &s.run.pbnDealCount; }},
    {S::kRun, "output_base_name", T::kName, 0, 0, 0, 0,
     "base name of the report (.txt) and deal (.PBN) files", nullptr,
     [](SettingsSet& s, int) { return &s.run.outputBaseName; }},
    {S::kRun, "eval_method", T::kInt, 1, 10, 0, 0, "hand evaluation method",
     [](SettingsSet& s, int) { return &s.run.evalMethod; }},
    {S::kRun, "special_adj_percent", T::kInt, 10, 500, 0, 0, "% factor of the special point adjustment",
     [](SettingsSet& s, int) { return &s.run.specialAdjPercent; }},
    {S::kRun, "long_suit_adj_percent", T::kInt, 10, 500, 0, 0, "% factor of the long-suit adjustment",
     [](SettingsSet& s, int) { return &s.run.longSuitAdjPercent; }},
    {S::kRun, "short_suit_adj_percent", T::kInt, 10, 500, 0, 0, "% factor of the short-suit adjustment",
     [](SettingsSet& s, int) { return &s.run.shortSuitAdjPercent; }},
    {S::kRun, "inclusive16_mode", T::kFlag, 0, 1, 0, 0,
     "include rows 1+2 and 3+4 each test 16 boxes in the ranges of rows 1 and 3",
     [](SettingsSet& s, int) { return &s.run.inclusive16Mode; }},
    {S::kRun, "json_output", T::kName, 0, 0, 0, 0, "JSON file of every statistics block; empty: none",
     nullptr, [](SettingsSet& s, int) { return &s.run.jsonOutput; }},
};

// Maps a level index from 0 to 3, in kLevelKeyNames' order (partial, game, small slam, grand
// slam), to the North-South or East-West allow flag. The arrays are built on each call because
// they point into d.
int32_t* Level(DdSettings& d, bool ns, int i) {
  int32_t* ns4[] = {&d.allowPartialNS, &d.allowGameNS, &d.allowSmallSlamNS, &d.allowGrandSlamNS};
  int32_t* ew4[] = {&d.allowPartialEW, &d.allowGameEW, &d.allowSmallSlamEW, &d.allowGrandSlamEW};
  return ns ? ns4[i] : ew4[i];
}

// List fields have a count of 4 and receive the entry index as i. Range fields receive 0 for the
// minimum and 1 for the maximum, so ns_tricks with i 1 reaches maxTricksNS; both trick ranges lie
// in 0..13.
const FieldInfo kDd[] = {
    {S::kDd, "input_files", T::kNames, 0, 0, 0, 4, "base names of the four .PDD/.PBB input files", nullptr,
     [](SettingsSet& s, int i) { return &s.dd.inputFile[size_t(i)]; }},
    {S::kDd, "input_selected", T::kFlags, 0, 1, 0, 4, "which of the four input files a run reads",
     [](SettingsSet& s, int i) { return &s.dd.inputSelected[size_t(i)]; }},
    {S::kDd, "rotate_four", T::kFlag, 0, 1, 0, 0, "four orientations of every deal",
     [](SettingsSet& s, int) { return &s.dd.rotateFour; }},
    {S::kDd, "rotate_two", T::kFlag, 0, 1, 0, 0, "two orientations of every deal",
     [](SettingsSet& s, int) { return &s.dd.rotateTwo; }},
    {S::kDd, "no_game", T::kFlag, 0, 1, 0, 0, "score games as partials (contracts underbid)",
     [](SettingsSet& s, int) { return &s.dd.noGame; }},
    {S::kDd, "no_small_slam", T::kFlag, 0, 1, 0, 0, "no slam bonus at levels 6 and 7",
     [](SettingsSet& s, int) { return &s.dd.noSmallSlam; }},
    {S::kDd, "no_grand_slam", T::kFlag, 0, 1, 0, 0, "score grand slams with the small-slam bonus",
     [](SettingsSet& s, int) { return &s.dd.noGrandSlam; }},
    {S::kDd, "ns_tricks", T::kRange, 0, 13, 0, 0, "North-South tricks a deal must show",
     [](SettingsSet& s, int i) { return i ? &s.dd.maxTricksNS : &s.dd.minTricksNS; }},
    {S::kDd, "ew_tricks", T::kRange, 0, 13, 0, 0, "East-West tricks a deal must show",
     [](SettingsSet& s, int i) { return i ? &s.dd.maxTricksEW : &s.dd.minTricksEW; }},
    {S::kDd, "ns_levels", T::kLevels, 0, 1, 0, 4, "North-South contract levels a deal may reach",
     [](SettingsSet& s, int i) { return Level(s.dd, true, i); }},
    {S::kDd, "ew_levels", T::kLevels, 0, 1, 0, 4, "East-West contract levels a deal may reach",
     [](SettingsSet& s, int i) { return Level(s.dd, false, i); }},
};

// In the document file's order.
const FieldInfo kFiles[] = {
    {S::kFiles, "pbn_input", T::kName, 0, 0, 0, 0, "PBN file the pbn conversions read", nullptr,
     [](SettingsSet& s, int) { return &s.files.pbnInput; }},
    {S::kFiles, "convert_output", T::kName, 0, 0, 0, 0, "what the pbn conversions write", nullptr,
     [](SettingsSet& s, int) { return &s.files.convertOutput; }},
    {S::kFiles, "input3", T::kName, 0, 0, 0, 0, "input of gdd-to-pdd, pdd-to-pbb, cut-pbb and the sorts",
     nullptr, [](SettingsSet& s, int) { return &s.files.input3; }},
    {S::kFiles, "output3", T::kName, 0, 0, 0, 0, "output of gdd-to-pdd, pdd-to-pbb, cut-pbb and the sorts",
     nullptr, [](SettingsSet& s, int) { return &s.files.output3; }},
    {S::kFiles, "input2", T::kName, 0, 0, 0, 0, "file the add operations append", nullptr,
     [](SettingsSet& s, int) { return &s.files.input2; }},
    {S::kFiles, "add_to", T::kName, 0, 0, 0, 0, "file the add operations append to", nullptr,
     [](SettingsSet& s, int) { return &s.files.addTo; }},
    {S::kFiles, "input1", T::kName, 0, 0, 0, 0, "first input of merge-sorted-pbb, input of check-sorted-pbb",
     nullptr, [](SettingsSet& s, int) { return &s.files.input1; }},
    {S::kFiles, "output1", T::kName, 0, 0, 0, 0, "output of check-sorted-pbb", nullptr,
     [](SettingsSet& s, int) { return &s.files.output1; }},
};

// include, exclude and second are sub-tables whose keys live in kRow and kSecond. These entries
// and specific_cards carry no accessor, so FieldDefault gives 0 for them.
const FieldInfo kSeat[] = {
    {S::kSeat, "short_suits_531", T::kFlag, 0, 1, 0, 0, "short-suit points 5,3,1 instead of 3,2,1", nullptr,
     nullptr, [](SeatConditions& c, int) { return &c.main.shortSuits531; }},
    {S::kSeat, "short_suits_auto", T::kFlag, 0, 1, 0, 0,
     "the page's \"auto for short suits\" box; no evaluation reads it", nullptr, nullptr,
     [](SeatConditions& c, int) { return &c.main.shortSuitsAuto; }},
    {S::kSeat, "specific_cards", T::kCards, 0, 0, 0, 13,
     "cards dealt to the seat first, e.g. [\"SA\", \"HT\"]; empty: none (not for ns)"},
    {S::kSeat, "include", T::kRows, 0, 0, 0, kRowsPerKind,
     "rows 1..4: a row whose ranges hold the hand and whose boxes all hold accepts it; "
     "a row counts only with at least one condition box"},
    {S::kSeat, "exclude", T::kRows, 0, 0, 0, kRowsPerKind,
     "rows 5..8, tested first: a row whose ranges hold the hand and whose boxes all hold rejects it"},
    {S::kSeat, "second", T::kTable, 0, 0, 0, 0, "the second page: what happens to the hands no row decides"},
};

// Row accessors receive the row index and an entry index. The -1 after the range bounds lets a
// row's maximum go down to -1, which switches the row off; boxes run from 0 to kConditionMax, and
// 0 means no condition.
const FieldInfo kRow[] = {
    {S::kRow, "hcp", T::kRange, 0, kRowHcpMax, -1, 0, "HCP range of the row (maximum -1 switches it off)",
     nullptr, nullptr, nullptr,
     [](MainPage& p, int row, int i) { return i ? &p.hcpMax[row] : &p.hcpMin[row]; }},
    {S::kRow, "special", T::kRange, 0, kRowSpecialMax, -1, 0, "special-point range, in tenths", nullptr,
     nullptr, nullptr, [](MainPage& p, int row, int i) { return i ? &p.specialMax[row] : &p.specialMin[row]; }},
    {S::kRow, "conditions", T::kBoxes, 0, kConditionMax, 0, kBoxesPerRow,
     "condition numbers (tosk conditions lists them); 0 or missing: no condition", nullptr, nullptr,
     nullptr, [](MainPage& p, int row, int i) { return &p.Boxes(row)[i]; }},
};

// The range lists pack pairs into i, even for a minimum and odd for a maximum, with the pair at i
// / 2. For example, suit_hcp with i 5 reaches suitHcpMax[2], diamonds in kSuitKeyNames' order;
// suits_of_length has ten pairs, for lengths 0 to 9.
const FieldInfo kSecond[] = {
    {S::kSecond, "mode", T::kMode, kAcceptRest, kUseRanges, 0, 0,
     "hands no row decides: \"accept\" takes them all, \"reject\" none, \"ranges\" those within every "
     "range below",
     nullptr, nullptr, nullptr, nullptr, [](SecondPage& p, int) { return &p.mode; }},
    {S::kSecond, "hcp", T::kRange, 0, 40, 0, 0, "HCP of the hand (of both hands for ns)", nullptr, nullptr,
     nullptr, nullptr, [](SecondPage& p, int i) { return i ? &p.hcpMax : &p.hcpMin; }},
    {S::kSecond, "suit_hcp", T::kRangeList, 0, 10, 0, kSuits, "HCP in spades, hearts, diamonds, clubs",
     nullptr, nullptr, nullptr, nullptr,
     [](SecondPage& p, int i) { return i % 2 ? &p.suitHcpMax[i / 2] : &p.suitHcpMin[i / 2]; }},
    {S::kSecond, "suit_length", T::kRangeList, 0, 13, 0, kSuits, "length of spades, hearts, diamonds, clubs",
     nullptr, nullptr, nullptr, nullptr,
     [](SecondPage& p, int i) { return i % 2 ? &p.suitLengthMax[i / 2] : &p.suitLengthMin[i / 2]; }},
    {S::kSecond, "suits_of_length", T::kRangeList, 0, 4, 0, 10, "number of suits of length 0, 1, .. 9",
     nullptr, nullptr, nullptr, nullptr,
     [](SecondPage& p, int i) { return i % 2 ? &p.suitsOfLengthMax[i / 2] : &p.suitsOfLengthMin[i / 2]; }},
};

// Deduces the entry count from the array type, so no table's size is written out by hand.
template <size_t N>
FieldList List(const FieldInfo (&fields)[N]) {
  return FieldList{fields, int(N)};
}

}  // namespace

std::string FieldInfo::RangeText() const {
  std::string text = std::to_string(min) + ".." + std::to_string(max);
  // Only plain ranges mention a lower maximum. A row's hcp, with min 0 and maxLow -1, reads "0..M,
  // maximum -1..M" with M as kRowHcpMax, while the second page's hcp, whose maxLow equals its min,
  // reads just "0..40".
  if (type == FieldType::kRange && maxLow != min)
    text += ", maximum " + std::to_string(maxLow) + ".." + std::to_string(max);
  return text;
}

FieldList SectionFields(SettingsSection section) {
  switch (section) {
    case S::kRun: return List(kRun);
    case S::kDd: return List(kDd);
    case S::kFiles: return List(kFiles);
    case S::kSeat: return List(kSeat);
    case S::kRow: return List(kRow);
    case S::kSecond: return List(kSecond);
  }
  // Reached only for a value outside the enumeration, and gives an empty list.
  return FieldList{nullptr, 0};
}

// The fresh set is built once from the member initialisers. Seat, row and second-page keys report
// the first seat's values, from its row 0, and a key with no accessor gives 0.
int32_t FieldDefault(const FieldInfo& f, int i) {
  static const SettingsSet fresh;
  return f.value ? ReadField(f.value, fresh, i)
         : f.seatValue ? ReadField(f.seatValue, fresh.seats[0], i)
         : f.rowValue ? ReadField(f.rowValue, fresh.seats[0].main, 0, i)
         : f.secondValue ? ReadField(f.secondValue, fresh.seats[0].second, i)
         : 0;
}

// Any seat name or the generic "seat" selects the seat keys, and "include" and "exclude" share the
// row keys; an unknown section or key gives nullptr. Lookup is a linear scan of at most eleven
// entries.
const FieldInfo* FindSettingsField(std::string_view section, std::string_view key) {
  S kind;
  if (section == "run") kind = S::kRun;
  else if (section == "dd") kind = S::kDd;
  else if (section == "files") kind = S::kFiles;
  else if (section == "include" || section == "exclude") kind = S::kRow;
  else if (section == "second") kind = S::kSecond;
  else {
    bool seat = section == "seat";
    for (const char* name : kSeatSectionNames) seat = seat || section == name;
    if (!seat) return nullptr;
    kind = S::kSeat;
  }
  for (const FieldInfo& f : SectionFields(kind))
    if (key == f.key) return &f;
  return nullptr;
}

}  // namespace tosk
