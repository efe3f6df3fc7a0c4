// The desktop program on a real X server under a window manager, as a user
// meets it (tools/gui-x11-test.sh runs this under Xvfb and openbox): documents
// that are opened, reopened from the recent-file list or created come up in
// front and wholly inside the workspace; the File Utility runs on names typed
// into it through the X server (xdotool); the hand-pattern chart names every
// category at its default size; CAP and NUM follow the lock keys. With
// TOSK_X11_SHOTS set, the screen is saved at the moments the documentation shows.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QStatusBar>
#include <QLabel>
#include <QtTest>
#include <QChart>
#include <QChartView>

#include "shell/chart_window.h"
#include "shell/file_utility_dlg.h"
#include "shell/tosk_view.h"
#include "stats/stats_run.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;
using tosk::test::WhenModal;

namespace {

// The whole screen as the X server shows it, into $TOSK_X11_SHOTS/<name>.png.
void Screenshot(const char* name) {
  const QString folder = qEnvironmentVariable("TOSK_X11_SHOTS");
  if (folder.isEmpty()) return;
  QApplication::processEvents();
  QTest::qWait(300);  // the X server draws what the last events asked for
  const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
  const int rc = QProcess::execute("import", {"-window", "root", path});
  QVERIFY2(rc == 0 && QFile::exists(path), qPrintable(path));
}

// Types `text` into the window that has the keyboard, through the X server.
void TypeThroughX(const QString& text) {
  QProcess xdotool;
  xdotool.start("xdotool", {"type", "--delay", "20", "--", text});
  QVERIFY(xdotool.waitForStarted(5000));
  // The typed keys arrive as events: keep them flowing while xdotool works.
  QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 20000);
  QCOMPARE(xdotool.exitCode(), 0);
}

// A report worth showing: a short statistics run.
void FillReport(CTosk1Doc* doc, const QString& folder) {
  SettingsSet s = doc->data().settings;
  s.run.firstHandCount = 20000;
  s.run.outputBaseName = QDir(folder).filePath("shown").toStdString();
  RunControl control;
  StatsRunOptions options;
  options.seed = 7;
  RunStatistics(s, options, control, doc->data().report);
}

QMdiSubWindow* ChildOf(CMainFrame& frame, CTosk1Doc* doc) {
  for (QMdiSubWindow* w : frame.mdiArea()->subWindowList())
    if (auto* view = qobject_cast<CTosk1View*>(w->widget()); view && view->document() == doc) return w;
  return nullptr;
}

// The document's window is the active one, in front of the others, and lies
// wholly inside the workspace; the main window has the keyboard.
void CheckInFront(CMainFrame& frame, CTosk1Doc* doc) {
  QVERIFY(doc);
  QMdiSubWindow* child = ChildOf(frame, doc);
  QVERIFY(child);
  QTRY_COMPARE(frame.mdiArea()->activeSubWindow(), child);
  QTRY_VERIFY(QApplication::activeWindow() == &frame);
  const QRect area = frame.mdiArea()->viewport()->rect();
  QVERIFY2(area.contains(child->geometry()),
           qPrintable(QStringLiteral("window %1,%2 %3x%4 outside the workspace %5x%6")
                          .arg(child->x()).arg(child->y()).arg(child->width()).arg(child->height())
                          .arg(area.width()).arg(area.height())));
  // Nothing else is drawn over it: it is the last in stacking order.
  const QList<QMdiSubWindow*> stacked = frame.mdiArea()->subWindowList(QMdiArea::StackingOrder);
  QCOMPARE(stacked.last(), child);
  QVERIFY(child->isVisible());
}

QAction* RecentEntry(CMainFrame& frame, const QString& name) {
  QMenu* file = frame.currentMenus().first();
  for (QAction* a : file->actions())
    if (a->text().endsWith(name)) return a;
  return nullptr;
}

