// The TOML settings file: what it sets, what it rejects (and how the message
// names the key and the range), and that the complete output reads back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "settings/settings_toml.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_files.h"

namespace tosk {
namespace {

// Compares raw bytes of the three records; the north-south entry leaves its specific record at the
// default in both sets, so comparing it still works.
bool SameRecords(const SeatConditions& a, const SeatConditions& b) {
  return std::memcmp(&a.main, &b.main, sizeof a.main) == 0 &&
         std::memcmp(&a.second, &b.second, sizeof a.second) == 0 &&
         std::memcmp(&a.specific, &b.specific, sizeof a.specific) == 0;
}

// Compares every run integer through the field table's member pointers, so a field added to the
// table is covered without a change here.
void ExpectSameSettings(const SettingsSet& a, const SettingsSet& b) {
  int count = 0;
  const IntField* fields = RunSettingsIntFields(&count);
  for (int i = 0; i < count; ++i) EXPECT_EQ(a.run.*(fields[i].member), b.run.*(fields[i].member)) << fields[i].key;
  EXPECT_EQ(a.run.outputBaseName, b.run.outputBaseName);
  EXPECT_EQ(a.run.inclusive16Mode, b.run.inclusive16Mode);
  EXPECT_EQ(a.dd.inputFile, b.dd.inputFile);
  EXPECT_EQ(a.dd.inputSelected, b.dd.inputSelected);
  // The flags and trick ranges: every int32 from rotateFour to allowGrandSlamEW.
  EXPECT_EQ(0, std::memcmp(&a.dd.rotateFour, &b.dd.rotateFour,
                           offsetof(DdSettings, allowGrandSlamEW) + sizeof(int32_t) -
                               offsetof(DdSettings, rotateFour)));
  EXPECT_EQ(a.files.pbnInput, b.files.pbnInput);
  EXPECT_EQ(a.files.convertOutput, b.files.convertOutput);
  EXPECT_EQ(a.files.input3, b.files.input3);
  EXPECT_EQ(a.files.output3, b.files.output3);
  EXPECT_EQ(a.files.input2, b.files.input2);
  EXPECT_EQ(a.files.addTo, b.files.addTo);
  EXPECT_EQ(a.files.input1, b.files.input1);
  EXPECT_EQ(a.files.output1, b.files.output1);
  // The four seats, then the north-south pair, which uses the same record type.
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(SameRecords(a.seats[s], b.seats[s])) << "seat " << s;
  EXPECT_TRUE(SameRecords(a.northSouth, b.northSouth));
}

// Parsing empty text must reset the whole set to a new document's defaults rather than keep what
// the target held.
TEST(SettingsToml, EmptyTextGivesTheDefaultsOfANewDocument) {
  SettingsSet s;
  s.run.firstHandCount = 5000;  // must be replaced, not kept
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml("", s)).ok()) << status.ToString();
  ExpectSameSettings(s, SettingsSet{});
}

