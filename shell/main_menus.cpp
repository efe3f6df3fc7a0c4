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
#include <QToolBar>

#include "shell/main_frame.h"
#include "shell/chart_window.h"
#include "shell/condition_pages.h"
#include "shell/toolbar_icons.h"
#include "shell/tosk_view.h"

namespace tosk {
namespace {

QString StripAmpersands(QString s) {
  s.remove(QLatin1Char('&'));
  return s;
}

}  // namespace

QAction* CMainFrame::Act(const QString& text, const QString& tip, std::function<void()> handler,
                         QList<QKeySequence> keys) {
  auto* a = new QAction(text, this);
  a->setStatusTip(tip);
  if (!keys.isEmpty()) {
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::ApplicationShortcut);
  }
  if (handler) {
    connect(a, &QAction::triggered, this, [handler] { handler(); });
  } else {
    // Commands without a handler are shown disabled.
    a->setEnabled(false);
    a->setProperty("noHandler", true);
  }
  addAction(a);  // keys work whichever menu bar is shown
  return a;
}

void CMainFrame::CreateActions() {
  using K = QKeySequence;
  auto view = [this](void (CTosk1View::*cmd)()) {
    return [this, cmd] {
      if (CTosk1View* v = activeView()) (v->*cmd)();
    };
  };
  c_.fileNew = Act("&New", "Create a new document", [this] { NewDocument(); }, {K(Qt::CTRL | Qt::Key_N)});
  c_.fileOpen = Act("&Open...", "Open an existing document", [this] { OnFileOpen(); }, {K(Qt::CTRL | Qt::Key_O)});
  c_.fileClose = Act("&Close", "Close the active document", [this] { CloseDocument(activeDocument()); });
  c_.fileSave = Act("&Save", "Save the active document", [this] { OnFileSave(activeDocument()); },
                    {K(Qt::CTRL | Qt::Key_S)});
  c_.fileSaveAs = Act("Save &As...", "Save the active document with a new name",
                      [this] { OnFileSaveAs(activeDocument()); });
  c_.filePrint = Act("&Print...", "Print the active document", view(&CTosk1View::OnFilePrint),
                     {K(Qt::CTRL | Qt::Key_P)});
  c_.filePrintPreview = Act("Print Pre&view", "Display full pages", view(&CTosk1View::OnFilePrintPreview));
  c_.filePrintSetup = Act("P&rint Setup...", "Change the printer and printing options",
                          [this] { OnFilePrintSetup(); });
  c_.fileExit = Act("E&xit", "Quit the application; prompts to save documents", [this] { close(); });

  c_.undo = Act("&Undo", "Undo the last action", {}, {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)});
  c_.cut = Act("Cu&t", "Cut the selection and put it on the Clipboard", {},
               {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)});
  c_.copy = Act("&Copy", "Copy the selection and put it on the Clipboard", {},
                {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_I), K(Qt::CTRL | Qt::Key_Insert)});
  c_.paste = Act("&Paste", "Insert Clipboard contents", {},
                 {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)});

  c_.runStats = Act("Run Get Statistics", "run Zorvan's bridge statistic program", [this] { OnRunStatistics(); },
                    {K(Qt::Key_F11)});
  auto dd = [this](DdVariant v) { return [this, v] { OnRunDoubleDummy(v); }; };
  c_.runDd = Act("Double Dummy Analysis", "Double dummy analysis of text files", dd(DdVariant::kBridge2));
  c_.runFileUtility = Act("File Utility", "Convert, merge, sort and check deal files", [this] { OnFileUtility(); });
  c_.runBridge3 = Act("DD use binary pbb file", "Double dummy analysis of binary files", dd(DdVariant::kBridge3));
  c_.runBridge5 = Act("DD  pbb and binary hand", "Double dummy analysis with binary hands", dd(DdVariant::kBridge5));
  c_.runBridge6 = Act("DDbridge6", "Double dummy analysis bridge6", dd(DdVariant::kBridge6));
  c_.runBridge7 = Act("DD bridge7", "Double dummy analysis bridge7", dd(DdVariant::kBridge7));
  c_.runBridge8 = Act("DD bridge8", "Double dummy analysis bridge8", dd(DdVariant::kBridge8));
  c_.runSolve = Act("Solve PBN file", "Solve every deal of a PBN file double dummy", [this] { OnSolvePbn(); });

  const char* seatNames[4] = {"North", "South", "East", "West"};
  // The prompts of the seat pages; East has none of its own.
  const char* seatTips[4][2] = {{"hand 1 main condition screen", "hand 1 second condition screen"},
                                {"hand 2 main condition screen", "hand 3 second condition screen"},
                                {"", ""},
                                {"hand 4 main condition screen", "hand 4 second condition screen"}};
  for (int s = 0; s < 4; ++s) {
    c_.seatPages[s][0] = Act(QStringLiteral("%1 condition").arg(seatNames[s]), seatTips[s][0],
                             [this, s] { OnConditionPage(s, 0); });
    c_.seatPages[s][1] = Act(QStringLiteral("%1 condition2").arg(seatNames[s]), seatTips[s][1],
                             [this, s] { OnConditionPage(s, 1); });
    c_.specificPages[s] = Act(QStringLiteral("%1 specific 13 cards").arg(seatNames[s]), QString(),
                              [this, s] { OnConditionPage(s, 2); });
  }
  c_.nsMain = Act("NS Combine Condition", "", [this] { OnConditionPage(int(PageOwner::kNorthSouth), 0); });
  c_.nsSecond = Act("NS Combine Condition2", "", [this] { OnConditionPage(int(PageOwner::kNorthSouth), 1); });
  c_.ewMain = Act("EW Combine Condition", "");
  c_.ewSecond = Act("EW Combine Condition2", "");

  c_.statsPage = Act("System parameter for statistic only", "Enter maximum first hands to generate, etc.",
                     [this] { OnStatsSystemPage(); }, {K(Qt::Key_F10)});
  c_.ddPage = Act("System parameter for double dummy only", "Double dummy options", [this] { OnDdSystemPage(); });
  c_.filesPage = Act("System parameter for file conversion only", "File conversion options",
                     [this] { OnFilesSystemPage(); });
  c_.solvePage = Act("System parameter for solve PBN file", "Solve PBN file names", [this] { OnSolveNamesPage(); });
  c_.displayFont = Act("&Font for Display", "Change font for display only", view(&CTosk1View::OnDisplayFont),
                       {K(Qt::CTRL | Qt::Key_F)});
  c_.printerFont = Act("Printer Fone", "Change font for printer only", view(&CTosk1View::OnPrinterFont));

  c_.viewToolbar = Act("&Toolbar", "Show or hide the toolbar", [this] {
    toolBar_->setVisible(c_.viewToolbar->isChecked());
  });
  c_.viewStatusBar = Act("&Status Bar", "Show or hide the status bar", [this] {
    statusBar()->setVisible(c_.viewStatusBar->isChecked());
  });
  c_.viewCharts = Act("&Charts", "Chart the statistics of the last run", [this] {
    CTosk1Doc* doc = activeDocument();
    if (doc && !OpenChartWindow(*doc, this))
      Message(QMessageBox::Information,
              QStringLiteral("No statistics to chart yet: run Get Statistics or a double dummy analysis first."));
  });
  c_.viewToolbar->setCheckable(true);
  c_.viewToolbar->setChecked(true);
  c_.viewStatusBar->setCheckable(true);
  c_.viewStatusBar->setChecked(true);

  c_.windowNew = Act("&New Window", "Open another window for the active document", [this] { OnNewWindow(); });
  c_.windowCascade = Act("&Cascade", "Arrange windows so they overlap", [this] { mdi_->cascadeSubWindows(); });
  c_.windowTile = Act("&Tile", "Arrange windows as non-overlapping tiles", [this] { mdi_->tileSubWindows(); });
  c_.windowArrange = Act("&Arrange Icons", "Arrange icons at the bottom of the window", [this] { ArrangeIcons(); });

  c_.aboutDoc = Act("&About RAVEzidiv", "Display program information, version number and copyright",
                    [this] { OnAbout(); });
  c_.helpCondition = Act("Help Hand Condition", "Display Condition1", [this] { OnConditionHelp(); });
  c_.aboutEmpty = Act("&About tosk1...", "Display program information, version number and copyright",
                      [this] { OnAbout(); });
  c_.helpConditionEmpty = Act("Condition1", "Display Condition1", [this] { OnConditionHelp(); });

  c_.nextPane = Act("Next Pane", "Switch to the next window pane", [this] { mdi_->activateNextSubWindow(); },
                    {K(Qt::Key_F6)});
  c_.prevPane = Act("Previous Pane", "Switch back to the previous window pane",
                    [this] { mdi_->activatePreviousSubWindow(); }, {K(Qt::SHIFT | Qt::Key_F6)});
}

