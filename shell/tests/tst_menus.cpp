// The main window's menu bars, keys, toolbar, status bar, recent files and the
// "save changes?" question.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include "shell/about_box.h"
#include "shell/lock_keys.h"
#include "shell/menu_table.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;

namespace {

// The commands that have no handler and stay disabled.
bool WithoutHandler(Command c) {
  return c == Command::kUndo || c == Command::kCut || c == Command::kCopy || c == Command::kPaste ||
         c == Command::kEwMain || c == Command::kEwSecond;
}

QStringList MenuTitles(CMainFrame& f) {
  QStringList titles;
  for (QAction* a : f.menuBar()->actions()) titles << a->text();
  return titles;
}

QStringList ItemTexts(QMenu* m) {
  QStringList items;
  for (QAction* a : m->actions()) items << (a->isSeparator() ? QStringLiteral("|") : a->text());
  return items;
}

// The Alt letter of a caption ("&&" is a plain ampersand), or a null QChar.
QChar Mnemonic(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// The bar shown is the table's: its menus in order, each item the table's
// action with its text, prompt and keys, enabled when it has a handler and
// `enabled` holds; the recent files and open windows where the table puts them.
void CheckBar(CMainFrame& f, const std::vector<MenuLayout>& bar, bool enabled) {
  QStringList titles;
  for (const MenuLayout& m : bar) titles << QString::fromLatin1(m.title);
  QCOMPARE(MenuTitles(f), titles);
  const QList<QMenu*> menus = f.currentMenus();
  for (size_t k = 0; k < bar.size(); ++k) {
    emit menus[int(k)]->aboutToShow();
    const QList<QAction*> shown = menus[int(k)]->actions();
    int i = 0;
    for (Command c : bar[k].items) {
      QVERIFY2(i < shown.size(), bar[k].title);
      if (c == Command::kSeparator) {
        QVERIFY(shown[i++]->isSeparator());
      } else if (c == Command::kRecentFiles) {
        if (f.recentFiles().isEmpty())
          QVERIFY(!shown[i++]->isEnabled());
        else
          i += int(f.recentFiles().size());
      } else if (c == Command::kOpenWindows) {
        i = int(shown.size());
      } else {
        QAction* a = shown[i++];
        const CommandEntry& entry = EntryOf(c);
        QCOMPARE(a, f.action(c));
        QCOMPARE(a->text(), QString::fromLatin1(entry.text));
        QCOMPARE(a->statusTip(), QString::fromLatin1(entry.prompt));
        QCOMPARE(a->shortcuts(), KeysOf(c));
        // Without a document only the commands of the empty bar work (Charts is shared with it).
        // Repeat Statistics waits for a first statistics run.
        QVERIFY2(a->isEnabled() == (!WithoutHandler(c) && (enabled || c != Command::kViewCharts) &&
                                    c != Command::kRunStatsAgain),
                 entry.text);
      }
    }
    QCOMPARE(i, int(shown.size()));
  }
}

// Every menu of the bar and every item of each menu has an Alt letter, none
// taken twice in one menu (nor twice among the menu titles).
void CheckMnemonics(CMainFrame& f) {
  QSet<QChar> bar;
  for (QMenu* m : f.currentMenus()) {
    const QChar title = Mnemonic(m->title());
    QVERIFY2(!title.isNull() && !bar.contains(title), qPrintable(m->title()));
    bar.insert(title);
    emit m->aboutToShow();
    QSet<QChar> items;
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      const QChar c = Mnemonic(a->text());
      QVERIFY2(!c.isNull() || !a->isEnabled(), qPrintable(m->title() + " / " + a->text()));
      if (c.isNull()) continue;
      QVERIFY2(!items.contains(c), qPrintable(m->title() + " / " + a->text()));
      items.insert(c);
    }
  }
}

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT
 private slots:
  void emptyBarHasFileViewHelp() {
    Frame t;
    CheckBar(*t.frame, EmptyMenuBar(), false);
    CheckMnemonics(*t.frame);
    // Document commands on the toolbar are off without a document.
    QList<QAction*> buttons = t.frame->toolBar()->actions();
    QCOMPARE(buttons[2]->text(), QString("&Save"));
    QVERIFY(!buttons[2]->isEnabled());
    QVERIFY(buttons[0]->isEnabled());
  }