TEST(SettingsToml, ReadsEverySection) {
  const char* text = R"(
[run]
first_hand_count = 2000
tries_per_first_hand = 100000
pbn_deal_count = 40000
output_base_name = "out/deals"
eval_method = 10
special_adj_percent = 10
long_suit_adj_percent = 500
short_suit_adj_percent = 250
inclusive16_mode = true

[dd]
input_files = ["a", "b", "c", "d"]
input_selected = [false, true, false, true]
rotate_four = true
no_small_slam = true
ns_tricks = [7, 13]
ew_tricks = [0, 6]
ew_levels = { game = false, grand_slam = false }

[files]
pbn_input = "in"
output1 = "out1"

[north]
short_suits_531 = true
specific_cards = ["SA", "hk", "CT", "D2"]

[[north.include]]
hcp = [15, 17]
special = [100, 150]
conditions = [160]

[[north.include]]
hcp = [20, -1]
conditions = [3, 0, 8]

[[north.exclude]]
conditions = [8]

[north.second]
mode = "ranges"
hcp = [10, 40]
suit_hcp = [[0, 10], [1, 9], [2, 8], [3, 7]]
suit_length = [[0, 13], [4, 13], [0, 3], [1, 2]]
suits_of_length = [[0, 0], [0, 4], [0, 4], [0, 4], [0, 4], [0, 4], [0, 4], [0, 4], [0, 4], [0, 4]]

[west.second]
mode = 1

[[ns.include]]
conditions = [1500]
)";
  SettingsSet s;
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml(text, s)).ok()) << status.ToString();

  EXPECT_EQ(s.run.firstHandCount, 2000);
  EXPECT_EQ(s.run.triesPerFirstHand, 100000);
  EXPECT_EQ(s.run.pbnDealCount, 40000);
  EXPECT_EQ(s.run.outputBaseName, "out/deals");
  EXPECT_EQ(s.run.evalMethod, 10);
  EXPECT_EQ(s.run.specialAdjPercent, 10);
  EXPECT_EQ(s.run.longSuitAdjPercent, 500);
  EXPECT_EQ(s.run.shortSuitAdjPercent, 250);
  EXPECT_EQ(s.run.inclusive16Mode, 1);

  EXPECT_EQ(s.dd.inputFile[3], "d");
  EXPECT_EQ(s.dd.inputSelected, (std::array<int32_t, 4>{0, 1, 0, 1}));
  EXPECT_EQ(s.dd.rotateFour, 1);
  EXPECT_EQ(s.dd.rotateTwo, 0);
  EXPECT_EQ(s.dd.noSmallSlam, 1);
  EXPECT_EQ(s.dd.minTricksNS, 7);
  EXPECT_EQ(s.dd.maxTricksEW, 6);
  // The table form sets only the levels it lists.
  EXPECT_EQ(s.dd.allowPartialEW, 1);  // not listed: keeps its default
  EXPECT_EQ(s.dd.allowGameEW, 0);
  EXPECT_EQ(s.dd.allowGrandSlamEW, 0);
  EXPECT_EQ(s.files.pbnInput, "in");
  EXPECT_EQ(s.files.output1, "out1");
  // A files entry that isn't listed keeps its default name.
  EXPECT_EQ(s.files.addTo, "ZORmergepdd");

  const SeatConditions& n = s.seats[kNorth];
  EXPECT_EQ(n.main.shortSuits531, 1);
  // Listing cards puts doNotSelect at 0.
  EXPECT_EQ(n.specific.doNotSelect, 0);
  int flagged = 0;
  for (int i = 0; i < kDeckSize; ++i) flagged += n.specific.flag[i];
  EXPECT_EQ(flagged, 4);
  // Rank index follows A K Q J T 9..2: A is 0, K is 1, T is 4 and 2 is 12. Lower-case "hk" is
  // accepted like "HK".
  EXPECT_EQ(n.specific.flag[CardIndex(kSpades, 0)], 1);
  EXPECT_EQ(n.specific.flag[CardIndex(kHearts, 1)], 1);
  EXPECT_EQ(n.specific.flag[CardIndex(kClubs, 4)], 1);
  EXPECT_EQ(n.specific.flag[CardIndex(kDiamonds, 12)], 1);

  // Include rows are page rows 1..4, exclude rows 5..8.
  EXPECT_EQ(n.main.hcpMin[0], 15);
  // The first include row is page row 0 in the arrays.
  EXPECT_EQ(n.main.hcpMax[0], 17);
  EXPECT_EQ(n.main.specialMin[0], 100);
  EXPECT_EQ(n.main.specialMax[0], 150);
  EXPECT_EQ(n.main.includeBoxes[0][0], 160);
  // Unlisted boxes of a row are zero.
  EXPECT_EQ(n.main.includeBoxes[0][1], 0);
  // A maximum of -1 is kept as given.
  EXPECT_EQ(n.main.hcpMax[1], -1);
  EXPECT_EQ(n.main.specialMax[1], 9999);  // not listed in the row: default
  // Boxes are positional: [3, 0, 8] keeps the zero in box 2 and puts 8 in box 3.
  EXPECT_EQ(n.main.includeBoxes[1][2], 8);
  // The first exclude row fills excludeBoxes[0], which is page row 5, index 4 of the row arrays.
  EXPECT_EQ(n.main.excludeBoxes[0][0], 8);
  // The exclude row listed no hcp, so it keeps the default maximum of 37.
  EXPECT_EQ(n.main.hcpMax[4], 37);
  EXPECT_EQ(n.main.includeBoxes[2][0], 0);  // rows not listed hold no condition

  // The name "ranges" maps to kUseRanges.
  EXPECT_EQ(n.second.mode, kUseRanges);
  EXPECT_EQ(n.second.hcpMin, 10);
  EXPECT_EQ(n.second.hcpMax, 40);
  EXPECT_EQ(n.second.suitHcpMin[3], 3);
  EXPECT_EQ(n.second.suitHcpMax[1], 9);
  EXPECT_EQ(n.second.suitLengthMin[1], 4);
  EXPECT_EQ(n.second.suitLengthMax[3], 2);
  // The first suits_of_length pair, [0, 0], lands in index 0.
  EXPECT_EQ(n.second.suitsOfLengthMax[0], 0);

  // A mode may be given as a number; 1 is the second name in "accept", "reject", "ranges" and maps
  // to kRejectRest.
  EXPECT_EQ(s.seats[kWest].second.mode, kRejectRest);
  // The [[ns.include]] rows fill the north-south record.
  EXPECT_EQ(s.northSouth.main.includeBoxes[0][0], 1500);
  // A seat named nowhere in the text holds exactly the default records.
  EXPECT_TRUE(SameRecords(s.seats[kSouth], DefaultSeatConditions()));
}

