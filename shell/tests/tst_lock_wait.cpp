// A run started from the menus finds one of its files held by another tosk run
// (a real process: this program started again to hold the lock). The monitor
// asks whether to wait: Cancel ends the run with every file and the document's
// report as they were; Wait runs again, waiting, and the run completes once the
// other run lets go; STOP ends the wait without asking again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "run/file_lock.h"
#include "shell/file_utility_dlg.h"
#include "shell/run_monitor.h"
#include "test_util.h"

using namespace tosk;
using tosk::test::Frame;
using tosk::test::WhenModal;

namespace {

// Set in the environment of the program started again to hold a lock.
constexpr const char* kHoldLock = "TOSK_TEST_HOLD_LOCK";

// The other run: locks the path, says "held", and lets go when its input ends.
int HoldLockUntilInputEnds(const std::string& path) {
  FileLocks locks;
  const Status locked = locks.Acquire({path}, false);
  if (!locked.ok()) {
    std::cerr << locked.ToString() << '\n';
    return 1;
  }
  std::cout << "held" << std::endl;
  while (std::getchar() != EOF) {
  }
  return 0;
}

// Another process holding the lock on one file until Release() or the end of the test.
class LockHolder {
 public:
  explicit LockHolder(const QString& path) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHoldLock), path);
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(), QStringList());
    while (process_.waitForReadyRead(60000))
      if (process_.readAll().contains("held")) {
        held_ = true;
        break;
      }
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  qint64 pid() const { return process_.processId(); }
  void Release() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    process_.waitForFinished(60000);
  }

 private:
  QProcess process_;
  bool held_ = false;
};

bool ReportHas(const ReportBuffer& r, const std::string& text) {
  for (int i = 0; i < r.count(); ++i)
    if (r.line(i).find(text) != std::string::npos) return true;
  return false;
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Every file of the directory, hidden ones (the lock companions) too, with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& dir) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
    if (name != QLatin1String("recent.ini")) files[name] = Bytes(QDir(dir).filePath(name));
  return files;
}

struct RunFrame : Frame {
  CTosk1Doc* doc;
  RunFrame() {
    app.threads = 2;
    app.shared.run.outputBaseName = Path("out").toStdString();
    app.shared.files.input2 = Path("more.dat").toStdString();
    app.shared.files.addTo = Path("notes.dat").toStdString();
    app.solve.input = Path("deals").toStdString();
    app.solve.output = Path("solved").toStdString();
    doc = frame->NewDocument();
    doc->data().settings.run.firstHandCount = 2000;
    doc->data().report.Line("old report");
    for (const char* name : {"out.txt", "out.PBN", "notes.dat", "solved.PBN"}) Write(name, "kept\n");
    Write("more.dat", "added\n");
    doc->SetModified(false);
  }
  void Write(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString StatusText() const { return frame->statusBar()->findChildren<QLabel*>().value(0)->text(); }
};

// Starts the monitor's run: the file utility adds one file to another.
void Start(RunMonitor* m) {
  if (auto* d = qobject_cast<CFileUtilityDlg*>(m))
    d->ButtonOf(FileOperation::kAddAny)->click();
  else
    m->startButton()->click();
}

// What the question box showed, and the button it was answered with.
struct Question {
  int count = 0;
  QString title, text, defaultButton;
};

// Answers the next question box over monitor with the button captioned `button`.
// The test sets the returned flag to false once its run is over.
std::shared_ptr<bool> Answer(Question* asked, const QString& button, QWidget* monitor) {
  return WhenModal(
      [asked, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) return;
        ++asked->count;
        asked->title = box->windowTitle();
        asked->text = box->text();
        asked->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons())
          if (b->text() == button) b->click();
      },
      monitor);
}

}  // namespace

