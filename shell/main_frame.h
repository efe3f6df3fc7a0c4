// CMainFrame: the multiple-document main window. Its documents and child windows
// are in main_frame.cpp, its actions, menus, toolbar and status bar in
// main_menus.cpp, the page and run commands in run_commands.cpp.
// CTosk1App: the process-wide values that all documents share.
#pragma once
#include <QMainWindow>
#include <QMessageBox>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "shell/file_utility_dlg.h"
#include "shell/menu_table.h"
#include "shell/recent_files.h"
#include "shell/tosk_doc.h"
#include "dd/dd_variant.h"
#include "hand/types.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace tosk {

class CTosk1View;

// A window's title as a menu shows it: the modified marker resolved, "&" kept.
QString ShownTitle(const QWidget* window);

struct CTosk1App {
  // The process-wide settings (see settings_scope.h); only their process fields
  // are read.
  SettingsSet shared;
  // The shared run counter the document file carries.
  int32_t runCounter = 0;
  // Numbers the titles of new documents: Tosk11, Tosk12, ...
  int nextDocumentNumber = 1;
  // The settings store: recent files, window layout, last directory; empty: the user's
  // settings (see settings_store.h).
  QString recentFileStore;
  // The solver's file names (not part of the document).
  SolveNames solve;
  // Worker threads of a run; 0: all cores.
  int threads = 0;
};

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(CTosk1App& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  CTosk1App& app() { return app_; }
  QMdiArea* mdiArea() const { return mdi_; }

  // The document and view of the current child window, or null.
  CTosk1Doc* activeDocument() const;
  CTosk1View* activeView() const;
  std::vector<CTosk1Doc*> documents() const;

  // Commands that the tests and the command line drive directly.
  CTosk1Doc* NewDocument();
  // Opens a document; on failure shows the message and returns null, leaving
  // every open document as it was.
  CTosk1Doc* OpenDocumentFile(const QString& path);
  bool SaveDocumentAs(CTosk1Doc* doc, const QString& path);
  // Asks "Save changes to ...?" for a modified document; false when cancelled.
  bool SaveModified(CTosk1Doc* doc);
  bool CloseDocument(CTosk1Doc* doc);

  // The menus of the bar now shown, and an action found by menu and item text.
  QList<QMenu*> currentMenus() const;
  QAction* FindAction(const QString& menuTitle, const QString& itemText) const;
  QAction* action(Command command) const { return actions_[size_t(command)]; }
  QToolBar* toolBar() const { return toolBar_; }
  // The directory of the last document opened or saved through a file dialog,
  // kept in the settings store.
  QString LastDirectory() const;
  void RememberDirectory(const QString& file);
  QStringList recentFiles() const { return recent_.files(); }

  // Message boxes go through here so that the tests can answer them.
  std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&,
                                            QMessageBox::StandardButtons)>
      messageBox;

  // Settings pages of the active document, by menu command.
  void OnStatsSystemPage();
  void OnDdSystemPage();
  void OnFilesSystemPage();
  void OnConditionPage(int owner, int which);  // which: 0 main, 1 second, 2 specific
  void OnSolveNamesPage();

  // Run commands: copy the report and settings into the run's snapshot, open the
  // monitor modally, copy the report back when it closes with OK.
  // A statistics run with `seed`; 0: a seed from the clock. The seed is shown on
  // the monitor and in the status bar and kept for Repeat Statistics.
  void OnRunStatistics(uint64_t seed = 0);
  void OnRunDoubleDummy(DdVariant variant);
  void OnFileUtility();
  void OnSolvePbn();

 signals:
  void menusRebuilt();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class CChildFrame;

  // The action of a command of the menu table; without a handler it stays disabled.
  QAction* Act(Command command, std::function<void()> handler = {});
  void FillMenu(QMenu* menu, const MenuLayout& entry);
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  // CAP, NUM and SCRL follow the lock keys.
  void UpdateLockKeys();
  void RebuildMenuBar();
  void RebuildFileMenus();
  void UpdateCommandStates();
  void UpdateTitles();
  QMdiSubWindow* AddView(CTosk1Doc* doc);
  // Where a new child window goes, with `others` windows open: inside the workspace.
  QRect NewChildGeometry(QMdiSubWindow* child, int others) const;
  // The child window of the active document (the last one when none is active).
  QMdiSubWindow* ActiveChild() const;
  // Brings a child window to the front with the focus in its view.
  void ActivateChild(QMdiSubWindow* child);
  int ViewCount(CTosk1Doc* doc) const;
  void ChildClosed(CTosk1Doc* doc);
  void AddRecent(const QString& path);
  // Window geometry, toolbar and status bar, and whether child windows open
  // maximized, from and to the settings store.
  void RestoreLayout();
  void SaveLayout() const;

  void OnFileOpen();
  bool OnFileSave(CTosk1Doc* doc);
  bool OnFileSaveAs(CTosk1Doc* doc);
  void OnFilePrintSetup();
  void OnAbout();
  void OnConditionHelp();
  void OnNewWindow();
  void ArrangeIcons();

  // A system page over the active document's settings; OK applies them.
  template <class Page>
  void EditSystemPage();
  // Stores a page's result: the document's part in the document (now modified),
  // the process-wide part for every document.
  void ApplySettings(CTosk1Doc* doc, const SettingsSet& edited);

  // Shows what CheckSettings says of the settings of a run about to start;
  // false (nothing may run) when any of it is an error.
  // statistics: a run that also needs every seat able to take a hand.
  bool SettingsAllowRun(const SettingsSet& settings, bool statistics = false);
  // Shows `monitor` modally and takes its report into the document on OK, with
  // the run's statistics document for the charts (none: the charts go too).
  // `name` says in the status bar which run ended, and how.
  void RunMonitorFor(CTosk1Doc* doc, RunMonitor& monitor, const QString& name,
                     std::shared_ptr<const ChartRun> charts = nullptr);
  // The status bar's text when no prompt is shown: "Ready", or how the last run ended.
  void ShowStatus(const QString& text);

  QMessageBox::StandardButton Message(QMessageBox::Icon icon, const QString& text,
                                      QMessageBox::StandardButtons buttons = QMessageBox::Ok);

  CTosk1App& app_;
  QMdiArea* mdi_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* ready_ = nullptr;
  QList<QLabel*> lockLabels_;

  // Menus of the bar with a document and of the bar without one.
  QList<QMenu*> docMenus_;
  QList<QMenu*> emptyMenus_;
  QList<const MenuLayout*> docLayouts_;
  QList<const MenuLayout*> emptyLayouts_;
  std::array<QAction*, kCommandCount> actions_{};
  QMenu* fileMenu_ = nullptr;
  QMenu* emptyFileMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  bool showingDocMenus_ = false;
  bool childrenMaximized_ = false;

  RecentFiles recent_;
  QList<QAction*> recentActions_;
  QAction* recentPlaceholder_ = nullptr;

  // Commands, by their menu text (also in actions_, by command).
  struct Commands {
    QAction *fileNew, *fileOpen, *fileClose, *fileSave, *fileSaveAs, *filePrint,
        *filePrintPreview, *filePrintSetup, *fileExit;
    QAction *undo, *cut, *copy, *paste;
    QAction *runStats, *runStatsAgain, *runDd, *runFileUtility, *runBridge3, *runBridge5, *runBridge6,
        *runBridge7, *runBridge8, *runSolve;
    QAction* seatPages[kSeats][2];
    QAction* specificPages[kSeats];
    QAction *nsMain, *nsSecond, *ewMain, *ewSecond;
    QAction *statsPage, *ddPage, *filesPage, *solvePage, *displayFont, *printerFont;
    QAction *viewToolbar, *viewStatusBar, *viewCharts;
    QAction *windowNew, *windowCascade, *windowTile, *windowArrange;
    QAction *aboutDoc, *helpCondition, *aboutEmpty, *helpConditionEmpty;
    QAction *nextPane, *prevPane;
  } c_{};
};

}  // namespace tosk
