/*
 * Holds each command's menu text, status prompt and keys in one array indexed by the Command
 * value, plus the layouts of the two menu bars, and answers lookups from them. EntryOf picks an
 * entry by position and KeysOf turns it into key sequences. DocumentMenuBar and EmptyMenuBar build
 * their lists once and keep them for the program's life, so callers may hold pointers into them.
 * NumberedEntry formats the numbered recent-file and window entries.
 */
#include "shell/menu_table.h"

#include <QString>
#include <QStringList>
#include <array>

namespace tosk {
namespace {

using K = QKeySequence;
// Marks an entry with no platform standard key; KeysOf then uses only its keys text.
constexpr K::StandardKey kNone = K::UnknownKey;

// EntryOf finds an entry by position and never reads its command field, so rows must stay in the
// order of Command; adding a command means adding its enumerator and its row at the same place.
// The fixed size kCommandCount rejects a surplus row at compile time.
const std::array<CommandEntry, kCommandCount> kCommands = {{
    {Command::kFileNew, "&New", "Create a new document", K::New, ""},
    {Command::kFileOpen, "&Open...", "Open an existing document", K::Open, ""},
    // The platform's Close keys (Ctrl+W, Ctrl+F4) belong to the child window,
    // whose own Close closes the document with its last window; taken twice, a
    // key would do nothing.
    {Command::kFileClose, "&Close", "Close the active document", kNone, ""},
    {Command::kFileSave, "&Save", "Save the active document", K::Save, ""},
    {Command::kFileSaveAs, "Save &As...", "Save the active document with a new name", K::SaveAs, ""},
    {Command::kFilePrint, "&Print...", "Print the active document", K::Print, ""},
    {Command::kFilePrintPreview, "Print Pre&view", "Display full pages", kNone, ""},
    {Command::kFilePrintSetup, "P&rint Setup...", "Change the printer and printing options", kNone, ""},
    {Command::kFileExit, "E&xit", "Quit the application; prompts to save documents", K::Quit, "Ctrl+Q"},
    {Command::kUndo, "&Undo", "Undo the last action", kNone, "Ctrl+Z; Alt+Backspace"},
    {Command::kCut, "Cu&t", "Cut the selection and put it on the Clipboard", kNone, "Ctrl+X; Shift+Del"},
    {Command::kCopy, "&Copy", "Copy the selection and put it on the Clipboard", kNone, "Ctrl+C; Ctrl+I; Ctrl+Ins"},
    {Command::kPaste, "&Paste", "Insert Clipboard contents", kNone, "Ctrl+V; Shift+Ins"},
    {Command::kRunStats, "Run &Get Statistics", "run Zorvan's bridge statistic program", kNone, "F11"},
    {Command::kRunStatsAgain, "Repeat Statistics with Its S&eed",
     "Run the statistics again with the seed of the document's last statistics run", kNone, ""},
    {Command::kRunDd, "&Double Dummy Analysis", "Double dummy analysis of text files", kNone, ""},
    {Command::kRunFileUtility, "&File Utility", "Convert, merge, sort and check deal files", kNone, ""},
    {Command::kRunBridge3, "DD use &binary pbb file", "Double dummy analysis of binary files", kNone, ""},
    {Command::kRunBridge5, "DD  pbb and binary &hand", "Double dummy analysis with binary hands", kNone, ""},
    {Command::kRunBridge6, "DDbridge&6", "Double dummy analysis bridge6", kNone, ""},
    {Command::kRunBridge7, "DD bridge&7", "Double dummy analysis bridge7", kNone, ""},
    {Command::kRunBridge8, "DD bridge&8", "Double dummy analysis bridge8", kNone, ""},
    {Command::kRunSolve, "&Solve PBN file", "Solve every deal of a PBN file double dummy", kNone, ""},
    // East's pages have no prompts of their own.
    {Command::kNorthMain, "&North condition", "hand 1 main condition screen", kNone, ""},
    {Command::kNorthSecond, "N&orth condition2", "hand 1 second condition screen", kNone, ""},
    {Command::kSouthMain, "&South condition", "hand 2 main condition screen", kNone, ""},
    {Command::kSouthSecond, "So&uth condition2", "hand 3 second condition screen", kNone, ""},
    {Command::kEastMain, "&East condition", "", kNone, ""},
    {Command::kEastSecond, "E&ast condition2", "", kNone, ""},
    {Command::kWestMain, "&West condition", "hand 4 main condition screen", kNone, ""},
    {Command::kWestSecond, "Wes&t condition2", "hand 4 second condition screen", kNone, ""},
    {Command::kNorthSpecific, "&North specific 13 cards", "", kNone, ""},
    {Command::kSouthSpecific, "&South specific 13 cards", "", kNone, ""},
    {Command::kEastSpecific, "&East specific 13 cards", "", kNone, ""},
    {Command::kWestSpecific, "&West specific 13 cards", "", kNone, ""},
    {Command::kNsMain, "&NS Combine Condition", "", kNone, ""},
    {Command::kNsSecond, "N&S Combine Condition2", "", kNone, ""},
    {Command::kEwMain, "&EW Combine Condition", "", kNone, ""},
    {Command::kEwSecond, "E&W Combine Condition2", "", kNone, ""},
    {Command::kStatsPage, "System parameter for &statistic only", "Enter maximum first hands to generate, etc.",
     kNone, "F10"},
    {Command::kDdPage, "System parameter for &double dummy only", "Double dummy options", kNone, ""},
    {Command::kFilesPage, "System parameter for file &conversion only", "File conversion options", kNone, ""},
    {Command::kSolvePage, "System parameter for solve &PBN file", "Solve PBN file names", kNone, ""},
    {Command::kDisplayFont, "&Font for Display", "Change font for display only", kNone, "Ctrl+F"},
    {Command::kPrinterFont, "P&rinter Fone", "Change font for printer only", kNone, ""},
    {Command::kViewToolbar, "&Toolbar", "Show or hide the toolbar", kNone, ""},
    {Command::kViewStatusBar, "&Status Bar", "Show or hide the status bar", kNone, ""},
    {Command::kViewCharts, "&Charts", "Chart the statistics of the last run", kNone, ""},
    {Command::kWindowNew, "&New Window", "Open another window for the active document", kNone, ""},
    {Command::kWindowCascade, "&Cascade", "Arrange windows so they overlap", kNone, ""},
    {Command::kWindowTile, "&Tile", "Arrange windows as non-overlapping tiles", kNone, ""},
    {Command::kWindowArrange, "&Arrange Icons", "Arrange icons at the bottom of the window", kNone, ""},
    {Command::kAboutDoc, "&About RAVEzidiv", "Display program information, version number and copyright", kNone, ""},
    {Command::kHelpCondition, "&Help Hand Condition", "Display Condition1", kNone, ""},
    {Command::kAboutEmpty, "&About tosk1...", "Display program information, version number and copyright", kNone,
     ""},
    {Command::kHelpConditionEmpty, "&Condition1", "Display Condition1", kNone, ""},
    {Command::kNextPane, "Next Pane", "Switch to the next window pane", kNone, "F6"},
    {Command::kPrevPane, "Previous Pane", "Switch back to the previous window pane", kNone, "Shift+F6"},
}};

using C = Command;
constexpr C kSep = C::kSeparator;

}  // namespace

// No range check: only values below kCount are valid, so kSeparator, kRecentFiles and kOpenWindows
// must never reach here; FillMenu handles them before its default case.
const CommandEntry& EntryOf(Command command) { return kCommands[size_t(command)]; }

// For example kCopy has no standard key, so its text "Ctrl+C; Ctrl+I; Ctrl+Ins" gives three
// sequences in that order.
QList<QKeySequence> KeysOf(Command command) {
  const CommandEntry& entry = EntryOf(command);
  QList<QKeySequence> keys;
  // keyBindings may give one, several or no sequences on a platform; all are kept, in its order.
  if (entry.standard != kNone) keys << QKeySequence::keyBindings(entry.standard);
  // Ctrl+Q is Quit wherever the platform has none (or another) of its own.
  for (const QString& k : QString::fromLatin1(entry.keys).split(QStringLiteral("; "), Qt::SkipEmptyParts))
    if (const QKeySequence key = QKeySequence::fromString(k, QKeySequence::PortableText); !keys.contains(key))
      keys << key;
  return keys;
}

// Built on first call and returned by reference; the frame keeps pointers into it. Its View list
// matches the empty bar's item for item, which makes the frame share one QMenu between both bars,
// and changing one list alone splits them.
const std::vector<MenuLayout>& DocumentMenuBar() {
  static const std::vector<MenuLayout> bar = {
      {"&File", {C::kFileNew, C::kFileOpen, C::kFileClose, C::kFileSave, C::kFileSaveAs, kSep, C::kFilePrint,
                 C::kFilePrintPreview, C::kFilePrintSetup, kSep, C::kRecentFiles, kSep, C::kFileExit}},
      {"&Edit", {C::kUndo, kSep, C::kCut, C::kCopy, C::kPaste}},
      {"&Run program", {C::kRunStats, C::kRunStatsAgain, C::kRunDd, C::kRunFileUtility, C::kRunBridge3,
                        C::kRunBridge5, C::kRunBridge6, C::kRunBridge7, C::kRunBridge8, kSep, C::kRunSolve}},
      {"&Single hand conditions", {C::kNorthMain, C::kNorthSecond, kSep, C::kSouthMain, C::kSouthSecond, kSep,
                                   C::kEastMain, C::kEastSecond, kSep, C::kWestMain, C::kWestSecond}},
      {"Enter Specific &Cards", {C::kNorthSpecific, C::kSouthSpecific, C::kEastSpecific, C::kWestSpecific}},
      {"&NS/EW hand conditions", {C::kNsMain, C::kNsSecond, kSep, C::kEwMain, C::kEwSecond}},
      {"&Option", {C::kStatsPage, C::kDdPage, C::kFilesPage, C::kSolvePage, kSep, C::kDisplayFont,
                   C::kPrinterFont}},
      {"&View", {C::kViewToolbar, C::kViewStatusBar, kSep, C::kViewCharts}},
      {"&Window", {C::kWindowNew, C::kWindowCascade, C::kWindowTile, C::kWindowArrange, C::kOpenWindows}},
      {"&Help", {C::kAboutDoc, kSep, C::kHelpCondition}},
  };
  return bar;
}

// The About and condition-help items use their own commands here because their texts differ from
// the document bar's.
const std::vector<MenuLayout>& EmptyMenuBar() {
  static const std::vector<MenuLayout> bar = {
      {"&File", {C::kFileNew, C::kFileOpen, kSep, C::kFilePrintSetup, kSep, C::kRecentFiles, kSep, C::kFileExit}},
      {"&View", {C::kViewToolbar, C::kViewStatusBar, kSep, C::kViewCharts}},
      {"&Help", {C::kAboutEmpty, kSep, C::kHelpConditionEmpty}},
  };
  return bar;
}

// Index 0 gives "&1 name" and 8 gives "&9 name"; from index 9 on, e.g. "10 name", no Alt letter is
// set, as "&10" would make "1" the letter again.
QString NumberedEntry(int index, const QString& name) {
  return (index < 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(index + 1).arg(name);
}

}  // namespace tosk
