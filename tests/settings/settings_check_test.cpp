// Settings that read well but cannot work: each check names its key and says why,
// a warning lets the run go on, an error stops it before anything is written.
#include "settings/settings_check.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/document_file.h"
#include "settings/settings_toml.h"
#include "tests/common/temp_dir.h"

namespace tosk {
namespace {

struct CheckCase {
  const char* text;
  int messages;       // how many
  bool error;         // of the first
  const char* words;  // the first must hold these
};

class SettingsCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingsCheck, NamesTheKeyAndWhy) {
  SettingsSet s;
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml(GetParam().text, s)).ok()) << status.ToString();
  std::vector<SettingsMessage> messages = CheckSettings(s);
  ASSERT_EQ(int(messages.size()), GetParam().messages) << (messages.empty() ? "" : messages[0].Line());
  if (messages.empty()) return;
  EXPECT_EQ(messages[0].error, GetParam().error);
  EXPECT_EQ(HasError(messages), GetParam().error);
  EXPECT_NE(messages[0].Line().find(GetParam().words), std::string::npos) << messages[0].Line();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsCheck,
    ::testing::Values(
        CheckCase{"", 0, false, ""},
        CheckCase{"[[south.include]]\nhcp = [20, 10]\nconditions = [160]", 1, false,
                  "warning: south.include[1].hcp: minimum 20 is above maximum 10: the row takes no hand"},
        CheckCase{"[[ns.exclude]]\n[[ns.exclude]]\nspecial = [150, 100]\nconditions = [1]", 1, false,
                  "ns.exclude[2].special: minimum 150 is above maximum 100"},
        // A maximum of -1 switches a row off on purpose; a row without boxes never counts.
        CheckCase{"[[west.include]]\nhcp = [5, -1]\nconditions = [160]", 0, false, ""},
        CheckCase{"[[west.include]]\nhcp = [20, 10]", 0, false, ""},
        CheckCase{"[[north.include]]\nhcp = [15, 17]\n[north.second]\nmode = \"reject\"", 1, false,
                  "north.include[1]: hcp [15, 17] and no condition box: the row includes no hand"},
        CheckCase{"[[north.include]]\nhcp = [15, 17]\n[north.second]\nmode = \"accept\"", 0, false, ""},
        CheckCase{"[[north.include]]\nhcp = [15, 17]\nconditions = [2]\n[north.second]\nmode = \"reject\"", 0,
                  false, ""},
        CheckCase{"[east.second]\nmode = \"ranges\"\nsuit_length = [[0, 13], [6, 5], [0, 13], [0, 13]]", 1, false,
                  "east.second.suit_length: hearts minimum 6 is above maximum 5: mode \"ranges\" rejects"},
        CheckCase{"[east.second]\nmode = \"accept\"\nsuit_length = [[0, 13], [6, 5], [0, 13], [0, 13]]", 0, false,
                  ""},
        CheckCase{"[dd]\new_tricks = [9, 7]", 1, false, "dd.ew_tricks: minimum 9 is above maximum 7"},
        // A box no hand or partnership can satisfy; a box always satisfied is no fault.
        CheckCase{"[[north.include]]\nconditions = [2, 4111]", 1, false,
                  "warning: north.include[1].conditions: condition 4111 (spade suit HCP at least 11) is never "
                  "met, a suit holds at most 10: the row includes no hand"},
        CheckCase{"[[ns.exclude]]\n[[ns.exclude]]\nconditions = [4300]", 1, false,
                  "ns.exclude[2].conditions: condition 4300 is never met, no condition has this number: the row "
                  "excludes no hand"},
        CheckCase{"[[south.include]]\nconditions = [4093]", 0, false, ""},
        CheckCase{"[west]\nspecific_cards = [\"SA\", \"SK\", \"SQ\", \"SJ\", \"ST\", \"S9\", \"S8\", \"S7\", "
                  "\"S6\", \"S5\", \"S4\", \"S3\", \"S2\", \"HA\"]",
                  1, true, "west.specific_cards: 14 cards, a hand holds 13"},
        CheckCase{"[north]\nspecific_cards = [\"SA\", \"C2\"]\n[east]\nspecific_cards = [\"C2\", \"HK\", \"SA\"]", 1,
                  true, "east.specific_cards: SA, C2 also given to north"},
        CheckCase{"[run]\noutput_base_name = \"\"", 1, true, "run.output_base_name: empty"}));

// A seat in mode "reject" takes a hand only through an include row that can
// hold one; without such a row a statistics run is refused.
struct SeatCase {
  const char* text;
  const char* refused;  // the key of the error, or "" when the seats can take hands
};

