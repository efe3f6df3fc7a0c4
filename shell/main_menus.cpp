// The main frame's commands: every action with its text, prompt and keys, the
// two menu bars (with and without a document), the recent-file entries, the
// toolbar and the status bar.
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "shell/main_frame.h"
#include "shell/menu_table.h"
#include "shell/chart_window.h"
#include "shell/condition_pages.h"
#include "shell/lock_keys.h"
#include "shell/toolbar_icons.h"
#include "shell/tosk_view.h"

namespace tosk {
namespace {

// Removes every "&", so "&Open..." and "Open..." compare equal in FindAction; a doubled "&&" goes
// too, which still matches because both sides pass through here.
QString StripAmpersands(QString s) {
  s.remove(QLatin1Char('&'));
  return s;
}

}  // namespace

// A window's title as its title bar shows it: the "[*]" placeholder becomes "*"
// when the document is modified and goes otherwise; "&" is no mnemonic here.
QString ShownTitle(const QWidget* window) {
  QString title = window->windowTitle();
  title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
  // Doubling keeps a literal "&" from becoming an Alt letter once the title is menu text, e.g.
  // "N&S.dea" becomes "N&&S.dea" and is shown as "N&S.dea".
  return title.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Builds one QAction from the command's table entry (text, prompt, merged keys), stores it in
// actions_ under the command's number for FillMenu, and returns it for the c_ field, so
// CreateActions must run before CreateMenus and CreateToolBar.
QAction* CMainFrame::Act(Command command, std::function<void()> handler) {
  const CommandEntry& entry = EntryOf(command);
  auto* a = new QAction(QString::fromLatin1(entry.text), this);
  a->setStatusTip(QString::fromLatin1(entry.prompt));
  const QList<QKeySequence> keys = KeysOf(command);
  if (!keys.isEmpty()) {
    a->setShortcuts(keys);
    // Application-wide, so a key fires whenever any window of the program is active, not only the
    // main frame.
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  if (handler) {
    connect(a, &QAction::triggered, this, [handler] { handler(); });
  } else {
    // Commands without a handler are shown disabled.
    a->setEnabled(false);
    // UpdateCommandStates reads this mark and leaves such actions disabled even with a document
    // open.
    a->setProperty("noHandler", true);
  }
  addAction(a);  // keys work whichever menu bar is shown
  // One slot per Command value: calling Act twice for a command replaces the stored pointer.
  actions_[size_t(command)] = a;
  return a;
}

void CMainFrame::CreateActions() {
  using C = Command;
  // Wraps a CTosk1View member so the trigger runs it on the view active at that moment, and does
  // nothing when there is none.
  auto view = [this](void (CTosk1View::*cmd)()) {
    return [this, cmd] {
      if (CTosk1View* v = activeView()) (v->*cmd)();
    };
  };
  c_.fileNew = Act(C::kFileNew, [this] { NewDocument(); });
  c_.fileOpen = Act(C::kFileOpen, [this] { OnFileOpen(); });
  c_.fileClose = Act(C::kFileClose, [this] { CloseDocument(activeDocument()); });
  c_.fileSave = Act(C::kFileSave, [this] { OnFileSave(activeDocument()); });
  c_.fileSaveAs = Act(C::kFileSaveAs, [this] { OnFileSaveAs(activeDocument()); });
  c_.filePrint = Act(C::kFilePrint, view(&CTosk1View::OnFilePrint));
  c_.filePrintPreview = Act(C::kFilePrintPreview, view(&CTosk1View::OnFilePrintPreview));
  c_.filePrintSetup = Act(C::kFilePrintSetup, [this] { OnFilePrintSetup(); });
  c_.fileExit = Act(C::kFileExit, [this] { close(); });

  // The Edit commands get no handler, so they and their toolbar buttons stay disabled.
  c_.undo = Act(C::kUndo);
  c_.cut = Act(C::kCut);
  c_.copy = Act(C::kCopy);
  c_.paste = Act(C::kPaste);

  c_.runStats = Act(C::kRunStats, [this] { OnRunStatistics(); });
  c_.runStatsAgain = Act(C::kRunStatsAgain, [this] {
    // A last seed of 0 counts as no earlier run; UpdateCommandStates disables the item by the same
    // test.
    if (CTosk1Doc* doc = activeDocument(); doc && doc->lastSeed()) OnRunStatistics(doc->lastSeed());
  });
  // Each call makes a handler bound to its own variant, so the double dummy items differ only in
  // the DdVariant they pass.
  auto dd = [this](DdVariant v) { return [this, v] { OnRunDoubleDummy(v); }; };
  c_.runDd = Act(C::kRunDd, dd(DdVariant::kBridge2));
  c_.runFileUtility = Act(C::kRunFileUtility, [this] { OnFileUtility(); });
  c_.runBridge3 = Act(C::kRunBridge3, dd(DdVariant::kBridge3));
  c_.runBridge5 = Act(C::kRunBridge5, dd(DdVariant::kBridge5));
  c_.runBridge6 = Act(C::kRunBridge6, dd(DdVariant::kBridge6));
  c_.runBridge7 = Act(C::kRunBridge7, dd(DdVariant::kBridge7));
  c_.runBridge8 = Act(C::kRunBridge8, dd(DdVariant::kBridge8));
  c_.runSolve = Act(C::kRunSolve, [this] { OnSolvePbn(); });

  // Seats in the order of PageOwner: North, South, East, West.
  const C seatCommands[kSeats][3] = {{C::kNorthMain, C::kNorthSecond, C::kNorthSpecific},
                                {C::kSouthMain, C::kSouthSecond, C::kSouthSpecific},
                                {C::kEastMain, C::kEastSecond, C::kEastSpecific},
                                {C::kWestMain, C::kWestSecond, C::kWestSpecific}};
  // Row s feeds one seat's three actions; the second argument is the column, 0 and 1 for the two
  // condition pages and 2 for specific cards, e.g. s 2 with column 2 is kEastSpecific.
  for (int s = 0; s < kSeats; ++s) {
    c_.seatPages[s][0] = Act(seatCommands[s][0], [this, s] { OnConditionPage(s, 0); });
    c_.seatPages[s][1] = Act(seatCommands[s][1], [this, s] { OnConditionPage(s, 1); });
    c_.specificPages[s] = Act(seatCommands[s][2], [this, s] { OnConditionPage(s, 2); });
  }
  // The combined North-South pages pass PageOwner::kNorthSouth in place of a seat number, with the
  // same page columns.
  c_.nsMain = Act(C::kNsMain, [this] { OnConditionPage(int(PageOwner::kNorthSouth), 0); });
  c_.nsSecond = Act(C::kNsSecond, [this] { OnConditionPage(int(PageOwner::kNorthSouth), 1); });
  c_.ewMain = Act(C::kEwMain);
  c_.ewSecond = Act(C::kEwSecond);

  c_.statsPage = Act(C::kStatsPage, [this] { OnStatsSystemPage(); });
  c_.ddPage = Act(C::kDdPage, [this] { OnDdSystemPage(); });
  c_.filesPage = Act(C::kFilesPage, [this] { OnFilesSystemPage(); });
  c_.solvePage = Act(C::kSolvePage, [this] { OnSolveNamesPage(); });
  c_.displayFont = Act(C::kDisplayFont, view(&CTosk1View::OnDisplayFont));
  c_.printerFont = Act(C::kPrinterFont, view(&CTosk1View::OnPrinterFont));

  // Qt flips a checkable action's state before triggered is emitted, so isChecked() already holds
  // the state to apply.
  c_.viewToolbar = Act(C::kViewToolbar, [this] { toolBar_->setVisible(c_.viewToolbar->isChecked()); });
  c_.viewStatusBar = Act(C::kViewStatusBar, [this] { statusBar()->setVisible(c_.viewStatusBar->isChecked()); });
  // Without an active document nothing happens; the message shows only when OpenChartWindow
  // returns false.
  c_.viewCharts = Act(C::kViewCharts, [this] {
    CTosk1Doc* doc = activeDocument();
    if (doc && !OpenChartWindow(*doc, this))
      Message(QMessageBox::Information,
              QStringLiteral("No statistics to chart yet: run Get Statistics or a double dummy analysis first."));
  });
  // Both start checked because the toolbar and status bar start visible; Act knows nothing of
  // check states.
  c_.viewToolbar->setCheckable(true);
  c_.viewToolbar->setChecked(true);
  c_.viewStatusBar->setCheckable(true);
  c_.viewStatusBar->setChecked(true);

  c_.windowNew = Act(C::kWindowNew, [this] { OnNewWindow(); });
  c_.windowCascade = Act(C::kWindowCascade, [this] { mdi_->cascadeSubWindows(); });
  c_.windowTile = Act(C::kWindowTile, [this] { mdi_->tileSubWindows(); });
  c_.windowArrange = Act(C::kWindowArrange, [this] { ArrangeIcons(); });

  // About and condition help exist twice because the two bars give them different texts; each pair
  // runs the same handler.
  c_.aboutDoc = Act(C::kAboutDoc, [this] { OnAbout(); });
  c_.helpCondition = Act(C::kHelpCondition, [this] { OnConditionHelp(); });
  c_.aboutEmpty = Act(C::kAboutEmpty, [this] { OnAbout(); });
  c_.helpConditionEmpty = Act(C::kHelpConditionEmpty, [this] { OnConditionHelp(); });

  c_.nextPane = Act(C::kNextPane, [this] { mdi_->activateNextSubWindow(); });
  c_.prevPane = Act(C::kPrevPane, [this] { mdi_->activatePreviousSubWindow(); });
}

// Fills `m` from its table entry; the recent files and the open windows go
// where the table puts them.
void CMainFrame::FillMenu(QMenu* m, const MenuLayout& entry) {
  // FillMenu runs on every rebuild and each time the Window menu opens, so the menu is emptied
  // first; clear() deletes the menu-owned window entries made below, while the frame's shared
  // actions are only removed.
  m->clear();
  for (Command item : entry.items) {
    switch (item) {
      case Command::kSeparator:
        m->addSeparator();
        break;
      case Command::kRecentFiles:
        if (recentActions_.isEmpty())
          m->addAction(recentPlaceholder_);
        else
          m->addActions(recentActions_);
        break;
      case Command::kOpenWindows: {
        const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
        // The separator appears only when at least one child window exists.
        if (!windows.isEmpty()) m->addSeparator();
        for (int i = 0; i < windows.size(); ++i) {
          QMdiSubWindow* w = windows[i];
          QAction* a = m->addAction(NumberedEntry(i, ShownTitle(w)));
          a->setCheckable(true);
          a->setChecked(w == mdi_->currentSubWindow());
          // Entries are remade on each opening, so the captured subwindow is one listed at that
          // time.
          connect(a, &QAction::triggered, this, [this, w] { ActivateChild(w); });
        }
        break;
      }
      default:
        // Any other value must be a command below kCount whose action Act has stored.
        m->addAction(actions_[size_t(item)]);
    }
  }
}

void CMainFrame::CreateMenus() {
  recentPlaceholder_ = new QAction(QStringLiteral("Recent File"), this);
  recentPlaceholder_->setEnabled(false);
  // One QMenu per title: the bars share the View menu.
  auto make = [this](const std::vector<MenuLayout>& bar, QList<QMenu*>& menus, QList<const MenuLayout*>& layouts) {
    for (const MenuLayout& entry : bar) {
      QMenu* m = nullptr;
      for (int i = 0; i < docMenus_.size() && !m; ++i)
        if (docLayouts_[i]->items == entry.items) m = docMenus_[i];
      if (!m) {
        m = new QMenu(QString::fromLatin1(entry.title), this);
        FillMenu(m, entry);
      }
      menus << m;
      layouts << &entry;
    }
  };
  make(DocumentMenuBar(), docMenus_, docLayouts_);
  make(EmptyMenuBar(), emptyMenus_, emptyLayouts_);
  // Both tables put File first, which RebuildFileMenus relies on.
  fileMenu_ = docMenus_[0];
  emptyFileMenu_ = emptyMenus_[0];
  for (int i = 0; i < docMenus_.size(); ++i) {
    const MenuLayout* entry = docLayouts_[i];
    // Only the menu listing kOpenWindows becomes windowMenu_ and gets the refresh on opening.
    if (std::find(entry->items.begin(), entry->items.end(), Command::kOpenWindows) == entry->items.end()) continue;
    windowMenu_ = docMenus_[i];
    // The list of open windows is made as the menu opens.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this, entry] { FillMenu(windowMenu_, *entry); });
  }
  // FillMenu above could only place the placeholder, as recentActions_ was still empty.
  RebuildFileMenus();
}

void CMainFrame::RebuildFileMenus() {
  // Nothing to fill until CreateMenus has set fileMenu_.
  if (!fileMenu_) return;
  // deleteLater, not delete: a recent entry's own handler calls this when its file fails to open,
  // and that action is still emitting triggered.
  for (QAction* a : recentActions_) a->deleteLater();
  recentActions_.clear();
  const QDir here = QDir::current();
  const QStringList& recent = recent_.files();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    // Paths under the working directory are shown relative, e.g. with /data/deals current,
    // "/data/deals/a.dea" shows as "a.dea"; the trailing "/" keeps "/data/deals2/b.dea" whole.
    QString shown = path.startsWith(here.absolutePath() + '/') ? here.relativeFilePath(path) : path;
    auto* a = new QAction(NumberedEntry(i, shown.replace(QLatin1Char('&'), QStringLiteral("&&"))), this);
    a->setStatusTip(QStringLiteral("Open this document"));
    connect(a, &QAction::triggered, this, [this, path] {
      // A file that no longer opens is dropped from the list and the menus are rebuilt at once.
      if (!OpenDocumentFile(path)) {
        recent_.Remove(path);
        RebuildFileMenus();
      }
    });
    recentActions_ << a;
  }
  // Each bar has its own File menu listing the recent files, so both are refilled.
  FillMenu(fileMenu_, *docLayouts_[0]);
  FillMenu(emptyFileMenu_, *emptyLayouts_[0]);
}

void CMainFrame::RebuildMenuBar() {
  const bool hasDoc = activeDocument() != nullptr;
  // The bar is rebuilt only on the first call or when a document appears or the last one goes, so
  // plain window switches leave it alone; menusRebuilt is emitted only then.
  if (menuBar()->actions().isEmpty() || hasDoc != showingDocMenus_) {
    menuBar()->clear();
    for (QMenu* m : hasDoc ? docMenus_ : emptyMenus_) menuBar()->addMenu(m);
    showingDocMenus_ = hasDoc;
    emit menusRebuilt();
  }
  UpdateCommandStates();
}

QList<QMenu*> CMainFrame::currentMenus() const { return showingDocMenus_ ? docMenus_ : emptyMenus_; }

// Searches only the bar now shown; titles and texts compare with "&" removed, the first match
// wins, and nullptr means no such menu or item.
QAction* CMainFrame::FindAction(const QString& menuTitle, const QString& itemText) const {
  for (QMenu* m : currentMenus()) {
    if (StripAmpersands(m->title()) != StripAmpersands(menuTitle)) continue;
    for (QAction* a : m->actions())
      if (!a->isSeparator() && StripAmpersands(a->text()) == StripAmpersands(itemText)) return a;
  }
  return nullptr;
}

void CMainFrame::UpdateCommandStates() {
  const bool hasDoc = activeDocument() != nullptr;
  // Each of these is enabled exactly when a document is active; commands left out, such as New,
  // Open, Exit and the View toggles, are not touched here.
  QList<QAction*> needDoc = {c_.fileClose, c_.fileSave, c_.fileSaveAs, c_.filePrint, c_.filePrintPreview,
                             c_.nsMain, c_.nsSecond, c_.statsPage, c_.ddPage, c_.filesPage, c_.solvePage,
                             c_.runStats, c_.runDd, c_.runFileUtility, c_.runBridge3, c_.runBridge5,
                             c_.runBridge6, c_.runBridge7, c_.runBridge8, c_.runSolve,
                             c_.displayFont, c_.printerFont, c_.windowNew, c_.windowCascade,
                             c_.windowTile, c_.windowArrange, c_.nextPane, c_.prevPane, c_.viewCharts};
  for (int s = 0; s < kSeats; ++s) needDoc << c_.seatPages[s][0] << c_.seatPages[s][1] << c_.specificPages[s];
  for (QAction* a : needDoc)
    if (!a->property("noHandler").toBool()) a->setEnabled(hasDoc);
  // hasDoc is tested first, so activeDocument() is dereferenced only when non-null; the seed test
  // keeps the item off until the document has a recorded run.
  c_.runStatsAgain->setEnabled(hasDoc && activeDocument()->lastSeed() != 0);
}

void CMainFrame::CreateToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Toolbar"));
  toolBar_->setObjectName(QStringLiteral("toolbar"));
  toolBar_->setIconSize(QSize(16, 15));
  toolBar_->setMovable(true);
  // Hidden from its own context menu, the toolbar still unticks View > Toolbar.
  connect(toolBar_, &QToolBar::visibilityChanged, c_.viewToolbar, &QAction::setChecked);
  struct Button {
    QAction* action;
    ToolIcon icon;
  };
  // Buttons are the same QActions as the menu items, so they share enabled state, keys and
  // prompts.
  auto add = [this](std::initializer_list<Button> buttons) {
    for (const Button& b : buttons) {
      b.action->setIcon(MakeToolIcon(b.icon));
      toolBar_->addAction(b.action);
    }
  };
  add({{c_.fileNew, ToolIcon::kNew}, {c_.fileOpen, ToolIcon::kOpen}, {c_.fileSave, ToolIcon::kSave}});
  toolBar_->addSeparator();
  add({{c_.cut, ToolIcon::kCut}, {c_.copy, ToolIcon::kCopy}, {c_.paste, ToolIcon::kPaste}});
  toolBar_->addSeparator();
  add({{c_.filePrint, ToolIcon::kPrint},
       {c_.aboutDoc, ToolIcon::kAbout},
       {c_.runStats, ToolIcon::kRunStats},
       {c_.runDd, ToolIcon::kDoubleDummy},
       {c_.seatPages[0][0], ToolIcon::kNorth},
       {c_.seatPages[1][0], ToolIcon::kSouth},
       {c_.seatPages[2][0], ToolIcon::kEast},
       {c_.seatPages[3][0], ToolIcon::kWest},
       {c_.specificPages[0], ToolIcon::kNorth13},
       {c_.specificPages[1], ToolIcon::kSouth13},
       {c_.nsMain, ToolIcon::kNorthSouth},
       {c_.helpCondition, ToolIcon::kHelp},
       {c_.runFileUtility, ToolIcon::kFileUtility}});
  toolBar_->addSeparator();
  add({{c_.viewCharts, ToolIcon::kCharts}});
}

void CMainFrame::CreateStatusBar() {
  ready_ = new QLabel(QStringLiteral("Ready"), this);
  // Stretch 1 gives the message label all free width and pushes the lock indicators to the right.
  statusBar()->addWidget(ready_, 1);
  // Asked once: where the platform cannot report lock states, the indicators stay hidden and no
  // timer is made.
  const bool known = ReadLockKeys().has_value();
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* l = new QLabel(QString::fromLatin1(indicator), this);
    l->setObjectName(QString::fromLatin1(indicator));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    // Each label gets the width of the widest text, "SCRL", plus 10 pixels, so all three are
    // equally wide.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
    // Disabled draws the label greyed; UpdateLockKeys enables it while its key is on.
    l->setEnabled(false);
    // Where the platform does not tell the lock states, no indicator pretends to.
    l->setVisible(known);
    statusBar()->addPermanentWidget(l);
    lockLabels_ << l;
  }
  if (known) {
    // A lock key may change while another program has the keyboard: the state
    // is read a few times a second rather than from this window's key events.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &CMainFrame::UpdateLockKeys);
    poll->start(250);
    // Sets the labels now rather than after the first tick.
    UpdateLockKeys();
  }
}

void CMainFrame::ShowStatus(const QString& text) { ready_->setText(text); }

void CMainFrame::UpdateLockKeys() {
  const std::optional<LockKeys> keys = ReadLockKeys();
  // The labels were added as CAP, NUM, SCRL, the order read below; a failed read leaves them as
  // they were.
  if (!keys || lockLabels_.size() != 3) return;
  lockLabels_[0]->setEnabled(keys->caps);
  lockLabels_[1]->setEnabled(keys->num);
  lockLabels_[2]->setEnabled(keys->scroll);
}
}  // namespace tosk
