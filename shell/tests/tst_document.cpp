// Saving and opening documents through the main window: the report, file names
// and rotation flags come back, the evaluation method does not; a bad file is
// refused with a message and changes nothing.
#include <QFile>
#include <QtTest>

#include "shell/settings_scope.h"
#include "shell/tosk_view.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;

// Each slot builds its own Frame, so every test starts with a fresh main window, its own message
// list and its own app state in `app.shared`, which is kept apart from the document's `data()`.
class DocumentTest : public QObject {
  Q_OBJECT
 private slots:
  // Saves a document that carries report lines, per-document settings and process-wide values,
  // then opens the file from a second Frame to see which of them the file brings back.
  void saveAndOpenRestoreReportNamesAndRotation() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->data().report.Line("line one");
    // A line holding a single control byte checks that report lines come back byte for byte, not
    // only as printable text.
    doc->data().report.Line("\x01");
    doc->data().report.Line("line three");
    // Stored as 5, but after opening in a fresh Frame the test expects 1, the value a new session
    // starts with.
    doc->data().settings.run.evalMethod = 5;
    doc->data().settings.run.firstHandCount = 4321;
    doc->data().settings.seats[kSouth].main.includeBoxes[1][1] = 4013;
    t.app.shared.run.outputBaseName = "saved-base";
    t.app.shared.files.pbnInput = "saved-pbn";
    t.app.shared.dd.inputFile[3] = "saved-dd4";
    t.app.shared.dd.rotateFour = 1;
    t.app.shared.dd.rotateTwo = 1;
    t.app.shared.seats[kWest].second.mode = kRejectRest;
    // Marked modified so the save has to clear the flag, which the test checks right after saving.
    doc->SetModified();
    const QString path = t.Path("kept.tos");
    QVERIFY(t.frame->SaveDocumentAs(doc, path));
    QVERIFY(!doc->modified());
    // After saving, the title is the file's name without its directory.
    QCOMPARE(doc->title(), QString("kept.tos"));
    QVERIFY(t.frame->CloseDocument(doc));

    // A later session of the program: defaults everywhere, then open.
    Frame u;
    // A second Frame starts on defaults, so every value checked below can only have come from the
    // file.
    CTosk1Doc* opened = u.frame->OpenDocumentFile(path);
    QVERIFY(opened);
    // A good file opens without a single message.
    QVERIFY(u.messages.isEmpty());
    const Document& d = opened->data();
    QCOMPARE(d.report.count(), 3);
    QCOMPARE(d.report.line(0), std::string("line one"));
    QCOMPARE(d.report.line(1), std::string("\x01"));
    QCOMPARE(d.report.line(2), std::string("line three"));
    QCOMPARE(d.settings.run.firstHandCount, 4321);
    QCOMPARE(d.settings.run.evalMethod, 1);
    QCOMPARE(d.settings.seats[kSouth].main.includeBoxes[1][1], 4013);
    QCOMPARE(u.app.shared.run.outputBaseName, std::string("saved-base"));
    QCOMPARE(u.app.shared.files.pbnInput, std::string("saved-pbn"));
    QCOMPARE(u.app.shared.dd.inputFile[3], std::string("saved-dd4"));
    QCOMPARE(u.app.shared.dd.rotateFour, 1);
    QCOMPARE(u.app.shared.dd.rotateTwo, 1);
    QCOMPARE(u.app.shared.seats[kWest].second.mode, int(kRejectRest));
    QCOMPARE(opened->title(), QString("kept.tos"));
    // Alone, it opens maximized and lends the main window its title.
    QCOMPARE(u.frame->windowTitle(), QString("tosk1 - [kept.tos[*]]"));
    // The recent list keeps the absolute path, with the newest entry first.
    QCOMPARE(u.frame->recentFiles().first(), QFileInfo(path).absoluteFilePath());
    // The view shows what was opened.
    QCOMPARE(u.frame->activeView()->document(), opened);
  }

  // `noGame` and `inclusive16Mode` are saved as 1 and then set to 0 before opening; they stay 0
  // afterwards, and `maxTricksNS` keeps 9, so opening neither writes nor resets these values.
  void valuesOutsideTheFileKeepTheirProcessValues() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    t.app.shared.dd.noGame = 1;
    t.app.shared.run.inclusive16Mode = 1;
    QVERIFY(t.frame->SaveDocumentAs(doc, t.Path("a.tos")));
    t.app.shared.dd.noGame = 0;
    t.app.shared.run.inclusive16Mode = 0;
    t.app.shared.dd.maxTricksNS = 9;
    QVERIFY(t.frame->CloseDocument(doc));
    QVERIFY(t.frame->OpenDocumentFile(t.Path("a.tos")));
    QCOMPARE(t.app.shared.dd.noGame, 0);
    QCOMPARE(t.app.shared.run.inclusive16Mode, 0);
    QCOMPARE(t.app.shared.dd.maxTricksNS, 9);
  }

  void aDamagedFileIsRefusedAndChangesNothing() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->data().report.Line("keep me");
    t.app.shared.run.outputBaseName = "unchanged";
    QFile bad(t.Path("bad.tos"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Settings-like text with no document framing around it; the expected message names the file
    // and says it is not a tosk document.
    bad.write("[run]\nfirst_hand_count = 5000\n");
    bad.close();
    QVERIFY(!t.frame->OpenDocumentFile(bad.fileName()));
    QCOMPARE(t.messages.size(), 1);
    QVERIFY2(t.messages[0].contains("bad.tos") && t.messages[0].contains("not a tosk document"),
             qPrintable(t.messages[0]));
    // The refused open adds no document, and the existing one keeps its report.
    QCOMPARE(t.frame->documents().size(), size_t(1));
    QCOMPARE(doc->data().report.line(0), std::string("keep me"));
    QCOMPARE(t.app.shared.run.outputBaseName, std::string("unchanged"));
    // A file that failed to open never enters the recent list.
    QVERIFY(t.frame->recentFiles().isEmpty());

    // A truncated copy of a good file too.
    QVERIFY(t.frame->SaveDocumentAs(doc, t.Path("good.tos")));
    QFile good(t.Path("good.tos"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    QByteArray bytes = good.readAll();
    QFile cut(t.Path("cut.tos"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Dropping the last 7 bytes of a good file must be reported as truncated rather than accepted.
    cut.write(bytes.left(bytes.size() - 7));
    cut.close();
    QVERIFY(!t.frame->OpenDocumentFile(cut.fileName()));
    QVERIFY(t.messages.last().contains("truncated"));
  }

  void openingAnOpenFileShowsItsWindow() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    QVERIFY(t.frame->SaveDocumentAs(doc, t.Path("once.tos")));
    t.frame->NewDocument();
    // Opening a path that is already open returns that same document and adds no new one, so the
    // count stays at two.
    QCOMPARE(t.frame->OpenDocumentFile(t.Path("once.tos")), doc);
    QCOMPARE(t.frame->documents().size(), size_t(2));
  }

  void aFailedSaveSaysSoAndKeepsTheModifiedFlag() {
    Frame t;
    CTosk1Doc* doc = t.frame->NewDocument();
    doc->SetModified();
    // The directory does not exist, so the save fails with exactly one message and the document
    // stays modified.
    QVERIFY(!t.frame->SaveDocumentAs(doc, t.Path("no/such/dir/x.tos")));
    QCOMPARE(t.messages.size(), 1);
    QVERIFY(doc->modified());
  }
};

int main(int argc, char** argv) {
  // Falls back to the offscreen platform only when the caller chose none, so the tests can run
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  DocumentTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_document.moc"