class SeatsTakeHands : public ::testing::TestWithParam<SeatCase> {};

TEST_P(SeatsTakeHands, RefusesOnlyASeatThatCanTakeNoHand) {
  SettingsSet s;
  Status status;
  ASSERT_TRUE((status = ParseSettingsToml(GetParam().text, s)).ok()) << status.ToString();
  const std::vector<SettingsMessage> messages = CheckSeatsTakeHands(s);
  if (!*GetParam().refused) {
    EXPECT_TRUE(messages.empty()) << messages[0].Line();
    return;
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].error);
  EXPECT_EQ(messages[0].key, GetParam().refused);
  EXPECT_NE(messages[0].Line().find("no hand is ever found"), std::string::npos) << messages[0].Line();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeatsTakeHands,
    ::testing::Values(
        SeatCase{"", ""},
        SeatCase{"[[north.include]]\nhcp = [15, 17]\n[north.second]\nmode = \"reject\"", "north.second.mode"},
        SeatCase{"[[north.include]]\nhcp = [15, 17]\nconditions = [2]\n[north.second]\nmode = \"reject\"", ""},
        SeatCase{"[[north.include]]\nhcp = [15, 17]\n[north.second]\nmode = \"accept\"", ""},
        SeatCase{"[ns.second]\nmode = \"reject\"", "ns.second.mode"},
        // A condition never met, a row switched off, an empty range: no row holds.
        SeatCase{"[[east.include]]\nconditions = [2, 4111]\n[[east.include]]\nhcp = [5, -1]\nconditions = [2]\n"
                 "[[east.include]]\nspecial = [150, 100]\nconditions = [2]\n[east.second]\nmode = \"reject\"",
                 "east.second.mode"},
        // One row that can hold is enough.
        SeatCase{"[[west.include]]\nconditions = [4111]\n[[west.include]]\nconditions = [160]\n"
                 "[west.second]\nmode = \"reject\"",
                 ""},
        // Sixteen boxes: the second row of a group counts under the first row's ranges.
        SeatCase{"[run]\ninclusive16_mode = true\n[[south.include]]\n[[south.include]]\nconditions = [2]\n"
                 "[south.second]\nmode = \"reject\"",
                 ""},
        SeatCase{"[run]\ninclusive16_mode = true\n[[south.include]]\nhcp = [5, -1]\n[[south.include]]\n"
                 "conditions = [2]\n[south.second]\nmode = \"reject\"",
                 "south.second.mode"}));

// A name the reader would refuse, set by a front end that reads no file.
TEST(SettingsCheckNames, ControlCharactersInAnyNameAreErrors) {
  SettingsSet s;
  s.files.output3 = std::string("a\0b", 3);
  s.dd.inputFile[2] = "x\x1b";
  std::vector<SettingsMessage> messages = CheckSettings(s);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].Line(), "dd.input_files: file name \"x\\u001B\" holds a control character");
  EXPECT_EQ(messages[1].Line(), "files.output3: file name \"a\\u0000b\" holds a control character");
  EXPECT_EQ(FileNameFault("out/deals"), nullptr);
}

TEST(SettingsCheckNames, TheDocumentReaderRefusesThemWithTheKey) {
  Document doc;
  doc.settings.run.outputBaseName = std::string("victim.conf\0", 12);
  Document target;
  Status status;
  EXPECT_FALSE((status = ParseDocument(SerializeDocument(doc), "doc.tos", target)).ok());
  EXPECT_EQ(status.ToString(),
            "doc.tos: run.output_base_name: file name \"victim.conf\\u0000\" holds a control character");
  EXPECT_EQ(target.settings.run.outputBaseName, "ravezidiv");
}

// The two readers give the same words for the same failure.
TEST(SettingsFileErrors, BothReadersUseTheSystemsWords) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "folder.toml");
  std::filesystem::create_directory(dir / "folder.tos");
  struct Case {
    std::string name;
    const char* reason;
  } cases[] = {{"missing", "No such file or directory"}, {"folder", "Is a directory"}};
  for (const Case& c : cases) {
    std::string toml = (dir / (c.name + ".toml")).string(), tos = (dir / (c.name + ".tos")).string();
    SettingsSet s;
    Document d;
    const Status tomlError = LoadSettingsToml(toml, s), tosError = LoadDocument(tos, d);
    EXPECT_FALSE(tomlError.ok());
    EXPECT_FALSE(tosError.ok());
    EXPECT_EQ(tomlError.ToString(), toml + ": " + c.reason);
    EXPECT_EQ(tosError.ToString(), tos + ": " + c.reason);
  }
}

}  // namespace
}  // namespace tosk