TEST(SettingsToml, AnEmptyCardListLeavesTheSpecificCardsPageOutOfUse) {
  SettingsSet s;
  Status status;
  // An empty array is valid and leaves the page out of use, unlike a missing key, which would keep
  // the default.
  ASSERT_TRUE((status = ParseSettingsToml("[east]\nspecific_cards = []\n", s)).ok()) << status.ToString();
  EXPECT_FALSE(s.seats[kEast].specific.InUse());
}

TEST(SettingsToml, MoreThanThirteenCardsAreAcceptedAsThePageDoes) {
  // The run then rejects every hand of that seat; the file only records the choice.
  std::string list;
  // All thirteen spades, then the ace of hearts, for fourteen distinct cards.
  for (int r = 0; r < 13; ++r) list += std::string("\"S") + kRankLetters[r] + "\", ";
  list += "\"HA\"";
  SettingsSet s;
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml("[south]\nspecific_cards = [" + list + "]\n", s)).ok()) << status.ToString();
  int flagged = 0;
  for (int i = 0; i < kDeckSize; ++i) flagged += s.seats[kSouth].specific.flag[i];
  EXPECT_EQ(flagged, 14);
}

// Each run field at both ends of its range, and one step outside.
TEST(SettingsToml, RunFieldsAcceptTheirRangeAndRejectOneBeyond) {
  int count = 0;
  const IntField* fields = RunSettingsIntFields(&count);
  // Guards against an empty table, which would make the loop test nothing.
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    const IntField& f = fields[i];
    // int64_t keeps min - 1 and max + 1 from overflowing when the bounds are at int32 limits.
    for (int64_t v : {int64_t(f.min), int64_t(f.max)}) {
      SettingsSet s;
      Status status;
      EXPECT_TRUE((status = ParseSettingsToml("[run]\n" + std::string(f.key) + " = " + std::to_string(v), s)).ok())
          << status.ToString();
      // Reads the stored value back through the table's member pointer.
      EXPECT_EQ(s.run.*(f.member), v);
    }
    for (int64_t v : {int64_t(f.min) - 1, int64_t(f.max) + 1}) {
      SettingsSet s;
      Status status;
      EXPECT_FALSE((status = ParseSettingsToml("[run]\n" + std::string(f.key) + " = " + std::to_string(v), s)).ok());
      // The whole message is compared, so the key's section prefix and the ".." form of the range
      // must match exactly.
      EXPECT_EQ(status.ToString(), "run." + std::string(f.key) + ": " + std::to_string(v) + " is outside " +
                           std::to_string(f.min) + ".." + std::to_string(f.max));
    }
  }
}

struct ErrorCase {
  const char* text;
  const char* message;  // the whole message
};

class SettingsTomlError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SettingsTomlError, NamesTheKeyAndTheRange) {
  SettingsSet s;
  // A value that no error case sets, so a parse that applied part of the text before failing would
  // show.
  s.run.outputBaseName = "untouched";
  Status status;
  EXPECT_FALSE((status = ParseSettingsToml(GetParam().text, s)).ok());
  EXPECT_EQ(status.ToString(), GetParam().message);
  EXPECT_EQ(s.run.outputBaseName, "untouched");  // nothing changes on failure
}

// Loaded from a file, each message starts with the file's name as given, even
// when the key begins the same way.
TEST_P(SettingsTomlError, LoadPutsTheFileNameFirst) {
  // The file is loaded by a relative name, so the message's prefix is exactly "run.toml" and not a
  // full path.
  test::TempDir dir;
  test::WriteFile(dir / "run.toml", GetParam().text);
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory is process-wide, so it is changed only around the load and restored
  // before any check can report.
  std::filesystem::current_path(dir.path());
  SettingsSet s;
  Status status;
  const bool loaded = (status = LoadSettingsToml("run.toml", s)).ok();
  std::filesystem::current_path(before);
  EXPECT_FALSE(loaded);
  // With the "[run.toml]" case the message begins "run.toml: run.toml:", so the file prefix must
  // not be folded into a key that starts with the same text.
  EXPECT_EQ(status.ToString(), std::string("run.toml: ") + GetParam().message);
}

