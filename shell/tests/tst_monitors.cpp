// The run commands and their monitor windows: Start runs to the end and the
// report lands in the document; STOP before Start still ends through the notice;
// a missing input closes the monitor with the failure lines; the file utility
// runs one operation; a file not written is named as the monitor closes; settings
// with an error start nothing; the formulas against counters set by hand.
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "dd/dd_run.h"
#include "dd/dd_variant.h"
#include "shell/file_utility_dlg.h"
#include "shell/menu_table.h"
#include "shell/run_monitor.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;
using tosk::test::WhenModal;

namespace {

// Scans every line of the report for the substring and returns on the first hit, so an empty
// report gives false.
bool ReportHas(const ReportBuffer& r, const std::string& text) {
  for (int i = 0; i < r.count(); ++i)
    if (r.line(i).find(text) != std::string::npos) return true;
  return false;
}

// Fixture for the run tests: two worker threads, an output base name inside the test's directory,
// a fresh document with a short run of 2000 first hands, and a sentinel report line that later
// checks use to tell a replaced report from a kept one.
struct RunFrame : Frame {
  CTosk1Doc* doc;
  RunFrame() {
    app.threads = 2;
    app.shared.run.outputBaseName = Path("out").toStdString();
    doc = frame->NewDocument();
    // Later checks compare the app's run counter with this count to show that a run reached its
    // end.
    doc->data().settings.run.firstHandCount = 2000;
    // Runs that start are expected to replace the whole report, so this line's presence or absence
    // shows whether one did.
    doc->data().report.Line("old report");
  }
};

}  // namespace