  void documentBarHasEveryCommandWithItsKey() {
    Frame t;
    t.frame->NewDocument();
    t.frame->FindAction("&Window", "&New Window")->trigger();
    CheckBar(*t.frame, DocumentMenuBar(), true);
    CheckMnemonics(*t.frame);
    // No key starts two commands; the usual keys open, save, print and quit
    // (Close: closeKeysCloseTheActiveDocument).
    QSet<QString> keys;
    for (int c = 0; c < kCommandCount; ++c)
      for (const QKeySequence& k : KeysOf(Command(c))) {
        QVERIFY2(!keys.contains(k.toString()), qPrintable(k.toString()));
        keys.insert(k.toString());
      }
    for (auto [c, standard] : {std::pair{Command::kFileOpen, QKeySequence::Open},
                               {Command::kFileSave, QKeySequence::Save},
                               {Command::kFilePrint, QKeySequence::Print},
                               {Command::kFileExit, QKeySequence::Quit}})
      for (const QKeySequence& k : QKeySequence::keyBindings(standard))
        QVERIFY2(t.frame->action(c)->shortcuts().contains(k), EntryOf(c).text);
    QVERIFY(t.frame->action(Command::kFileExit)->shortcuts().contains(QKeySequence("Ctrl+Q")));
    // F6 and Shift+F6 move between panes.
    bool f6 = false, shiftF6 = false;
    for (QAction* a : t.frame->actions()) {
      if (a->shortcut() == QKeySequence(Qt::Key_F6)) f6 = true;
      if (a->shortcut() == QKeySequence(Qt::SHIFT | Qt::Key_F6)) shiftF6 = true;
    }
    QVERIFY(f6 && shiftF6);
  }

  // Each of the platform's Close keys closes the active document (through its
  // child window, the keys' one owner: a key with two does nothing).
  void closeKeysCloseTheActiveDocument() {
    Frame t;
    QVERIFY(QTest::qWaitForWindowActive(t.frame.get()));
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    QVERIFY(!keys.isEmpty());
    for (int i = 0; i <= keys.size(); ++i) t.frame->NewDocument();
    for (int i = 0; i < keys.size(); ++i) {
      CTosk1Doc* active = t.frame->activeDocument();
      QTest::keySequence(t.frame->activeView(), keys[i]);
      QTRY_COMPARE(t.frame->documents().size(), size_t(keys.size() - i));
      const std::vector<CTosk1Doc*> open = t.frame->documents();
      QVERIFY2(std::find(open.begin(), open.end(), active) == open.end(), qPrintable(keys[i].toString()));
    }
  }