// Each message is compared whole, in the form section, row index, key, then the reason or the
// range.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTomlError,
    ::testing::Values(
        // unknown keys and sections
        ErrorCase{"[run]\nfirst_hand = 5000", "run.first_hand: unknown key"},
        ErrorCase{"[dd]\nrotate = true", "dd.rotate: unknown key"},
        ErrorCase{"[files]\npbn = \"x\"", "files.pbn: unknown key"},
        ErrorCase{"[stats]\nx = 1", "stats: unknown section (run, dd, files, north, south, east, west, ns)"},
        ErrorCase{"[north]\nspecial = 3", "north.special: unknown key"},
        ErrorCase{"[ns]\nspecific_cards = [\"SA\"]", "ns.specific_cards: unknown key"},
        ErrorCase{"[[south.include]]\nhcps = [0, 37]", "south.include[1].hcps: unknown key"},
        ErrorCase{"[east.second]\nlength = []", "east.second.length: unknown key"},
        ErrorCase{"[dd]\nns_levels = { slam = true }", "dd.ns_levels.slam: unknown key"},
        ErrorCase{"[run.toml]\nx = 1", "run.toml: unknown key"},
        // wrong types
        ErrorCase{"[run]\nfirst_hand_count = \"1000000\"",
                  "run.first_hand_count: expected an integer in 2000..500000000, got a string"},
        ErrorCase{"[run]\neval_method = 1.0", "run.eval_method: expected an integer in 1..10, got a float"},
        ErrorCase{"[run]\ninclusive16_mode = 1", "run.inclusive16_mode: expected true or false, got an integer"},
        ErrorCase{"[run]\noutput_base_name = 7", "run.output_base_name: expected a string, got an integer"},
        ErrorCase{"run = 5", "run: expected a table, got an integer"},
        ErrorCase{"[dd]\ninput_selected = [1, 0, 0, 0]",
                  "dd.input_selected: expected true or false (file 1), got an integer"},
        ErrorCase{"[dd]\ninput_files = \"ZORpdd1\"", "dd.input_files: expected an array, got a string"},
        ErrorCase{"[north]\nspecific_cards = [\"SA\", 3]",
                  "north.specific_cards: expected card names such as \"SA\", got an integer"},
        ErrorCase{"[[west.exclude]]\nhcp = [\"0\", 37]",
                  "west.exclude[1].hcp: expected an integer in 0..37 (minimum), got a string"},
        ErrorCase{"[west.second]\nmode = true",
                  "west.second.mode: expected \"accept\", \"reject\" or \"ranges\" (0..2), got a boolean"},
        // outside the pages' ranges, for each kind of field
        ErrorCase{"[[north.include]]\nhcp = [38, 37]", "north.include[1].hcp: minimum 38 is outside 0..37"},
        ErrorCase{"[[north.include]]\nhcp = [0, -2]", "north.include[1].hcp: maximum -2 is outside -1..37"},
        ErrorCase{"[[north.include]]\n[[north.include]]\nspecial = [-1, 9999]",
                  "north.include[2].special: minimum -1 is outside 0..9999"},
        ErrorCase{"[[ns.exclude]]\nspecial = [0, 10000]", "ns.exclude[1].special: maximum 10000 is outside -1..9999"},
        ErrorCase{"[[east.include]]\nconditions = [160, 10000]",
                  "east.include[1].conditions: box 2: 10000 is outside 0..9999"},
        ErrorCase{"[[east.include]]\nconditions = [-5]", "east.include[1].conditions: box 1: -5 is outside 0..9999"},
        ErrorCase{"[dd]\nns_tricks = [0, 14]", "dd.ns_tricks: maximum 14 is outside 0..13"},
        ErrorCase{"[dd]\new_tricks = [-1, 13]", "dd.ew_tricks: minimum -1 is outside 0..13"},
        ErrorCase{"[dd]\nns_tricks = [7]",
                  "dd.ns_tricks: expected [minimum, maximum], minimum in 0..13, maximum in 0..13"},
        ErrorCase{"[south.second]\nmode = 3", "south.second.mode: 3 is outside 0..2"},
        ErrorCase{"[south.second]\nmode = \"maybe\"",
                  "south.second.mode: expected \"accept\", \"reject\" or \"ranges\" (0..2), got \"maybe\""},
        ErrorCase{"[south.second]\nhcp = [0, 41]", "south.second.hcp: maximum 41 is outside 0..40"},
        ErrorCase{"[south.second]\nsuit_hcp = [[0, 10], [0, 11], [0, 10], [0, 10]]",
                  "south.second.suit_hcp: hearts maximum 11 is outside 0..10"},
        ErrorCase{"[south.second]\nsuit_length = [[0, 13], [0, 13], [0, 13], [-1, 13]]",
                  "south.second.suit_length: clubs minimum -1 is outside 0..13"},
        ErrorCase{"[south.second]\nsuits_of_length = [[0, 4], [0, 4], [0, 4], [0, 5], [0, 4], [0, 4], [0, 4], "
                  "[0, 4], [0, 4], [0, 4]]",
                  "south.second.suits_of_length: length 3 maximum 5 is outside 0..4"},
        ErrorCase{"[south.second]\nsuit_hcp = [[0, 10]]",
                  "south.second.suit_hcp: expected 4 [minimum, maximum] pairs, got 1"},
        ErrorCase{"[north]\nspecific_cards = [\"S1\"]",
                  "north.specific_cards: \"S1\" is not a card (suit S, H, D or C, then rank A K Q J T 9..2, "
                  "e.g. \"SA\")"},
        ErrorCase{"[north]\nspecific_cards = [\"SA\", \"sa\"]", "north.specific_cards: SA is listed twice"},
        // too many rows, boxes, names
        ErrorCase{"[[north.include]]\n[[north.include]]\n[[north.include]]\n[[north.include]]\n[[north.include]]",
                  "north.include: 5 rows, at most 4"},
        ErrorCase{"[[west.exclude]]\n[[west.exclude]]\n[[west.exclude]]\n[[west.exclude]]\n[[west.exclude]]",
                  "west.exclude: 5 rows, at most 4"},
        ErrorCase{"[[north.include]]\nconditions = [1, 2, 3, 4, 5, 6, 7, 8, 9]",
                  "north.include[1].conditions: 9 condition numbers, at most 8"},
        ErrorCase{"[dd]\ninput_files = [\"a\", \"b\", \"c\"]", "dd.input_files: expected 4 names, got 3"}));