void CMainFrame::CreateMenus() {
  auto menu = [this](const QString& title, QList<QAction*> items) {
    auto* m = new QMenu(title, this);
    for (QAction* a : items) {
      if (a)
        m->addAction(a);
      else
        m->addSeparator();
    }
    return m;
  };
  fileMenu_ = new QMenu(QStringLiteral("&File"), this);
  emptyFileMenu_ = new QMenu(QStringLiteral("&File"), this);
  RebuildFileMenus();

  QMenu* edit = menu("&Edit", {c_.undo, nullptr, c_.cut, c_.copy, c_.paste});
  QMenu* run = menu("Run program", {c_.runStats, c_.runDd, c_.runFileUtility, c_.runBridge3, c_.runBridge5,
                                    c_.runBridge6, c_.runBridge7, c_.runBridge8, nullptr, c_.runSolve});
  QMenu* single = menu("Single hand conditions",
                       {c_.seatPages[0][0], c_.seatPages[0][1], nullptr, c_.seatPages[1][0], c_.seatPages[1][1],
                        nullptr, c_.seatPages[2][0], c_.seatPages[2][1], nullptr, c_.seatPages[3][0],
                        c_.seatPages[3][1]});
  QMenu* specific = menu("Enter Specific Cards",
                         {c_.specificPages[0], c_.specificPages[1], c_.specificPages[2], c_.specificPages[3]});
  QMenu* pairs = menu("NS/EW hand conditions", {c_.nsMain, c_.nsSecond, nullptr, c_.ewMain, c_.ewSecond});
  QMenu* option = menu("Option", {c_.statsPage, c_.ddPage, c_.filesPage, c_.solvePage, nullptr, c_.displayFont, c_.printerFont});
  QMenu* viewMenu = menu("&View", {c_.viewToolbar, c_.viewStatusBar, nullptr, c_.viewCharts});
  windowMenu_ = menu("&Window", {c_.windowNew, c_.windowCascade, c_.windowTile, c_.windowArrange});
  // The list of open windows follows the arrangement commands.
  connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
    windowMenu_->clear();
    for (QAction* a : {c_.windowNew, c_.windowCascade, c_.windowTile, c_.windowArrange}) windowMenu_->addAction(a);
    QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    if (!windows.isEmpty()) windowMenu_->addSeparator();
    for (int i = 0; i < windows.size(); ++i) {
      QMdiSubWindow* w = windows[i];
      QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(w->windowTitle()));
      a->setCheckable(true);
      a->setChecked(w == mdi_->currentSubWindow());
      connect(a, &QAction::triggered, this, [this, w] { mdi_->setActiveSubWindow(w); });
    }
  });
  QMenu* help = menu("&Help", {c_.aboutDoc, nullptr, c_.helpCondition});
  QMenu* emptyHelp = menu("&Help", {c_.aboutEmpty, nullptr, c_.helpConditionEmpty});

  docMenus_ = {fileMenu_, edit, run, single, specific, pairs, option, viewMenu, windowMenu_, help};
  emptyMenus_ = {emptyFileMenu_, viewMenu, emptyHelp};
}

