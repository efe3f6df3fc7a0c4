// The main window's menu bars, keys, toolbar, status bar, recent files and the
// "save changes?" question.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include "shell/about_box.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;

namespace {

struct Item {
  const char* menu;
  const char* text;
  const char* keys;  // every key of the command, "; " separated
  bool enabled;
};

// The bar while a document is open.
const Item kDocumentBar[] = {
    {"&File", "&New", "Ctrl+N", true},
    {"&File", "&Open...", "Ctrl+O", true},
    {"&File", "&Close", "", true},
    {"&File", "&Save", "Ctrl+S", true},
    {"&File", "Save &As...", "", true},
    {"&File", "&Print...", "Ctrl+P", true},
    {"&File", "Print Pre&view", "", true},
    {"&File", "P&rint Setup...", "", true},
    {"&File", "Recent File", "", false},
    {"&File", "E&xit", "", true},
    {"&Edit", "&Undo", "Ctrl+Z; Alt+Backspace", false},
    {"&Edit", "Cu&t", "Ctrl+X; Shift+Del", false},
    {"&Edit", "&Copy", "Ctrl+C; Ctrl+I; Ctrl+Ins", false},
    {"&Edit", "&Paste", "Ctrl+V; Shift+Ins", false},
    {"Run program", "Run Get Statistics", "F11", true},
    {"Run program", "Double Dummy Analysis", "", true},
    {"Run program", "File Utility", "", true},
    {"Run program", "DD use binary pbb file", "", true},
    {"Run program", "DD  pbb and binary hand", "", true},
    {"Run program", "DDbridge6", "", true},
    {"Run program", "DD bridge7", "", true},
    {"Run program", "DD bridge8", "", true},
    {"Run program", "Solve PBN file", "", true},
    {"Single hand conditions", "North condition", "", true},
    {"Single hand conditions", "North condition2", "", true},
    {"Single hand conditions", "South condition", "", true},
    {"Single hand conditions", "South condition2", "", true},
    {"Single hand conditions", "East condition", "", true},
    {"Single hand conditions", "East condition2", "", true},
    {"Single hand conditions", "West condition", "", true},
    {"Single hand conditions", "West condition2", "", true},
    {"Enter Specific Cards", "North specific 13 cards", "", true},
    {"Enter Specific Cards", "South specific 13 cards", "", true},
    {"Enter Specific Cards", "East specific 13 cards", "", true},
    {"Enter Specific Cards", "West specific 13 cards", "", true},
    {"NS/EW hand conditions", "NS Combine Condition", "", true},
    {"NS/EW hand conditions", "NS Combine Condition2", "", true},
    {"NS/EW hand conditions", "EW Combine Condition", "", false},
    {"NS/EW hand conditions", "EW Combine Condition2", "", false},
    {"Option", "System parameter for statistic only", "F10", true},
    {"Option", "System parameter for double dummy only", "", true},
    {"Option", "System parameter for file conversion only", "", true},
    {"Option", "System parameter for solve PBN file", "", true},
    {"Option", "&Font for Display", "Ctrl+F", true},
    {"Option", "Printer Fone", "", true},
    {"&View", "&Toolbar", "", true},
    {"&View", "&Status Bar", "", true},
    {"&Window", "&New Window", "", true},
    {"&Window", "&Cascade", "", true},
    {"&Window", "&Tile", "", true},
    {"&Window", "&Arrange Icons", "", true},
    {"&Help", "&About RAVEzidiv", "", true},
    {"&Help", "Help Hand Condition", "", true},
};

const Item kEmptyBar[] = {
    {"&File", "&New", "Ctrl+N", true},
    {"&File", "&Open...", "Ctrl+O", true},
    {"&File", "P&rint Setup...", "", true},
    {"&File", "Recent File", "", false},
    {"&File", "E&xit", "", true},
    {"&View", "&Toolbar", "", true},
    {"&View", "&Status Bar", "", true},
    {"&Help", "&About tosk1...", "", true},
    {"&Help", "Condition1", "", true},
};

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

QString Keys(QAction* a) {
  QStringList keys;
  for (const QKeySequence& k : a->shortcuts()) keys << k.toString();
  return keys.join("; ");
}

void CheckBar(CMainFrame& f, const Item* items, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Item& it = items[i];
    QAction* a = f.FindAction(it.menu, it.text);
    QVERIFY2(a, qPrintable(QStringLiteral("%1 / %2 missing").arg(it.menu, it.text)));
    QCOMPARE(a->text(), QString::fromLatin1(it.text));
    QCOMPARE(Keys(a), QString::fromLatin1(it.keys));
    QVERIFY2(a->isEnabled() == it.enabled, it.text);
  }
}

}  // namespace

