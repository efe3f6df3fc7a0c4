// Renders the main window with a report, each kind of settings page, the about
// box, the condition help page, the monitors and the chart window to PNG files in
// the folder given (offscreen).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include <QElapsedTimer>

#include "dd/dd_run.h"
#include "shell/about_box.h"
#include "shell/chart_window.h"
#include "shell/file_utility_dlg.h"
#include "shell/run_monitor.h"
#include "shell/condition_pages.h"
#include "shell/main_frame.h"
#include "shell/system_pages.h"
#include "shell/tosk_view.h"
#include "stats/stats_run.h"

using namespace tosk;

namespace {

// Shows the widget, optionally shrinks it to its size hint, and lets pending events run so layout
// and painting finish before the grab. Writes OUTPUT_FOLDER/name.png and returns false after
// reporting on stderr when the file cannot be saved. The main window and chart windows pass
// fit=false to keep the size they were given.
bool Save(QWidget& w, const QDir& out, const char* name, bool fit = true) {
  w.show();
  if (fit) w.adjustSize();
  QApplication::processEvents();
  const QString path = out.filePath(QString::fromLatin1(name) + ".png");
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::fprintf(stderr, "wrote %s\n", qPrintable(path));
  return true;
}

}  // namespace

// Exits with 2 when no output folder is given, 1 when any picture could not be written, and 0 when
// every picture was written.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  // mkpath creates the output folder and any missing parent folders.
  out.mkpath(".");
  // The recent-file list and all run output go into this temporary folder, which is removed when
  // main returns, so the output folder receives only PNG files.
  QTemporaryDir work;

  CTosk1App app;
  app.recentFileStore = work.filePath("recent.ini");
  // Runs write their files under this base name, which keeps them inside the temporary folder.
  app.shared.run.outputBaseName = work.filePath("ravezidiv").toStdString();
  CMainFrame frame(app);
  frame.resize(1100, 760);
  frame.show();
  CTosk1Doc* doc = frame.NewDocument();

  // A short statistics run: North 15 to 17 HCP and balanced.
  SettingsSet s = doc->data().settings;
  // 2000 hands keep the run short while still filling the report.
  s.run.firstHandCount = 2000;
  s.run.outputBaseName = app.shared.run.outputBaseName;
  s.seats[kNorth].main.hcpMin[0] = 15;
  s.seats[kNorth].main.hcpMax[0] = 17;
  s.seats[kNorth].main.includeBoxes[0][0] = 160;
  s.seats[kNorth].second.mode = kRejectRest;
  // The edited copy is stored back in the document, so the report and the pages built from s below
  // show the same settings.
  doc->data().settings = s;
  RunControl control;
  StatsRunOptions options;
  // A fixed seed gives the same report, and so the same picture, on every run.
  options.seed = 1;
  RunStatistics(s, options, control, doc->data().report);
  doc->UpdateAllViews();
  // Maximized so the report fills the whole MDI area before the grab.
  frame.mdiArea()->currentSubWindow()->showMaximized();
  QApplication::processEvents();
  bool ok = Save(frame, out, "main_window", false);

  StatsSystemPage stats(s);
  ok &= Save(stats, out, "page_statistics");
  DdSystemPage dd(s);
  ok &= Save(dd, out, "page_double_dummy");
  FilesSystemPage files(s);
  ok &= Save(files, out, "page_file_conversion");
  MainConditionPage main(PageOwner::kNorth, s.seats[kNorth].main);
  ok &= Save(main, out, "page_condition_main");
  SecondConditionPage second(PageOwner::kNorth, s.seats[kNorth].second);
  ok &= Save(second, out, "page_condition_second");
  SpecificCards cards = DefaultSpecificCards();
  // Clearing doNotSelect and flagging ranks 0 to 3 of spades makes the page show an active
  // selection instead of its defaults.
  cards.doNotSelect = 0;
  for (int r = 0; r < 4; ++r) cards.flag[CardIndex(kSpades, r)] = 1;
  SpecificCardsPage c13(PageOwner::kNorth, cards);
  ok &= Save(c13, out, "page_specific_cards");
  CAboutDlg about;
  ok &= Save(about, out, "about_box");
  CConditionHelpDlg help;
  ok &= Save(help, out, "condition_help");

  // The statistics monitor two and a half seconds into a long run, then stopped.
  SettingsSet longRun = s;
  // 500 million hands keep the run busy through the 2.5 second wait; the monitor is stopped long
  // before the run could end.
  longRun.run.firstHandCount = 500000000;
  longRun.run.outputBaseName = work.filePath("long").toStdString();
  CMonitorDlg statsMonitor(CMonitorDlg::Kind::kStatistics, QStringLiteral("Monitor the bridge statistic thread "),
                    longRun, doc->data().report, [longRun](RunControl& control, ReportBuffer& report) {
                      StatsRunOptions o;
                      o.seed = 2;
                      RunStatistics(longRun, o, control, report);
                    });
  statsMonitor.ShowSeed(2);
  statsMonitor.show();
  statsMonitor.OnStart();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 50);
  statsMonitor.Refresh();
  ok &= Save(statsMonitor, out, "monitor_statistics");
  // After reject, events keep being handled until the monitor is hidden, and only then is the next
  // window built.
  statsMonitor.reject();
  while (statsMonitor.isVisible()) QApplication::processEvents(QEventLoop::AllEvents, 50);

  CMonitorDlg ddMonitor(CMonitorDlg::Kind::kDoubleDummyText, QStringLiteral("Double Dummy text file format"), s,
                 doc->data().report, [](RunControl&, ReportBuffer&) {});
  ok &= Save(ddMonitor, out, "monitor_double_dummy");
  CFileUtilityDlg utility(s.files, work.filePath("u.txt").toStdString(), doc->data().report);
  ok &= Save(utility, out, "file_utility");

  // The chart window over a run without conditions: North's HCP beside the exact
  // odds of a random hand.
  SettingsSet random;
  random.run.firstHandCount = 20000;
  random.run.outputBaseName = work.filePath("random").toStdString();
  ReportBuffer randomReport;
  RunControl randomControl;
  StatsRunOptions randomOptions;
  randomOptions.seed = 3;
  const StatsRunResult randomRun = RunStatistics(random, randomOptions, randomControl, randomReport);
  // The second value tells the chart whether the hands are random; default settings set no
  // conditions, so the exact odds are drawn beside the bars.
  CChartWindow charts({randomRun.json, DealsRandomHands(random)}, QStringLiteral("Tosk11"));
  charts.Show(QStringLiteral("North"), QStringLiteral("HCP"));
  ok &= Save(charts, out, "charts", false);

  // North-South's tricks per denomination over the repository's 2,000 solved
  // deals (found from the repository root, where tools/screenshots.sh runs).
  const QString solved = QDir::current().filePath(QStringLiteral("tests/fixtures/dd/rand2k.PBB"));
  // The tricks chart is skipped, not counted as a failure, when the fixture is not found from the
  // current folder. The fixture is copied so the run's input and output both stay in the temporary
  // folder.
  if (QFile::exists(solved) && QFile::copy(solved, work.filePath("rand2k.PBB"))) {
    SettingsSet dd;
    dd.run.outputBaseName = work.filePath("dd").toStdString();
    dd.dd.inputFile[0] = work.filePath("rand2k").toStdString();
    // Only the first of the four input slots is used.
    dd.dd.inputSelected = {1, 0, 0, 0};
    ReportBuffer ddReport;
    RunControl ddControl;
    const DdRunResult ddRun = RunDoubleDummy(DdVariant::kBridge3, dd, DdRunOptions{}, ddControl, ddReport);
    // false: no random-hand odds beside a double-dummy run.
    CChartWindow tricks({ddRun.json, false}, QStringLiteral("Tosk11"));
    tricks.Show(QStringLiteral("North-South"), QStringLiteral("Tricks by denomination"));
    ok &= Save(tricks, out, "charts_tricks", false);
  }
  return ok ? 0 : 1;
}