// Shown and given the keyboard, as a window the user has just opened. A window
// manager may hold back the focus of a window mapped while another had it:
// asking again is what a click on the window would do.
bool ShowActive(QWidget& window) {
  window.show();
  for (int attempt = 0; attempt < 10; ++attempt) {
    window.raise();
    window.activateWindow();
    if (QTest::qWaitForWindowActive(&window, 1000)) return true;
  }
  return false;
}

struct ShownFrame : Frame {
  ShownFrame() {
    // Placed by the window manager, as the program's window is.
    frame->resize(frame->screen()->availableGeometry().size() * 9 / 10);
  }
};

}  // namespace

class X11WindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
  }

  // As at start-up: a new document; then a saved one opened (it takes the new
  // one's place), a recent file, a new one and one through File > Open's dialog.
  void documentsComeUpInFrontAndInside() {
    ShownFrame t;
    QVERIFY(ShowActive(*t.frame));
    // Three saved documents, then nothing open.
    const QStringList names = {"saved.tos", "recent.tos", "dialog.tos"};
    for (const QString& name : names) {
      CTosk1Doc* doc = t.frame->NewDocument();
      FillReport(doc, t.dir.path());
      QVERIFY(t.frame->SaveDocumentAs(doc, t.Path(name)));
      QVERIFY(t.frame->CloseDocument(doc));
    }
    QTRY_VERIFY(t.frame->documents().empty());

    CTosk1Doc* fresh = t.frame->NewDocument();
    CheckInFront(*t.frame, fresh);
    QVERIFY(ChildOf(*t.frame, fresh)->isMaximized());  // the only one

    CTosk1Doc* saved = t.frame->OpenDocumentFile(t.Path("saved.tos"));
    CheckInFront(*t.frame, saved);
    QTRY_COMPARE(t.frame->documents().size(), size_t(1));  // the untouched new one made way

    // Restored to a window of its own, then a new document beside it.
    ChildOf(*t.frame, saved)->showNormal();
    CTosk1Doc* second = t.frame->NewDocument();
    CheckInFront(*t.frame, second);

    QAction* recent = RecentEntry(*t.frame, "recent.tos");
    QVERIFY(recent);
    recent->trigger();
    CTosk1Doc* reopened = t.frame->activeDocument();
    QVERIFY(reopened && reopened->path().endsWith("recent.tos"));
    CheckInFront(*t.frame, reopened);

    // File > Open: the name typed into the dialog.
    WhenModal([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      QVERIFY(dialog);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name);
      name->setText(t.Path("dialog.tos"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    t.frame->action(Command::kFileOpen)->trigger();
    CTosk1Doc* opened = t.frame->activeDocument();
    QVERIFY(opened && opened->path().endsWith("dialog.tos"));
    CheckInFront(*t.frame, opened);

    // Opened again while open: its window comes to the front.
    QCOMPARE(t.frame->OpenDocumentFile(t.Path("saved.tos")), saved);
    CheckInFront(*t.frame, saved);

    // Cascade and Tile leave every window at a usable size, inside the workspace.
    const QSize area = t.frame->mdiArea()->viewport()->size();
    t.frame->action(Command::kWindowCascade)->trigger();
    for (QMdiSubWindow* w : t.frame->mdiArea()->subWindowList())
      QVERIFY2(w->width() >= area.width() / 2 && w->height() >= area.height() / 2,
               qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(w->width()).arg(w->height())
                              .arg(area.width()).arg(area.height())));
    t.frame->action(Command::kWindowTile)->trigger();
    for (QMdiSubWindow* w : t.frame->mdiArea()->subWindowList())
      QVERIFY(QRect(QPoint(0, 0), area).contains(w->geometry()));
    t.answer = QMessageBox::No;
    // A saved document for the script's own start of tosk-gui, in the working folder.
    QFile::remove("start.tos");
    QVERIFY(QFile::copy(t.Path("saved.tos"), "start.tos"));
  }

  // The program as it starts again: a new document, then the last document
  // reopened from the recent-file list.
  void reopenedDocumentScreenshot() {
    QTemporaryDir keep;
    const QString path = keep.filePath("deals.tos");
    {
      ShownFrame t;
      CTosk1Doc* doc = t.frame->NewDocument();
      FillReport(doc, keep.path());
      QVERIFY(t.frame->SaveDocumentAs(doc, path));
      QFile::copy(t.dir.filePath("recent.ini"), keep.filePath("recent.ini"));
    }
    CTosk1App app;
    app.recentFileStore = keep.filePath("recent.ini");
    CMainFrame frame(app);
    frame.messageBox = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
    frame.resize(frame.screen()->availableGeometry().size() * 9 / 10);
    QVERIFY(ShowActive(frame));
    frame.NewDocument();
    QAction* recent = RecentEntry(frame, "deals.tos");
    QVERIFY(recent);
    recent->trigger();
    CheckInFront(frame, frame.activeDocument());
    QVERIFY(frame.activeDocument()->path() == path);
    Screenshot("x11_reopened_document");
  }

  // The print dialog proposes a PDF named after the document.
  void printProposesThePdfOfTheDocument() {
    ShownFrame t;
    QVERIFY(ShowActive(*t.frame));
    CTosk1Doc* doc = t.frame->NewDocument();
    QVERIFY(t.frame->SaveDocumentAs(doc, t.Path("deals.tos")));
    QString proposed;
    WhenModal([&](QWidget* w) {
      for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->text().endsWith(".pdf")) proposed = e->text();
      static_cast<QDialog*>(w)->reject();
    });
    t.frame->action(Command::kFilePrint)->trigger();
    QVERIFY2(proposed.endsWith("/deals.pdf"), qPrintable(proposed));
  }

  // Names typed into the File Utility are the ones the operation uses and the
  // document keeps; a failed operation names its file in a message box.
  void fileUtilityRunsOnTypedNames() {
    ShownFrame t;
    QVERIFY(ShowActive(*t.frame));
    t.app.shared.run.outputBaseName = t.Path("report").toStdString();
    CTosk1Doc* doc = t.frame->NewDocument();
    QVERIFY(QFile::copy(QStringLiteral(TOSK_SOURCE_DIR "/tests/fixtures/dd/known.PBN"), t.Path("typed.PBN")));

    std::shared_ptr<bool> boxWatch;
    auto run = [&](const QString& input, const QString& output, QString* message, const char* shot) {
      WhenModal([&, input, output, message, shot](QWidget* w) {
        auto* dialog = qobject_cast<CFileUtilityDlg*>(w);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        for (auto [member, text] : {std::pair{&FileUtilityNames::pbnInput, input},
                                    std::pair{&FileUtilityNames::convertOutput, output}}) {
          QLineEdit* field = dialog->NameField(member);
          QVERIFY(field && !field->isReadOnly());
          field->setFocus(Qt::OtherFocusReason);
          QTRY_VERIFY(field->hasFocus());
          field->selectAll();
          TypeThroughX(text);
          QTRY_COMPARE(field->text(), text);
        }
        boxWatch = WhenModal(
            [message, shot](QWidget* box) {
              if (auto* m = qobject_cast<QMessageBox*>(box)) {
                *message = m->text();
                if (shot) Screenshot(shot);
                m->done(QMessageBox::Ok);
              }
            },
            dialog);
        dialog->ButtonOf(FileOperation::kConvertPbnToPdd)->click();
      });
      t.frame->action(Command::kRunFileUtility)->trigger();
      if (boxWatch) *boxWatch = false;  // no box came: the watch must not take the next run's
    };

    QString message;
    run(t.Path("typed"), t.Path("typedout"), &message, nullptr);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QVERIFY(!QDir(t.dir.path()).entryList({"typedout.*"}, QDir::Files).isEmpty());
    // The document keeps the names the operation ran on.
    QCOMPARE(QString::fromStdString(t.app.shared.files.pbnInput), t.Path("typed"));
    QCOMPARE(QString::fromStdString(doc->data().settings.files.convertOutput), t.Path("typedout"));

    // A name that leads nowhere: the box names the file and the reason, and the
    // report shows from its first line.
    CTosk1View* view = t.frame->activeView();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    run(t.Path("missing"), t.Path("typedout"), &message, "x11_file_utility_failed");
    QVERIFY2(message.startsWith(t.Path("missing")) && message.contains(": "), qPrintable(message));
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    t.answer = QMessageBox::No;
  }

  // CAP and NUM follow the lock keys as the X server reports them.
  void lockIndicatorsFollowTheKeys() {
    ShownFrame t;
    QVERIFY(ShowActive(*t.frame));
    auto* caps = t.frame->statusBar()->findChild<QLabel*>("CAP");
    auto* num = t.frame->statusBar()->findChild<QLabel*>("NUM");
    QVERIFY(caps && num && caps->isVisible() && num->isVisible());
    const bool capsWas = caps->isEnabled(), numWas = num->isEnabled();
    auto press = [](const char* key) {
      QCOMPARE(QProcess::execute("xdotool", {"key", key}), 0);
    };
    press("Caps_Lock");
    QTRY_COMPARE(caps->isEnabled(), !capsWas);
    press("Caps_Lock");
    QTRY_COMPARE(caps->isEnabled(), capsWas);
    press("Num_Lock");
    QTRY_COMPARE(num->isEnabled(), !numWas);
    press("Num_Lock");
    QTRY_COMPARE(num->isEnabled(), numWas);
  }

  // The chart window opens over the main window, inside the screen, and every
  // hand pattern is named under its bar at the window's default size.
  void handPatternChartAtItsDefaultSize() {
    ShownFrame t;
    QVERIFY(ShowActive(*t.frame));
    t.app.shared.run.outputBaseName = t.Path("out").toStdString();
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->data().settings.run.firstHandCount = 20000;
    WhenModal([](QWidget* w) { static_cast<RunMonitor*>(w)->startButton()->click(); });
    t.frame->action(Command::kRunStats)->trigger();
    t.frame->action(Command::kViewCharts)->trigger();
    auto* charts = t.frame->findChild<CChartWindow*>();
    QVERIFY(charts);
    QVERIFY(QTest::qWaitForWindowExposed(charts));
    const QRect screen = charts->screen()->availableGeometry();
    QTRY_VERIFY(screen.contains(charts->frameGeometry()));
    const QPoint offset = charts->frameGeometry().center() - t.frame->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 80,
             qPrintable(QStringLiteral("chart centre %1,%2 from the main window's").arg(offset.x()).arg(offset.y())));

    // Every category's label is drawn whole and visible: the 39 patterns, the
    // 41 HCP counts of a side.
    auto allNamed = [charts] {
      QApplication::processEvents();
      QStringList drawn;
      for (QGraphicsItem* item : charts->chart()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
          drawn << text->toPlainText();
      for (const QString& c : charts->shown().categories)
        if (!drawn.contains(c)) return false;
      return true;
    };
    for (auto [subject, statistic] : {std::pair{"North-South", "HCP"}, {"East-West", "HCP"}}) {
      QVERIFY(charts->Show(subject, statistic));
      QVERIFY(charts->shown().categories.size() >= 41);
      QTRY_VERIFY_WITH_TIMEOUT(allNamed(), 5000);
    }
    QVERIFY(charts->Show("North", "Hand patterns"));
    QCOMPARE(charts->shown().categories.size(), 39);
    QTRY_VERIFY_WITH_TIMEOUT(allNamed(), 5000);
    Screenshot("x11_chart_hand_patterns");
    charts->close();
    t.answer = QMessageBox::No;
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  X11WindowsTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "x11_windows.moc"