class MenuTest : public QObject {
  Q_OBJECT
 private slots:
  void emptyBarHasFileViewHelp() {
    Frame t;
    QCOMPARE(MenuTitles(*t.frame), QStringList({"&File", "&View", "&Help"}));
    CheckBar(*t.frame, kEmptyBar, std::size(kEmptyBar));
    QCOMPARE(ItemTexts(t.frame->currentMenus()[0]),
             QStringList({"&New", "&Open...", "|", "P&rint Setup...", "|", "Recent File", "|", "E&xit"}));
    // Document commands on the toolbar are off without a document.
    QList<QAction*> buttons = t.frame->toolBar()->actions();
    QCOMPARE(buttons[2]->text(), QString("&Save"));
    QVERIFY(!buttons[2]->isEnabled());
    QVERIFY(buttons[0]->isEnabled());
  }

  void documentBarHasEveryCommandWithItsKey() {
    Frame t;
    t.frame->NewDocument();
    QCOMPARE(MenuTitles(*t.frame),
             QStringList({"&File", "&Edit", "Run program", "Single hand conditions", "Enter Specific Cards",
                          "NS/EW hand conditions", "Option", "&View", "&Window", "&Help"}));
    CheckBar(*t.frame, kDocumentBar, std::size(kDocumentBar));
    QList<QMenu*> menus = t.frame->currentMenus();
    QCOMPARE(ItemTexts(menus[3]),
             QStringList({"North condition", "North condition2", "|", "South condition", "South condition2", "|",
                          "East condition", "East condition2", "|", "West condition", "West condition2"}));
    QCOMPARE(ItemTexts(menus[5]), QStringList({"NS Combine Condition", "NS Combine Condition2", "|",
                                               "EW Combine Condition", "EW Combine Condition2"}));
    QCOMPARE(ItemTexts(menus[6]).indexOf("|"), 4);
    // F6 and Shift+F6 move between panes.
    bool f6 = false, shiftF6 = false;
    for (QAction* a : t.frame->actions()) {
      if (a->shortcut() == QKeySequence(Qt::Key_F6)) f6 = true;
      if (a->shortcut() == QKeySequence(Qt::SHIFT | Qt::Key_F6)) shiftF6 = true;
    }
    QVERIFY(f6 && shiftF6);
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
    QStringList texts;
    for (QAction* a : t.frame->toolBar()->actions()) texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(texts, QStringList({"&New", "&Open...", "&Save", "|", "Cu&t", "&Copy", "&Paste", "|", "&Print...",
                                 "&About RAVEzidiv", "Run Get Statistics", "Double Dummy Analysis",
                                 "North condition", "South condition", "East condition", "West condition",
                                 "North specific 13 cards", "South specific 13 cards", "NS Combine Condition",
                                 "Help Hand Condition", "File Utility", "|", "&Charts"}));
    for (QAction* a : t.frame->toolBar()->actions()) QVERIFY(a->isSeparator() || !a->icon().isNull());
  }

  void statusBarShowsReadyIndicatorsAndPrompts() {
    Frame t;
    t.frame->NewDocument();
    QStringList labels;
    for (QLabel* l : t.frame->statusBar()->findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains("Ready"));
    QVERIFY(labels.contains("CAP") && labels.contains("NUM") && labels.contains("SCRL"));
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

  void newWindowShowsTheSameDocument() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    t.frame->FindAction("&Window", "&New Window")->trigger();
    QCOMPARE(t.frame->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(t.frame->mdiArea()->subWindowList()[0]->windowTitle(), doc->title() + ":1[*]");
    QCOMPARE(t.frame->mdiArea()->subWindowList()[1]->windowTitle(), doc->title() + ":2[*]");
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
    QCOMPARE(help.windowTitle(), QString("About tosk1"));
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