// Each slot builds its own fixture or dialog. The callback given to WhenModal receives the modal
// window that the triggered command opens and drives it. The checks after the trigger look at what
// the run left in the document, on disk and in the status bar.
class MonitorTest : public QObject {
  Q_OBJECT
 private slots:
  void statisticsRunsToTheEndAndFillsTheView() {
    RunFrame t;
    // Captured inside the callback because the monitor is gone by the time the trigger returns.
    QString title;
    bool startDisabled = false;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      title = m->windowTitle();
      m->startButton()->click();
      // Read right after the click, so it checks that Start greys out as soon as the run begins.
      startDisabled = !m->startButton()->isEnabled();
    });
    t.frame->FindAction("Run program", "Run Get Statistics")->trigger();
    // Compared literally, trailing space included.
    QCOMPARE(title, QString("Monitor the bridge statistic thread "));
    QVERIFY(startDisabled);
    // The run itself marks the document modified; RunFrame never does.
    QVERIFY(t.doc->modified());
    QVERIFY(!ReportHas(t.doc->data().report, "old report"));
    QVERIFY(t.doc->data().report.count() > 50);
    // Both files are named from the base name "out" that RunFrame sets.
    QVERIFY(QFile::exists(t.Path("out.txt")));
    QVERIFY(QFile::exists(t.Path("out.PBN")));
    // Equal to RunFrame's firstHandCount of 2000, so every requested hand was dealt.
    QCOMPARE(t.app.runCounter, 2000);
  }

  // The monitor and the status bar show the seed; Repeat Statistics runs with it
  // and deals the same hands (the report's lines, the timing aside, are equal).
  void statisticsRunShowsItsSeedAndRepeatsIt() {
    RunFrame t;
    QAction* repeat = t.frame->action(Command::kRunStatsAgain);
    // Repeat starts disabled; it is next checked only after a seeded run and a save.
    QVERIFY(!repeat->isEnabled());
    QString shownSeed;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<CMonitorDlg*>(w);
      shownSeed = m->seedText();
      m->startButton()->click();
    });
    t.frame->action(Command::kRunStats)->trigger();
    const uint64_t seed = t.doc->lastSeed();
    // A zero seed would make the seed checks below meaningless, so a real run must record a
    // nonzero one.
    QVERIFY(seed != 0);
    // Before the document is saved, the shown command line carries only the seed and no settings
    // file.
    QVERIFY2(shownSeed.contains(QStringLiteral("tosk stats --seed %1").arg(seed)), qPrintable(shownSeed));
    // value(0) yields null when the status bar holds no QLabel, hence the check before its text is
    // read.
    auto* status = t.frame->statusBar()->findChildren<QLabel*>().value(0);
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("Statistics run with seed %1: completed").arg(seed));
    // Drops every line containing "time" so timing that differs between runs does not break the
    // comparison; any other line with that substring is dropped as well.
    auto lines = [](const ReportBuffer& r) {
      QStringList out;
      for (int i = 0; i < r.count(); ++i)
        if (r.line(i).find("time") == std::string::npos) out << QString::fromStdString(r.line(i));
      return out;
    };
    const QStringList first = lines(t.doc->data().report);

    // Saved, the document is the settings the command line repeats the run with.
    QVERIFY(t.frame->SaveDocumentAs(t.doc, t.Path("seeded.tos")));
    // Checked after the seeded run and the save to seeded.tos.
    QVERIFY(repeat->isEnabled());
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<CMonitorDlg*>(w);
      shownSeed = m->seedText();
      m->startButton()->click();
    });
    repeat->trigger();
    // The repeated run reuses the stored seed instead of drawing a new one.
    QCOMPARE(t.doc->lastSeed(), seed);
    QCOMPARE(lines(t.doc->data().report), first);
    // After the save, the shown command line names the saved file ahead of the seed.
    QVERIFY2(shownSeed.contains(QStringLiteral("tosk stats %1 --seed %2").arg(t.Path("seeded.tos")).arg(seed)),
             qPrintable(shownSeed));
  }

  // A run stopped before its end says so in the status bar once the monitor is gone.
  void aStoppedRunSaysSoInTheStatusBar() {
    RunFrame t;
    // Far too many hands to finish, so only the Stop click can end this run.
    t.doc->data().settings.run.firstHandCount = 500000000;
    WhenModal([](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      m->startButton()->click();
      m->stopButton()->click();
    });
    t.frame->action(Command::kRunStats)->trigger();
    auto* status = t.frame->statusBar()->findChildren<QLabel*>().value(0);
    // Only the ending is pinned; the seed that precedes it varies.
    QVERIFY(status && status->text().endsWith(": stopped before it completed"));
  }

  // Only Stop is clicked, with no Start first; the run must still end, leave a fresh report and
  // mark the document modified.
  void stopBeforeStartStillClosesThroughTheNotice() {
    RunFrame t;
    t.doc->data().settings.run.firstHandCount = 500000000;
    WhenModal([](QWidget* w) { static_cast<RunMonitor*>(w)->stopButton()->click(); });
    QElapsedTimer clock;
    clock.start();
    // Called directly rather than through the menu action.
    t.frame->OnRunStatistics();
    // A generous time bound: dealing 500,000,000 hands would take far longer, so passing it shows
    // the stop took effect.
    QVERIFY(clock.elapsed() < 60000);
    QVERIFY(t.doc->modified());
    QVERIFY(!ReportHas(t.doc->data().report, "old report"));
    QVERIFY(t.doc->data().report.count() > 10);
    // Below the requested count, so the run ended early.
    QVERIFY(t.app.runCounter < 500000000);
  }

  // With a run going, closing the monitor must not hide it; the run still ends and its report of
  // more than ten lines lands in the document.
  void closeBoxDoesNotCloseARunningMonitor() {
    RunFrame t;
    t.doc->data().settings.run.firstHandCount = 500000000;
    bool stillOpen = false;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      m->startButton()->click();
      m->close();  // the close box asks the run to stop
      // Read immediately after close(), while the run may still be going.
      stillOpen = m->isVisible();
    });
    t.frame->OnRunStatistics();
    QVERIFY(stillOpen);
    QVERIFY(t.doc->data().report.count() > 10);
  }

  void missingDoubleDummyInputShowsTheFailureLines() {
    RunFrame t;
    // Points the first input at a path with no such file; the monitor later reports it with the
    // .PDD extension added.
    t.app.shared.dd.inputFile[0] = t.Path("missing").toStdString();
    QString title;
    QString field1;
    QString message;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      // Registered before Start so that the failure box raised during the run is captured into
      // message and closed.
      test::DismissMessage(&message, m);
      title = m->windowTitle();
      field1 = m->FieldByLabel("Input file1")->text();
      // The sixth input keeps its default name; only the first was changed.
      QCOMPARE(m->FieldByLabel("Input file6")->text(), QString("ZORxpdd6"));
      // The inputs are shown, not edited, in this monitor.
      QVERIFY(m->FieldByLabel("Input file1")->isReadOnly());
      m->startButton()->click();
    });
    t.frame->FindAction("Run program", "Double Dummy Analysis")->trigger();
    QCOMPARE(title, QString("Double Dummy text file format"));
    QCOMPARE(field1, t.Path("missing"));
    QVERIFY(ReportHas(t.doc->data().report, "File error"));
    QVERIFY(ReportHas(t.doc->data().report, "missing.PDD"));
    // A failed run writes no report file.
    QVERIFY(!QFile::exists(t.Path("out.txt")));
    // The box starts with the full path plus the extension and ": ", followed by the reason.
    QVERIFY2(message.startsWith(t.Path("missing.PDD") + ": "), qPrintable(message));
  }

  void fileUtilityRunsOneOperationAndCloses() {
    RunFrame t;
    // Points the PBN input at a missing file so the conversion fails.
    t.app.shared.files.pbnInput = t.Path("nothere").toStdString();
    t.app.shared.files.convertOutput = t.Path("converted").toStdString();
    // Both are captured inside the callback, between the clicks, while the dialog is still open.
    bool pressedGrey = false, othersLive = false;
    QString message;
    WhenModal([&](QWidget* w) {
      auto* d = static_cast<CFileUtilityDlg*>(w);
      test::DismissMessage(&message, d);  // the failure's box, once the operation ends
      QCOMPARE(d->windowTitle(), QString("File Utility Program"));
      QCOMPARE(d->FieldByLabel("Input pbn file")->text(), t.Path("nothere"));
      d->ButtonOf(FileOperation::kConvertPbnToPdd)->click();
      // The pressed operation's button greys out at once.
      pressedGrey = !d->ButtonOf(FileOperation::kConvertPbnToPdd)->isEnabled();
      // Checked after the first click; the second click below is made while this button is still
      // enabled.
      othersLive = d->ButtonOf(FileOperation::kAddPdd)->isEnabled();
      d->ButtonOf(FileOperation::kAddPdd)->click();  // one operation per opening
    });
    t.frame->FindAction("Run program", "File Utility")->trigger();
    QVERIFY(pressedGrey);
    QVERIFY(othersLive);
    QCOMPARE(t.doc->modified(), true);
    // The report is checked only for the conversion's failure.
    QVERIFY(ReportHas(t.doc->data().report, "File error"));
    QVERIFY(ReportHas(t.doc->data().report, "nothere.PBN"));
    // The failure is named in a box: the file and the reason.
    QVERIFY2(message.startsWith(t.Path("nothere")) && message.contains(".PBN: "), qPrintable(message));
  }

  // Each row names the menu entry to trigger; both commands write a report under the run's base
  // name.
  void aFileNotWrittenIsNamedAsTheMonitorCloses_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("statistics report") << "Run Get Statistics";
    QTest::newRow("file utility report") << "File Utility";
  }

  // The report goes to a folder that does not exist: the run ends as before,
  // its report in the document, and a box names the file that was not written.
  void aFileNotWrittenIsNamedAsTheMonitorCloses() {
    QFETCH(QString, command);
    RunFrame t;
    // The folder does not exist, so writing out.txt fails while the run itself goes on.
    t.app.shared.run.outputBaseName = t.Path("nofolder/out").toStdString();
    // The file utility's operation itself succeeds: only its report is lost.
    for (const char* name : {"more.dat", "notes.dat"}) {
      QFile f(t.Path(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("bytes\n");
    }
    t.app.shared.files.input2 = t.Path("more.dat").toStdString();
    t.app.shared.files.addTo = t.Path("notes.dat").toStdString();
    // Cleared so the later modified() check can only pass if the run set it again.
    t.doc->SetModified(false);
    QString message;
    WhenModal([&](QWidget* w) {
      test::DismissMessage(&message, w);
      // qobject_cast tells the file utility apart; the statistics row opens a RunMonitor, which is
      // clicked through Start.
      if (auto* d = qobject_cast<CFileUtilityDlg*>(w))
        d->ButtonOf(FileOperation::kAddAny)->click();
      else
        static_cast<RunMonitor*>(w)->startButton()->click();
    });
    t.frame->FindAction("Run program", command)->trigger();
    // The exact text pairs the unwritten path with the system's reason for a missing directory.
    QCOMPARE(message, t.Path("nofolder/out.txt") + ": No such file or directory");
    QVERIFY(t.doc->modified());
    QVERIFY(!ReportHas(t.doc->data().report, "old report"));
  }

  // Every run command must refuse the same faulty settings.
  void settingsWithAnErrorStartNoRun_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("statistics") << "Run Get Statistics";
    QTest::newRow("double dummy") << "Double Dummy Analysis";
    QTest::newRow("file utility") << "File Utility";
    QTest::newRow("solve") << "Solve PBN file";
  }

  // The same card given to North and South: the settings are shown with their
  // error and no monitor opens; the document keeps its report.
  void settingsWithAnErrorStartNoRun() {
    QFETCH(QString, command);
    RunFrame t;
    // Seats 0 and 1 both get flag[0] set with doNotSelect cleared, so the same card is asked for
    // twice.
    for (int seat : {0, 1}) {
      SpecificCards& cards = t.doc->data().settings.seats[size_t(seat)].specific;
      cards.doNotSelect = 0;
      cards.flag[0] = 1;
    }
    t.doc->SetModified(false);
    bool monitorOpened = false;
    // The callback stops any monitor that does open so a failing row cannot hang; the returned
    // flag is cleared after the trigger so the callback cannot fire in a later row.
    auto live = WhenModal([&](QWidget* w) {
      monitorOpened = true;
      test::DismissMessage(nullptr, w);
      if (auto* m = qobject_cast<RunMonitor*>(w)) m->stopButton()->click();
    });
    t.frame->FindAction("Run program", command)->trigger();
    *live = false;
    QVERIFY(!monitorOpened);
    // Exactly one message, naming the south seat's field and the clash with north.
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages[0].startsWith("south.specific_cards: ") && t.messages[0].contains("also given to north"),
             qPrintable(t.messages[0]));
    // Cleared before the trigger, still clear: nothing ran.
    QVERIFY(!t.doc->modified());
    QVERIFY(ReportHas(t.doc->data().report, "old report"));
  }

  // A range that holds nothing is a warning: it is shown and the run goes on.
  void settingsWithAWarningStillRun() {
    RunFrame t;
    // Both the document's settings and the app's shared settings get the range 10 to 5, which
    // holds nothing.
    for (SettingsSet* s : {&t.doc->data().settings, &t.app.shared}) {
      s->dd.minTricksNS = 10;
      s->dd.maxTricksNS = 5;
    }
    WhenModal([](QWidget* w) { static_cast<RunMonitor*>(w)->startButton()->click(); });
    t.frame->FindAction("Run program", "Run Get Statistics")->trigger();
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages[0].startsWith("warning: dd.ns_tricks: "), qPrintable(t.messages[0]));
    QVERIFY(!ReportHas(t.doc->data().report, "old report"));
    // The warning did not shorten the run: all 2000 hands were dealt.
    QCOMPARE(t.app.runCounter, 2000);
  }

  // The base name "notes" makes the report file notes.txt, which is also the file being added to;
  // the utility refuses and the file keeps its bytes.
  void fileUtilityNeverWritesItsReportOverAnOutput() {
    RunFrame t;
    auto write = [&](const char* name, const QByteArray& bytes) {
      QFile f(t.Path(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write("notes.txt", "kept\n");
    write("more.dat", "added\n");
    t.app.shared.run.outputBaseName = t.Path("notes").toStdString();
    t.app.shared.files.input2 = t.Path("more.dat").toStdString();
    t.app.shared.files.addTo = t.Path("notes.txt").toStdString();
    QString message;
    WhenModal([&](QWidget* w) {
      test::DismissMessage(&message, w);
      static_cast<CFileUtilityDlg*>(w)->ButtonOf(FileOperation::kAddAny)->click();
    });
    t.frame->FindAction("Run program", "File Utility")->trigger();
    QFile notes(t.Path("notes.txt"));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    // Unchanged content shows neither the add nor the report touched the file.
    QCOMPARE(notes.readAll(), QByteArray("kept\n"));
    QVERIFY(ReportHas(t.doc->data().report, "Output file is also an input file, nothing done"));
    // The box names the clashing file.
    QVERIFY2(message.contains(t.Path("notes.txt")), qPrintable(message));
  }

  // The names typed into the window are the ones the operation uses and the
  // document keeps; a name with a control character is refused there and then.
  void fileUtilityUsesAndKeepsTypedNames() {
    // A bad name is typed first, then a valid one; only the valid one may start the operation and
    // be stored.
    RunFrame t;
    t.doc->SetModified(false);
    QString refused, failed;
    bool startedWithBadName = true;
    WhenModal([&](QWidget* w) {
      auto* d = static_cast<CFileUtilityDlg*>(w);
      QLineEdit* input = d->NameField(&FileUtilityNames::pbnInput);
      QVERIFY(input && !input->isReadOnly());
      // \x01 is a control character, which the dialog must refuse.
      input->setText("bad\x01name");
      test::DismissMessage(&refused, d);
      d->ButtonOf(FileOperation::kConvertPbnToPdd)->click();
      // Waits until the refusal box has been seen and closed before the started state is read.
      QTRY_VERIFY(!refused.isEmpty());
      startedWithBadName = d->started();
      input->setText(t.Path("typed"));
      test::DismissMessage(&failed, d);
      // The typed path does not exist, so this operation starts and fails, and the failure box is
      // captured into failed.
      d->ButtonOf(FileOperation::kConvertPbnToPdd)->click();
    });
    t.frame->action(Command::kRunFileUtility)->trigger();
    QCOMPARE(refused, QString("A file name cannot hold a control character."));
    QVERIFY(!startedWithBadName);
    QVERIFY2(failed.startsWith(t.Path("typed")), qPrintable(failed));
    // The typed name is written back to the shared settings and to the document's settings.
    QCOMPARE(QString::fromStdString(t.app.shared.files.pbnInput), t.Path("typed"));
    QCOMPARE(QString::fromStdString(t.doc->data().settings.files.pbnInput), t.Path("typed"));
    QVERIFY(t.doc->modified());
  }

  // Closing the file utility with Stop and no operation must leave the report, the modified flag
  // and the status bar as they were.
  void fileUtilityClosedWithoutAnOperationKeepsTheReport() {
    RunFrame t;
    WhenModal([](QWidget* w) { static_cast<RunMonitor*>(w)->stopButton()->click(); });
    t.doc->SetModified(false);
    t.frame->OnFileUtility();
    QVERIFY(ReportHas(t.doc->data().report, "old report"));
    QVERIFY(!t.doc->modified());
    // Nothing ran: the status bar says nothing of a run.
    QCOMPARE(t.frame->statusBar()->findChildren<QLabel*>().value(0)->text(), QString("Ready"));
  }

  // Keys after Start must neither request a stop nor move focus to Stop, where Space would press
  // it.
  void enterTwiceAfterStartDoesNotStopTheRun() {
    RunFrame t;
    t.doc->data().settings.run.firstHandCount = 500000000;
    bool started = false, stopAsked = true, stopFocused = true;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      // Sends each key to the focused widget when it lies inside the monitor, otherwise to the
      // monitor itself.
      auto press = [m](Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && m->isAncestorOf(target) ? target : m, key);
      };
      // The first Return starts the run.
      press(Qt::Key_Return);
      started = m->started();
      press(Qt::Key_Return);
      press(Qt::Key_Space);
      press(Qt::Key_Enter);
      stopAsked = m->control().StopRequested();
      stopFocused = m->stopButton()->hasFocus();
      // Ends the run so the test finishes; the counter check below confirms it stopped early.
      m->stopButton()->click();  // a click still stops it
    });
    t.frame->OnRunStatistics();
    QVERIFY(started);
    QVERIFY(!stopAsked);
    QVERIFY(!stopFocused);
    QVERIFY(t.app.runCounter < 500000000);
  }

  // Variants are passed as ints because the data column is typed int.
  void doubleDummyMonitorsShowTheRunCounters_data() {
    QTest::addColumn<int>("variant");
    QTest::newRow("text records") << int(DdVariant::kBridge2);
    QTest::newRow("binary records") << int(DdVariant::kBridge3);
    QTest::newRow("binary hands") << int(DdVariant::kBridge5);
  }

  // 2000 solved deals turned four ways, conditions on all four seats: the
  // monitor shows the run's found and failed counts, not done - found.
  void doubleDummyMonitorsShowTheRunCounters() {
    // Builds the monitor directly with a run function that does nothing, so the counters set by
    // hand are all it shows.
    QFETCH(int, variant);
    const DdVariantInfo& info = GetDdVariantInfo(DdVariant(variant));
    SettingsSet s;
    s.dd.rotateFour = 1;
    s.dd.inputSelected[1] = 1;
    ReportBuffer r;
    CMonitorDlg m(info.textInput ? CMonitorDlg::Kind::kDoubleDummyText : CMonitorDlg::Kind::kDoubleDummyBinary,
                  DdMonitorTitle(DdVariant(variant)), s, r, [](RunControl&, ReportBuffer&) {});
    RunControl& c = m.control();
    const int64_t failed[4] = {5189, 617, 481, 892};
    // Found counts come from 8000 analysed minus each seat's failures in turn: 8000-5189=2811,
    // 2811-617=2194, 2194-481=1713, 1713-892=821, which matches the last argument.
    c.counters.Publish(8001, 8000, failed, 821);
    c.progressDone = 8000;
    c.progressTotal = 8000;
    m.Refresh();
    // Numbers are right-aligned in an eleven-character field.
    QCOMPARE(m.FieldByLabel("# of try fail for  hand1")->text(), QString("       5189"));
    QCOMPARE(m.FieldByLabel("fail 2nd hand")->text(), QString("        617"));
    QCOMPARE(m.FieldByLabel("fail 3rd hand")->text(), QString("        481"));
    QCOMPARE(m.FieldByLabel("fail 4th hand")->text(), QString("        892"));
    QCOMPARE(m.FieldByLabel("# of hand 1 found")->text(), QString("       2811"));
    QCOMPARE(m.FieldByLabel("# of hand 2 found")->text(), QString("       2194"));
    QCOMPARE(m.FieldByLabel("# of hand 3 found")->text(), QString("       1713"));
    QCOMPARE(m.FieldByLabel("# of hand 4 found")->text(), QString("        821"));
    // 2194 of 2811 is 78.051 percent, shown with three decimals before " %".
    QCOMPARE(m.FieldByLabel("% for 2nd hand")->text(), QString("     78.051 %"));
    QCOMPARE(m.FieldByLabel("total #  analysed")->text(), QString("       8000"));
    QCOMPARE(m.FieldByLabel("try to get # of hand1")->text(), QString("       8000"));
    // 8000 analysed over the four turns set by rotateFour gives 2000 deals in the file.
    QCOMPARE(m.FieldByLabel("# of hands in database file")->text(), QString("       2000"));
    QCOMPARE(m.BarByLabel("% completion in time")->value(), 100);
    // Each bar divides by one hundredth of the count above it, truncated: 8000/100=80,
    // 2811/100=28, 2194/100=21, 1713/100=17.
    QCOMPARE(m.BarByLabel("% of all hands found")->value(), 10);   // 821 / 80
    QCOMPARE(m.BarByLabel("% of 1st hands found")->value(), 35);   // 2812 / 80
    QCOMPARE(m.BarByLabel("% of 2nd hands found")->value(), 78);   // 2194 / 28
    QCOMPARE(m.BarByLabel("% of 3rd hands found")->value(), 81);   // 1713 / 21
    QCOMPARE(m.BarByLabel("% of 4th hands found")->value(), 48);   // 821 / 17

    // The run's inputs show as check boxes that cannot be changed.
    QList<QCheckBox*> boxes = m.findChildren<QCheckBox*>();
    // Exactly six check boxes.
    QCOMPARE(boxes.size(), 6);
    QStringList checked;
    for (QCheckBox* b : boxes) {
      if (b->isChecked()) checked << b->text();
      // Each box is clicked and then has Space pressed on it; the count below shows neither
      // changed its state.
      QTest::mouseClick(b, Qt::LeftButton);
      QTest::keyClick(b, Qt::Key_Space);
    }
    QCOMPARE(checked, QStringList({"select", "select", "Rotate hand do 4 times"}));
    int stillChecked = 0;
    for (QCheckBox* b : boxes) stillChecked += b->isChecked();
    QCOMPARE(stillChecked, 3);
  }

  // The run function throws; the monitor must show the exception's text in a box and end exec() as
  // Rejected.
  void aFailedRunIsShownAndClosesTheMonitorAsCancelled() {
    SettingsSet s;
    ReportBuffer report;
    report.Line("old report");
    // The report holds a sentinel line like RunFrame's.
    CMonitorDlg m(CMonitorDlg::Kind::kStatistics, "m", s, report,
                  [](RunControl&, ReportBuffer&) { throw std::runtime_error("out of memory for the tallies"); });
    QString message;
    WhenModal([&](QWidget*) {
      // Registered before Start so the box raised by the throw is captured and closed.
      test::DismissMessage(&message, &m);
      m.startButton()->click();
    });
    QCOMPARE(m.exec(), int(QDialog::Rejected));
    QVERIFY2(message.contains("out of memory for the tallies"), qPrintable(message));
  }

  // Four turns of 10,000,000 records offer 40,000,000 deals; the run examines
  // its limit of 10,000,000 and its monitor ends at 100 %. A run of fewer than
  // 100 deals ends there too.
  void doubleDummyMonitorCountsTowardsTheDealLimit() {
    // The deal limit is passed to the monitor, so progress counts towards it and not towards the
    // offered total.
    SettingsSet s;
    s.dd.rotateFour = 1;
    ReportBuffer r;
    CMonitorDlg m(CMonitorDlg::Kind::kDoubleDummyText, "m", s, r, [](RunControl&, ReportBuffer&) {}, nullptr,
                  DdDealLimit(DdVariant::kBridge2, s));
    RunControl& c = m.control();
    // Four turns of 10,000,000 records.
    c.progressTotal = 40000000;
    const int64_t failed[4] = {0, 0, 0, 0};
    // 5,000,000 done of the 10,000,000 limit is the 50 percent checked below.
    c.counters.Publish(5000001, 5000000, failed, 0);
    m.Refresh();
    QCOMPARE(m.FieldByLabel("try to get # of hand1")->text(), QString("   10000000"));
    QCOMPARE(m.FieldByLabel("# of hands in database file")->text(), QString("   10000000"));
    QCOMPARE(m.BarByLabel("% completion in time")->value(), 50);
    c.counters.Publish(10000001, 10000000, failed, 0);
    m.Refresh();
    QCOMPARE(m.BarByLabel("% completion in time")->value(), 100);

    // With only 40 deals, a hundredth of the total truncates to 0; the bar must still reach 100.
    c.progressTotal = 40;
    c.counters.Publish(41, 40, failed, 0);
    m.Refresh();
    QCOMPARE(m.BarByLabel("% completion in time")->value(), 100);
  }

  // Feeds MonitorFigures straight to Show with no run, so each field is fixed by the numbers set
  // here.
  void formulasOfTheStatisticsMonitor() {
    SettingsSet s;
    ReportBuffer r;
    CMonitorDlg m(CMonitorDlg::Kind::kStatistics, "m", s, r, [](RunControl&, ReportBuffer&) {});
    MonitorFigures f;
    f.index = 1001;
    f.requested = 2000;
    f.tries = 100000;
    f.fail1 = 200;
    f.fail2 = 100;
    f.fail3 = 50;
    f.fail4 = 25;
    f.found = 600;
    f.elapsed = 4;
    // Completion: about half of the 2000 requested. All hands found: 600 against 100,000 tries is
    // under 1 percent.
    m.Show(f);
    // hand1 800, hand2 675, hand3 625.
    QCOMPARE(m.BarByLabel("% completion in time")->value(), 50);
    QCOMPARE(m.BarByLabel("% of all hands found")->value(), 0);
    QCOMPARE(m.BarByLabel("% of 2nd hands found")->value(), 84);   // 675 / (800 / 100)
    QCOMPARE(m.BarByLabel("% of 3rd hands found")->value(), 100);  // 625 / 6, held at 100
    // 800 first hands out of 100,000 tries is 0.800 percent.
    QCOMPARE(m.FieldByLabel("% for 1st hand")->text(), QString("      0.800 %"));
    QCOMPARE(m.FieldByLabel("% for 2nd hand")->text(), QString("     84.375 %"));
    QCOMPARE(m.FieldByLabel("# of hand 1 found")->text(), QString("        800"));
    QCOMPARE(m.FieldByLabel("# of hand 3 found")->text(), QString("        625"));
    QCOMPARE(m.FieldByLabel("try to get # of hand1")->text(), QString("       2000"));
    // 100,000 tries over 1000 deals gives 100 tries each.
    QCOMPARE(m.FieldByLabel("# of try for each hand1")->text(), QString("        100"));
    QCOMPARE(m.FieldByLabel("# of line in buffer")->text(), QString("       2600"));
    QCOMPARE(m.FieldByLabel("time in second")->text(), QString("4"));
    // 100,000 tries over 4 seconds.
    QCOMPARE(m.FieldByLabel("hands per second")->text(), QString("25000"));
    // Divisors of 0 show 0.
    m.Show(MonitorFigures{});
    QCOMPARE(m.FieldByLabel("% for 3rd hand")->text(), QString("      0.000 %"));
    QCOMPARE(m.FieldByLabel("hands per second")->text(), QString("0"));
    QCOMPARE(m.BarByLabel("% of 4th hands found")->value(), 0);
  }
};

// Defaults to the offscreen platform unless one is set, so the tests need no display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MonitorTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_monitors.moc"