class LockWaitTest : public QObject {
  Q_OBJECT
 private slots:
  void theQuestionComesOnlyForAFirstBusyRefusal_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("waited");
    QTest::addColumn<bool>("stopAsked");
    QTest::addColumn<bool>("asks");
    QTest::newRow("busy") << int(Status::Code::kBusy) << false << false << true;
    QTest::newRow("busy after a wait") << int(Status::Code::kBusy) << true << false << false;
    QTest::newRow("busy, stop asked") << int(Status::Code::kBusy) << false << true << false;
    QTest::newRow("file error") << int(Status::Code::kIOError) << false << false << false;
    QTest::newRow("locked") << int(Status::Code::kOk) << false << false << false;
  }

  void theQuestionComesOnlyForAFirstBusyRefusal() {
    QFETCH(int, code);
    QFETCH(bool, waited);
    QFETCH(bool, stopAsked);
    QFETCH(bool, asks);
    const Status refusal = code == int(Status::Code::kBusy)      ? Status::Busy("out.PBN", "in use (process 7)")
                           : code == int(Status::Code::kIOError) ? Status::IOError("out.PBN", "no room")
                                                                 : Status::OK();
    const QString question = LockWaitQuestion(refusal, waited, stopAsked);
    QCOMPARE(question, asks ? QString("out.PBN: in use (process 7)\nWait until the other run lets go of it?")
                            : QString());
  }

  void cancelLeavesEveryFileAndTheReport_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("locked");
    QTest::newRow("statistics, deals") << "Run Get Statistics" << "out.PBN";
    QTest::newRow("double dummy, report") << "Double Dummy Analysis" << "out.txt";
    QTest::newRow("file utility, report") << "File Utility" << "out.txt";
    QTest::newRow("file utility, output") << "File Utility" << "notes.dat";
    QTest::newRow("solve, output") << "Solve PBN file" << "solved.PBN";
  }

  void cancelLeavesEveryFileAndTheReport() {
    QFETCH(QString, command);
    QFETCH(QString, locked);
    RunFrame t;
    const QString path = t.Path(locked);
    LockHolder other(path);
    QVERIFY(other.held());
    const auto before = Snapshot(t.dir.path());
    Question asked;
    std::shared_ptr<bool> pending;
    int answer = -1;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      pending = Answer(&asked, "Cancel", m);
      connect(m, &QDialog::finished, m, [&](int result) { answer = result; });
      Start(m);
    });
    t.frame->FindAction("Run program", command)->trigger();
    if (pending) *pending = false;
    QCOMPARE(asked.count, 1);
    QCOMPARE(asked.title, QString("File in use"));
    QCOMPARE(asked.defaultButton, QString("Cancel"));
    const QString named = QStringLiteral("%1: in use by another tosk run (process %2)").arg(path).arg(other.pid());
    QVERIFY2(asked.text.startsWith(named), qPrintable(asked.text));
    QVERIFY2(asked.text.endsWith("\nWait until the other run lets go of it?"), qPrintable(asked.text));
    QCOMPARE(answer, int(QDialog::Rejected));
    QVERIFY(Snapshot(t.dir.path()) == before);
    QVERIFY(ReportHas(t.doc->data().report, "old report"));
    QVERIFY(!t.doc->modified());
    QVERIFY2(t.StatusText().endsWith(": not run, another run holds " + path), qPrintable(t.StatusText()));
  }

  void waitRunsOnceTheOtherRunLetsGo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QByteArray>("written");  // what the locked file holds at the end, in part
    QTest::newRow("statistics") << "Run Get Statistics" << "out.PBN" << QByteArray("[Deal \"");
    QTest::newRow("file utility") << "File Utility" << "notes.dat" << QByteArray("kept\nadded\n");
  }

  void waitRunsOnceTheOtherRunLetsGo() {
    QFETCH(QString, command);
    QFETCH(QString, locked);
    QFETCH(QByteArray, written);
    RunFrame t;
    const QString path = t.Path(locked);
    LockHolder other(path);
    QVERIFY(other.held());
    Question asked;
    bool waited = false, openWhileWaiting = false;
    QString waitingTitle;
    QByteArray whileWaiting;
    std::shared_ptr<bool> pending;
    int answer = -1;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      pending = Answer(&asked, "Wait", m);
      connect(m, &QDialog::finished, m, [&](int result) { answer = result; });
      Start(m);
      // Whatever fails here, the other run lets go and the monitor closes.
      struct LetGo {
        LockHolder& holder;
        ~LetGo() { holder.Release(); }
      } letGo{other};
      QTRY_VERIFY_WITH_TIMEOUT(m->control().WaitingForLocks(), 60000);
      waited = true;
      openWhileWaiting = m->isVisible();
      waitingTitle = m->windowTitle();
      whileWaiting = Bytes(path);
    });
    t.frame->FindAction("Run program", command)->trigger();
    if (pending) *pending = false;
    QCOMPARE(asked.count, 1);
    QVERIFY2(asked.text.startsWith(path + ": in use by another tosk run"), qPrintable(asked.text));
    QVERIFY(waited);
    QVERIFY(openWhileWaiting);
    QVERIFY2(waitingTitle.endsWith(" - waiting for " + path), qPrintable(waitingTitle));
    QCOMPARE(whileWaiting, QByteArray("kept\n"));
    QCOMPARE(answer, int(QDialog::Accepted));
    QVERIFY2(Bytes(path).contains(written), Bytes(path).constData());
    QVERIFY(Bytes(t.Path("out.txt")) != QByteArray("kept\n"));
    QVERIFY(!ReportHas(t.doc->data().report, "old report"));
    QVERIFY2(t.StatusText().endsWith(": completed"), qPrintable(t.StatusText()));
  }

  // STOP while the run waits ends the wait: the run ends without asking again
  // and without touching the file.
  void stopEndsTheWait() {
    RunFrame t;
    const QString path = t.Path("out.PBN");
    LockHolder other(path);
    QVERIFY(other.held());
    const auto before = Snapshot(t.dir.path());
    Question asked;
    std::shared_ptr<bool> first, second;
    int answer = -1;
    bool waited = false;
    WhenModal([&](QWidget* w) {
      auto* m = static_cast<RunMonitor*>(w);
      first = Answer(&asked, "Wait", m);
      connect(m, &QDialog::finished, m, [&](int result) { answer = result; });
      Start(m);
      // Whatever fails here, STOP ends the run.
      struct Stop {
        RunMonitor* monitor;
        ~Stop() { monitor->stopButton()->click(); }
      } stop{m};
      QTRY_VERIFY_WITH_TIMEOUT(m->control().WaitingForLocks(), 60000);
      waited = true;
      second = Answer(&asked, "Cancel", m);  // a second question would be answered, and counted
    });
    t.frame->FindAction("Run program", "Run Get Statistics")->trigger();
    for (const auto& pending : {first, second})
      if (pending) *pending = false;
    QVERIFY(waited);
    QCOMPARE(answer, int(QDialog::Rejected));
    QCOMPARE(asked.count, 1);
    QVERIFY(Snapshot(t.dir.path()) == before);
    QVERIFY(ReportHas(t.doc->data().report, "old report"));
    QVERIFY2(t.StatusText().endsWith(": not run, another run holds " + path), qPrintable(t.StatusText()));
  }
};

int main(int argc, char** argv) {
  if (const QByteArray held = qgetenv(kHoldLock); !held.isEmpty()) return HoldLockUntilInputEnds(held.toStdString());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  LockWaitTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_lock_wait.moc"