TEST(SettingsToml, SyntaxErrorsGiveLineAndColumn) {
  SettingsSet s;
  Status status;
  EXPECT_FALSE((status = ParseSettingsToml("[run]\nfirst_hand_count = = 3\n", s, "my.toml")).ok());
  // rfind with a start position of 0 checks only for the prefix, so it asks that the message start
  // with the name and line number.
  EXPECT_EQ(status.ToString().rfind("my.toml:2:", 0), 0u) << status.ToString();
}

TEST(SettingsToml, LoadNamesTheFile) {
  SettingsSet s;
  Status status;
  EXPECT_FALSE((status = LoadSettingsToml("/nonexistent/dir/x.toml", s)).ok());
  // The directory does not exist, and the message must repeat the path as given.
  EXPECT_NE(status.ToString().find("/nonexistent/dir/x.toml"), std::string::npos);
}

// Every kind of field away from its default, so that a key that the output
// forgets or misplaces shows.
SettingsSet Unusual() {
  SettingsSet s;
  s.run.firstHandCount = 123456;
  s.run.triesPerFirstHand = 77;
  s.run.pbnDealCount = 4;
  // A quote and a backslash in the name test the string escaping on output.
  s.run.outputBaseName = "dir/na\"me\\x";
  s.run.evalMethod = 7;
  s.run.specialAdjPercent = 11;
  s.run.longSuitAdjPercent = 499;
  s.run.shortSuitAdjPercent = 250;
  s.run.inclusive16Mode = 1;
  s.dd.inputFile = {"p1", "p2", "p3", "p4"};
  s.dd.inputSelected = {0, 1, 1, 0};
  s.dd.rotateFour = 1;
  s.dd.rotateTwo = 1;
  s.dd.noGame = 1;
  s.dd.noSmallSlam = 1;
  s.dd.noGrandSlam = 1;
  s.dd.minTricksNS = 3;
  s.dd.maxTricksNS = 9;
  s.dd.minTricksEW = 1;
  s.dd.maxTricksEW = 12;
  s.dd.allowPartialNS = 0;
  s.dd.allowGameEW = 0;
  s.dd.allowSmallSlamNS = 0;
  s.dd.allowGrandSlamEW = 0;
  // The eight names fill the files fields in their declared order.
  s.files = {"a", "b", "c", "d", "e", "f", "g", "h"};
  // Indices 0 to 3 are the seats and index 4 is the north-south record, which has no
  // specific-cards page.
  for (int seat = 0; seat < 5; ++seat) {
    SeatConditions& c = seat < 4 ? s.seats[size_t(seat)] : s.northSouth;
    c.main.shortSuits531 = seat % 2;
    for (int row = 0; row < kMainRows; ++row) {
      c.main.hcpMin[row] = row + seat;
      // Row 3 gets the switched-off maximum of -1, and the other rows get maxima from 30 up.
      c.main.hcpMax[row] = row == 3 ? -1 : 30 + row;
      c.main.specialMin[row] = 10 * row;
      c.main.specialMax[row] = 9000 + row;
      // Zeros where (b + row + seat) is a multiple of 3 leave gaps inside rows. For seat 1, row 2,
      // box 1, the sum 4 gives 100 * 2 + 1 = 201, while box 0 (sum 3) is 0.
      for (int b = 0; b < kBoxesPerRow; ++b) c.main.Boxes(row)[b] = (b + row + seat) % 3 == 0 ? 0 : 100 * row + b;
    }
    // Cycles the second-page mode through 0, 1, 2, 0, 1 over the five records.
    c.second.mode = seat % 3;
    c.second.hcpMin = 5;
    c.second.hcpMax = 40;
    for (int k = 0; k < kSuits; ++k) {
      c.second.suitHcpMin[k] = k;
      c.second.suitHcpMax[k] = 10 - k;
      c.second.suitLengthMin[k] = k + 1;
      c.second.suitLengthMax[k] = 13 - k;
    }
    for (int k = 0; k < 10; ++k) {
      c.second.suitsOfLengthMin[k] = k % 2;
      // The maxima cycle 4, 3, 2 and the minima alternate 0 and 1, so each pair stays in order.
      c.second.suitsOfLengthMax[k] = 4 - k % 3;
    }
    if (seat < 4) {
      c.specific.doNotSelect = 0;
      // Flags every fifth card starting from the seat's index, so each seat gets a different set.
      for (int i = seat; i < kDeckSize; i += 5) c.specific.flag[i] = 1;
    }
  }
  return s;
}