void CMainFrame::RebuildFileMenus() {
  if (!fileMenu_) return;
  for (QAction* a : recentActions_) a->deleteLater();
  recentActions_.clear();
  if (!recentPlaceholder_) {
    recentPlaceholder_ = new QAction(QStringLiteral("Recent File"), this);
    recentPlaceholder_->setEnabled(false);
  }
  const QDir here = QDir::current();
  const QStringList& recent = recent_.files();
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QString shown = path.startsWith(here.absolutePath() + '/') ? here.relativeFilePath(path) : path;
    auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this);
    a->setStatusTip(QStringLiteral("Open this document"));
    connect(a, &QAction::triggered, this, [this, path] {
      if (!OpenDocumentFile(path)) {
        recent_.Remove(path);
        RebuildFileMenus();
      }
    });
    recentActions_ << a;
  }
  auto addRecent = [this](QMenu* m) {
    if (recentActions_.isEmpty())
      m->addAction(recentPlaceholder_);
    else
      for (QAction* a : recentActions_) m->addAction(a);
  };
  fileMenu_->clear();
  for (QAction* a : {c_.fileNew, c_.fileOpen, c_.fileClose, c_.fileSave, c_.fileSaveAs}) fileMenu_->addAction(a);
  fileMenu_->addSeparator();
  for (QAction* a : {c_.filePrint, c_.filePrintPreview, c_.filePrintSetup}) fileMenu_->addAction(a);
  fileMenu_->addSeparator();
  addRecent(fileMenu_);
  fileMenu_->addSeparator();
  fileMenu_->addAction(c_.fileExit);

  emptyFileMenu_->clear();
  emptyFileMenu_->addAction(c_.fileNew);
  emptyFileMenu_->addAction(c_.fileOpen);
  emptyFileMenu_->addSeparator();
  emptyFileMenu_->addAction(c_.filePrintSetup);
  emptyFileMenu_->addSeparator();
  addRecent(emptyFileMenu_);
  emptyFileMenu_->addSeparator();
  emptyFileMenu_->addAction(c_.fileExit);
}