  void closingTheLastDocumentBringsBackTheEmptyBar() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    QVERIFY(t.frame->CloseDocument(doc));
    QTRY_COMPARE(MenuTitles(*t.frame), QStringList({"&File", "&View", "&Help"}));
  }

  void toolbarIsInOrder() {
    Frame t;
    t.frame->NewDocument();
    using C = Command;
    const C kSep = C::kSeparator;
    const C order[] = {C::kFileNew, C::kFileOpen, C::kFileSave, kSep, C::kCut, C::kCopy, C::kPaste, kSep,
                       C::kFilePrint, C::kAboutDoc, C::kRunStats, C::kRunDd, C::kNorthMain, C::kSouthMain,
                       C::kEastMain, C::kWestMain, C::kNorthSpecific, C::kSouthSpecific, C::kNsMain,
                       C::kHelpCondition, C::kRunFileUtility, kSep, C::kViewCharts};
    const QList<QAction*> buttons = t.frame->toolBar()->actions();
    QCOMPARE(buttons.size(), int(std::size(order)));
    for (int i = 0; i < buttons.size(); ++i)
      QVERIFY(order[i] == kSep ? buttons[i]->isSeparator() : buttons[i] == t.frame->action(order[i]));
    for (QAction* a : t.frame->toolBar()->actions()) QVERIFY(a->isSeparator() || !a->icon().isNull());
  }

  void statusBarShowsReadyIndicatorsAndPrompts() {
    Frame t;
    t.frame->NewDocument();
    QStringList labels;
    for (QLabel* l : t.frame->statusBar()->findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains("Ready"));
    QVERIFY(labels.contains("CAP") && labels.contains("NUM") && labels.contains("SCRL"));
    // Offscreen there are no lock keys to read: the indicators do not pretend.
    for (const char* lock : {"CAP", "NUM", "SCRL"})
      QCOMPARE(t.frame->statusBar()->findChild<QLabel*>(lock)->isHidden(), !ReadLockKeys().has_value());
    struct {
      const char *menu, *item, *tip;
    } prompts[] = {
        {"Run program", "Run Get Statistics", "run Zorvan's bridge statistic program"},
        {"Option", "System parameter for statistic only", "Enter maximum first hands to generate, etc."},
        {"Single hand conditions", "North condition", "hand 1 main condition screen"},
        {"Single hand conditions", "North condition2", "hand 1 second condition screen"},
        {"Single hand conditions", "South condition", "hand 2 main condition screen"},
        {"Single hand conditions", "South condition2", "hand 3 second condition screen"},
        {"Single hand conditions", "West condition", "hand 4 main condition screen"},
        {"Single hand conditions", "West condition2", "hand 4 second condition screen"},
        {"Option", "&Font for Display", "Change font for display only"},
        {"Option", "Printer Fone", "Change font for printer only"},
        {"&Help", "Help Hand Condition", "Display Condition1"},
        {"Option", "System parameter for double dummy only", "Double dummy options"},
        {"Option", "System parameter for file conversion only", "File conversion options"},
    };
    for (const auto& p : prompts) QCOMPARE(t.frame->FindAction(p.menu, p.item)->statusTip(), QString(p.tip));
  }

  void recentFileListKeepsTheLastFour() {
    Frame t;
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
      CTosk1Doc* doc = t.frame->NewDocument();
      paths << t.Path(QStringLiteral("doc%1.tos").arg(i));
      QVERIFY(t.frame->SaveDocumentAs(doc, paths.last()));
    }
    QCOMPARE(t.frame->recentFiles(), QStringList({paths[4], paths[3], paths[2], paths[1]}));
    QStringList items = ItemTexts(t.frame->currentMenus()[0]);
    QVERIFY(items.contains("&1 " + paths[4]));
    QVERIFY(items.contains("&4 " + paths[1]));
    QVERIFY(!items.contains("Recent File"));
    // A new window of the program reads the same list.
    CMainFrame again(t.app);
    QCOMPARE(again.recentFiles(), t.frame->recentFiles());
  }

  void closingAModifiedDocumentAsksToSave() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->SetModified();
    t.answer = QMessageBox::Cancel;
    QVERIFY(!t.frame->CloseDocument(doc));
    QCOMPARE(t.messages, QStringList({"Save changes to " + doc->title() + "?"}));
    QCOMPARE(t.frame->documents().size(), size_t(1));
    // Closing the last window of the document asks too.
    t.frame->mdiArea()->subWindowList().first()->close();
    QCOMPARE(t.frame->mdiArea()->subWindowList().size(), 1);
    t.answer = QMessageBox::No;
    QVERIFY(t.frame->CloseDocument(doc));
    QTRY_VERIFY(t.frame->documents().empty());
  }

  void exitAsksForEveryModifiedDocument() {
    Frame t;
    t.frame->NewDocument()->SetModified();
    t.frame->NewDocument();
    t.answer = QMessageBox::Cancel;
    QVERIFY(!t.frame->close());
    QCOMPARE(t.messages.size(), 1);
    t.answer = QMessageBox::No;
    QVERIFY(t.frame->close());
  }

  // A file opened while the only document is an untouched new one takes its
  // place; beside a touched one it opens in front, inside the workspace.
  void anOpenedFileReplacesAnUntouchedNewDocument() {
    Frame t;
    t.frame->resize(900, 700);
    CTosk1Doc* saved = t.frame->NewDocument();
    QVERIFY(t.frame->SaveDocumentAs(saved, t.Path("one.tos")));
    QVERIFY(t.frame->CloseDocument(saved));
    QTRY_VERIFY(t.frame->documents().empty());
    t.frame->NewDocument();
    CTosk1Doc* one = t.frame->OpenDocumentFile(t.Path("one.tos"));
    QTRY_COMPARE(t.frame->documents(), std::vector<CTosk1Doc*>({one}));
    QVERIFY(t.frame->mdiArea()->subWindowList().first()->isMaximized());

    t.frame->mdiArea()->subWindowList().first()->showNormal();
    CTosk1Doc* touched = t.frame->NewDocument();
    touched->SetModified();
    CTosk1Doc* fresh = t.frame->NewDocument();
    QCOMPARE(t.frame->documents().size(), size_t(3));
    QCOMPARE(t.frame->activeDocument(), fresh);
    const QRect area = t.frame->mdiArea()->viewport()->rect();
    for (QMdiSubWindow* w : t.frame->mdiArea()->subWindowList())
      QVERIFY(area.contains(w->geometry()));
    // Cascade keeps them at two thirds of the workspace, not at a view's small hint.
    t.frame->action(Command::kWindowCascade)->trigger();
    for (QMdiSubWindow* w : t.frame->mdiArea()->subWindowList())
      QVERIFY(w->width() >= area.width() / 2 && w->height() >= area.height() / 2);
    t.answer = QMessageBox::No;
  }

  void newWindowShowsTheSameDocument() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    t.frame->FindAction("&Window", "&New Window")->trigger();
    QCOMPARE(t.frame->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(t.frame->mdiArea()->subWindowList()[0]->windowTitle(), doc->title() + ":1[*]");
    QCOMPARE(t.frame->mdiArea()->subWindowList()[1]->windowTitle(), doc->title() + ":2[*]");
    // The Window menu lists them as their title bars show them.
    doc->SetModified();
    QMenu* window = t.frame->currentMenus()[8];
    emit window->aboutToShow();
    const QStringList items = ItemTexts(window);
    QCOMPARE(items.mid(items.size() - 2), QStringList({"&1 " + doc->title() + ":1*", "&2 " + doc->title() + ":2*"}));
    // Maximized, the active window lends its title to the main window.
    QVERIFY(t.frame->mdiArea()->activeSubWindow()->isMaximized());
    QCOMPARE(t.frame->windowTitle(), "tosk1 - [" + doc->title() + ":2[*]]");
    for (QMdiSubWindow* w : t.frame->mdiArea()->subWindowList()) w->showNormal();
    QCOMPARE(t.frame->windowTitle(), "tosk1 - " + doc->title() + "[*]");
  }

  void aboutBoxHasItsTexts() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QString("About Zorvan's bridge deal program"));
    QStringList shown;
    for (QLabel* l : about.findChildren<QLabel*>())
      if (l->pixmap().isNull()) shown << l->text();
    QCOMPARE(shown, AboutLines());
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown[2], QString("To calculate statisics select run get statistic under bridge program, or click "
                               "the red R in the tool bar."));
    CConditionHelpDlg help;
    QCOMPARE(help.windowTitle(), QString("Hand Condition Help"));
    // No line of the table wraps: the widest fits without a horizontal scroll.
    auto* table = help.findChild<QPlainTextEdit*>();
    QCOMPARE(table->lineWrapMode(), QPlainTextEdit::NoWrap);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    bool headed = false;
    for (QLabel* l : help.findChildren<QLabel*>()) headed |= l->text() == "Zorvan's bridge deal program Version 4.0";
    QVERIFY(headed);
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  MenuTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_menus.moc"