TEST(SettingsToml, CompleteOutputReadsBackToTheSameSettings) {
  // Defaults and the unusual set both must read back equal, and show again as the same text.
  for (const SettingsSet& original : {SettingsSet{}, Unusual()}) {
    std::string text = SettingsToToml(original);
    SettingsSet back;
    Status status;
    ASSERT_TRUE((status = ParseSettingsToml(text, back)).ok()) << status.ToString() << "\n" << text;
    ExpectSameSettings(back, original);
    // Text produced from the reread settings must match byte for byte, so the output is stable.
    EXPECT_EQ(SettingsToToml(back), text);
  }
}

TEST(SettingsToml, OutputListsEveryKey) {
  std::string text = SettingsToToml(SettingsSet{});
  int count = 0;
  const IntField* fields = RunSettingsIntFields(&count);
  // Every run integer key from the table must appear, so a new field can't be left out of the
  // output.
  for (int i = 0; i < count; ++i) EXPECT_NE(text.find(fields[i].key), std::string::npos) << fields[i].key;
  for (const char* key :
       {"output_base_name", "inclusive16_mode", "input_files", "input_selected", "rotate_four", "rotate_two",
        "no_game", "no_small_slam", "no_grand_slam", "ns_tricks", "ew_tricks", "ns_levels", "ew_levels",
        "pbn_input", "convert_output", "input3", "output3", "input2", "add_to", "input1", "output1",
        "[north]", "[south]", "[east]", "[west]", "[ns]", "[[ns.include]]", "[[west.exclude]]", "[east.second]",
        "short_suits_531", "specific_cards", "suits_of_length", "suit_length", "suit_hcp", "mode = \"accept\""})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  // The ns section must not carry the seats' specific_cards key, which the reader refuses there as
  // unknown.
  EXPECT_EQ(text.find("[ns]\nshort_suits_531 = false\nspecific_cards"), std::string::npos);
}

}  // namespace
}  // namespace tosk
