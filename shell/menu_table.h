// The desktop program's commands and menus, written once: each command's menu
// text (with "&" before its Alt letter), status-bar prompt and keys, and the
// items of every menu in order. The main window makes its actions and menu bars
// from this table; the menu test checks the window against it.
#pragma once
#include <QKeySequence>
#include <QList>
#include <vector>

namespace tosk {

enum class Command {
  kFileNew, kFileOpen, kFileClose, kFileSave, kFileSaveAs, kFilePrint, kFilePrintPreview, kFilePrintSetup,
  kFileExit,
  kUndo, kCut, kCopy, kPaste,
  kRunStats, kRunStatsAgain, kRunDd, kRunFileUtility, kRunBridge3, kRunBridge5, kRunBridge6, kRunBridge7, kRunBridge8,
  kRunSolve,
  kNorthMain, kNorthSecond, kSouthMain, kSouthSecond, kEastMain, kEastSecond, kWestMain, kWestSecond,
  kNorthSpecific, kSouthSpecific, kEastSpecific, kWestSpecific,
  kNsMain, kNsSecond, kEwMain, kEwSecond,
  kStatsPage, kDdPage, kFilesPage, kSolvePage, kDisplayFont, kPrinterFont,
  kViewToolbar, kViewStatusBar, kViewCharts,
  kWindowNew, kWindowCascade, kWindowTile, kWindowArrange,
  kAboutDoc, kHelpCondition, kAboutEmpty, kHelpConditionEmpty,
  kNextPane, kPrevPane,
  kCount,
  // Places in a menu rather than commands.
  kSeparator, kRecentFiles, kOpenWindows,
};
constexpr int kCommandCount = int(Command::kCount);

struct CommandEntry {
  Command command;
  const char* text;    // the menu text
  const char* prompt;  // shown in the status bar while the item is highlighted
  // The platform's standard key of the command (QKeySequence::UnknownKey: none)
  // and further keys in portable text, "; " between them.
  QKeySequence::StandardKey standard;
  const char* keys;
};

// Every command, in the order of Command.
const CommandEntry& EntryOf(Command command);
// Its keys: the standard ones first, then the further ones.
QList<QKeySequence> KeysOf(Command command);

struct MenuLayout {
  const char* title;
  std::vector<Command> items;
};

// The menu bar while a document is open, and while none is.
const std::vector<MenuLayout>& DocumentMenuBar();
const std::vector<MenuLayout>& EmptyMenuBar();

// The text of the recent-file entry or open-window entry `index` (from 0): the
// first nine get their digit as Alt letter.
QString NumberedEntry(int index, const QString& name);

}  // namespace tosk
