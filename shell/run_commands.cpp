// The main frame's commands that open a modal window over the active document:
// the settings pages (copy in, edit, copy back on OK), the runs (the monitor
// takes a copy of the report and gives the new one back on OK) and the help
// boxes.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "dd/dd_run.h"
#include "hand/random.h"
#include "run/threads.h"
#include "settings/settings_check.h"
#include "shell/about_box.h"
#include "shell/chart_run.h"
#include "shell/condition_pages.h"
#include "shell/main_frame.h"
#include "shell/run_monitor.h"
#include "shell/settings_scope.h"
#include "shell/solve_monitor.h"
#include "shell/system_pages.h"
#include "solve/run.h"
#include "stats/stats_run.h"

namespace tosk {

// ---- settings pages ---------------------------------------------------------------

void CMainFrame::ApplySettings(CTosk1Doc* doc, const SettingsSet& edited) {
  doc->data().settings = edited;
  CopyProcessFields(edited, app_.shared);
  doc->SetModified();
}

template <class Page>
void CMainFrame::EditSystemPage() {
  CTosk1Doc* doc = activeDocument();
  if (!doc) return;
  Page page(Compose(doc->data().settings, app_.shared), this);
  if (page.exec() == QDialog::Accepted) ApplySettings(doc, page.settings());
}

void CMainFrame::OnStatsSystemPage() { EditSystemPage<StatsSystemPage>(); }
void CMainFrame::OnDdSystemPage() { EditSystemPage<DdSystemPage>(); }
void CMainFrame::OnFilesSystemPage() { EditSystemPage<FilesSystemPage>(); }

void CMainFrame::OnConditionPage(int owner, int which) {
  CTosk1Doc* doc = activeDocument();
  if (!doc) return;
  SettingsSet s = Compose(doc->data().settings, app_.shared);
  const PageOwner who = PageOwner(owner);
  SeatConditions& record = who == PageOwner::kNorthSouth ? s.northSouth : s.seats[owner];
  bool accepted = false;
  if (which == 0) {
    MainConditionPage page(who, record.main, this);
    if ((accepted = page.exec() == QDialog::Accepted)) record.main = page.page();
  } else if (which == 1) {
    SecondConditionPage page(who, record.second, this);
    if ((accepted = page.exec() == QDialog::Accepted)) record.second = page.page();
  } else {
    SpecificCardsPage page(who, record.specific, this);
    if ((accepted = page.exec() == QDialog::Accepted)) record.specific = page.cards();
  }
  if (accepted) ApplySettings(doc, s);
}

void CMainFrame::OnSolveNamesPage() {
  CSolveNamesPage page(app_.solve, this);
  if (page.exec() == QDialog::Accepted) app_.solve = page.names();
}

// ---- runs ------------------------------------------------------------------------

bool CMainFrame::SettingsAllowRun(const SettingsSet& settings, bool statistics) {
  std::vector<SettingsMessage> messages = CheckSettings(settings);
  // A statistics run with a seat that can take no hand would never end.
  if (statistics)
    for (SettingsMessage& m : CheckSeatsTakeHands(settings)) messages.push_back(std::move(m));
  if (messages.empty()) return true;
  // As on the command line: every message is shown, a warning lets the run go
  // on, an error keeps it from starting.
  const bool error = HasError(messages);
  QStringList lines;
  for (const SettingsMessage& m : messages) lines << QString::fromStdString(m.Line());
  Message(error ? QMessageBox::Critical : QMessageBox::Warning, lines.join(QLatin1Char('\n')));
  return !error;
}

void CMainFrame::RunMonitorFor(CTosk1Doc* doc, RunMonitor& monitor, const QString& name,
                               std::shared_ptr<const ChartRun> charts) {
  QPointer<CTosk1Doc> guard(doc);
  const int answer = monitor.exec();
  // How the run ended stays in the status bar: a stopped run's report is not
  // the whole run, and that must not pass unseen once the monitor is gone.
  // (A window closed before its run began, like the File Utility without an
  // operation, leaves the status bar alone.)
  if (const RunControl& control = monitor.control(); control.startTime.load(std::memory_order_relaxed) > 0) {
    const RunStatus status = control.result().runStatus;
    const char* how = status == RunStatus::kStopped     ? "stopped before it completed"
                      : status == RunStatus::kCompleted ? "completed"
                      : status == RunStatus::kFileError ? "ended with file errors"
                                                        : "failed";
    const Status& refusal = control.lockRefusal();
    const QString held = QString::fromStdString(refusal.path());
    ShowStatus(refusal.code() == Status::Code::kBusy
                   ? QStringLiteral("%1: not run, another run holds %2").arg(name, held)
                   : QStringLiteral("%1: %2").arg(name, QLatin1String(how)));
  }
  if (answer != QDialog::Accepted || !guard) return;
  doc->data().report.CopyFrom(monitor.report());
  // The charts follow the report: a run that handed out no statistics document
  // leaves none. The worker has ended, so its document is complete.
  doc->SetChartRun(charts && !charts->data.is_null() ? std::move(charts) : nullptr);
  app_.runCounter = int32_t(std::clamp<int64_t>(monitor.control().progressDone.load(), INT32_MIN, INT32_MAX));
  doc->SetModified();
  doc->UpdateAllViews();
  emit doc->reportReplaced();
}

void CMainFrame::OnRunStatistics(uint64_t seed) {
  CTosk1Doc* doc = activeDocument();
  if (!doc) return;
  const SettingsSet s = Compose(doc->data().settings, app_.shared);
  if (!SettingsAllowRun(s, true)) return;
  StatsRunOptions options;
  options.seed = seed != 0 ? seed : SeedFromClock();
  doc->SetLastSeed(options.seed);
  UpdateCommandStates();
  options.threads = WorkerThreads(app_.threads);
  // The run's statistics document goes to the chart window with the report.
  auto charted = std::make_shared<ChartRun>();
  charted->randomHands = DealsRandomHands(s);
  CMonitorDlg monitor(CMonitorDlg::Kind::kStatistics, QStringLiteral("Monitor the bridge statistic thread "), s,
                      doc->data().report,
                      [s, options, charted](RunControl& control, ReportBuffer& report) {
                        charted->data = RunStatistics(s, options, control, report).json;
                      },
                      this);
  // The saved file repeats the run only while it holds the settings the run has.
  monitor.ShowSeed(options.seed, doc->modified() || doc->path().isEmpty() ? QString() : doc->path());
  RunMonitorFor(doc, monitor, QStringLiteral("Statistics run with seed %1").arg(options.seed), charted);
}

void CMainFrame::OnRunDoubleDummy(DdVariant variant) {
  CTosk1Doc* doc = activeDocument();
  if (!doc) return;
  const SettingsSet s = Compose(doc->data().settings, app_.shared);
  if (!SettingsAllowRun(s)) return;
  const DdVariantInfo& info = GetDdVariantInfo(variant);
  DdRunOptions options;
  options.threads = WorkerThreads(app_.threads);
  options.saveReportOnInputFailure = false;
  // Solved deals are not random hands: no exact odds beside these charts.
  auto charted = std::make_shared<ChartRun>();
  CMonitorDlg monitor(info.textInput ? CMonitorDlg::Kind::kDoubleDummyText : CMonitorDlg::Kind::kDoubleDummyBinary,
                      DdMonitorTitle(variant), s, doc->data().report,
                      [s, options, variant, charted](RunControl& control, ReportBuffer& report) {
                        charted->data = RunDoubleDummy(variant, s, options, control, report).json;
                      },
                      this, DdDealLimit(variant, s));
  RunMonitorFor(doc, monitor, DdMonitorTitle(variant), charted);
}

void CMainFrame::OnFileUtility() {
  CTosk1Doc* doc = activeDocument();
  if (!doc || !SettingsAllowRun(Compose(doc->data().settings, app_.shared))) return;
  QPointer<CTosk1Doc> guard(doc);
  CFileUtilityDlg dialog(app_.shared.files, app_.shared.run.outputBaseName + ".txt", doc->data().report, this);
  RunMonitorFor(doc, dialog, QStringLiteral("File Utility"));
  // Names typed for an operation are kept as the file conversion page keeps them.
  if (guard && dialog.outcome() != FileRunOutcome::kNothing && dialog.NamesChanged()) {
    SettingsSet s = Compose(doc->data().settings, app_.shared);
    s.files = dialog.names();
    ApplySettings(doc, s);
  }
}

void CMainFrame::OnSolvePbn() {
  CTosk1Doc* doc = activeDocument();
  if (!doc) return;
  const SettingsSet s = Compose(doc->data().settings, app_.shared);
  if (!SettingsAllowRun(s)) return;
  SolveOptions options;
  options.inputPath = SolvePbnPath(app_.solve.input);
  options.outputPath = SolvePbnPath(app_.solve.output);
  options.threads = WorkerThreads(app_.threads);
  CSolveMonitorDlg monitor(s, options, doc->data().report, this);
  RunMonitorFor(doc, monitor, QStringLiteral("Solve PBN file"));
}

// ---- help boxes --------------------------------------------------------------------

void CMainFrame::OnAbout() {
  CAboutDlg dialog(this);
  dialog.exec();
}

void CMainFrame::OnConditionHelp() {
  CConditionHelpDlg dialog(this);
  dialog.exec();
}

}  // namespace tosk