void CMainFrame::RebuildMenuBar() {
  const bool hasDoc = activeDocument() != nullptr;
  if (menuBar()->actions().isEmpty() || hasDoc != showingDocMenus_) {
    menuBar()->clear();
    for (QMenu* m : hasDoc ? docMenus_ : emptyMenus_) menuBar()->addMenu(m);
    showingDocMenus_ = hasDoc;
    emit menusRebuilt();
  }
  UpdateCommandStates();
}

QList<QMenu*> CMainFrame::currentMenus() const { return showingDocMenus_ ? docMenus_ : emptyMenus_; }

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
  QList<QAction*> needDoc = {c_.fileClose, c_.fileSave, c_.fileSaveAs, c_.filePrint, c_.filePrintPreview,
                             c_.nsMain, c_.nsSecond, c_.statsPage, c_.ddPage, c_.filesPage, c_.solvePage,
                             c_.runStats, c_.runDd, c_.runFileUtility, c_.runBridge3, c_.runBridge5,
                             c_.runBridge6, c_.runBridge7, c_.runBridge8, c_.runSolve,
                             c_.displayFont, c_.printerFont, c_.windowNew, c_.windowCascade,
                             c_.windowTile, c_.windowArrange, c_.nextPane, c_.prevPane, c_.viewCharts};
  for (int s = 0; s < 4; ++s) needDoc << c_.seatPages[s][0] << c_.seatPages[s][1] << c_.specificPages[s];
  for (QAction* a : needDoc)
    if (!a->property("noHandler").toBool()) a->setEnabled(hasDoc);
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
  statusBar()->addWidget(ready_, 1);
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* l = new QLabel(QString::fromLatin1(indicator), this);
    l->setObjectName(QString::fromLatin1(indicator));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
    // The lock states cannot be read portably; the indicators show greyed.
    l->setEnabled(false);
    statusBar()->addPermanentWidget(l);
  }
}
}  // namespace tosk
