// The monitor windows of the runs. The window starts the worker when it opens;
// the worker waits for "Start"; the window samples the run's counters on a timer
// and closes with OK only through the worker's finished notice. "STOP, get result
// now" (also the close box) releases a worker that has not begun and asks it to
// stop; the window then waits for the notice like after a normal end. A run
// that another run kept from its files asks whether to wait for them.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <thread>

#include "dd/dd_variant.h"
#include "run/report_buffer.h"
#include "run/run_control.h"
#include "settings/settings_set.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QGridLayout;

namespace tosk {

// The figures a statistics or double-dummy monitor shows, from one sample of the
// counters. Completion is exact; the other bars give 0 when divided by a total
// under 100 or by zero.
struct MonitorFigures {
  int64_t index = 0, requested = 0, tries = 0, fail1 = 0, fail2 = 0, fail3 = 0, fail4 = 0, found = 0;
  int64_t elapsed = 0;
  // Double-dummy runs: the deals the inputs hold (records times rotations);
  // `requested` is what the run will examine, its deal limit included.
  int64_t available = 0;
  int64_t hand1() const { return index - fail1 - 1; }
  int64_t hand2() const { return fail4 + fail3 + found; }
  int64_t hand3() const { return fail4 + found; }
  // Progress bars 1001..1006, each 0..100.
  int Bar(int control) const;
};

// What a monitor asks when its run could not lock its files because another
// run holds one: the status line (the file and the other process) and whether
// to wait. Empty when refusal is no such thing, and when the run was waiting
// already or was asked to stop: a stopped wait is not asked again.
QString LockWaitQuestion(const Status& refusal, bool waited, bool stopAsked);

// The title of a double-dummy run's monitor window.
QString DdMonitorTitle(DdVariant variant);

class RunMonitor : public QDialog {
  Q_OBJECT
 public:
  // The worker body runs on the worker thread with the monitor's own control and
  // report; the report starts as a copy of the document's.
  RunMonitor(const QString& title, int timerMs, const ReportBuffer& report, QWidget* parent = nullptr);
  ~RunMonitor() override;

  const ReportBuffer& report() const { return report_; }
  RunControl& control() { return control_; }
  const RunControl& control() const { return control_; }
  bool started() const { return started_; }
  QPushButton* startButton() const { return start_; }
  QPushButton* stopButton() const { return stop_; }
  // A read-only field by its label (tests, screenshots).
  QLineEdit* FieldByLabel(const QString& label) const;
  QProgressBar* BarByLabel(const QString& label) const;

 public slots:
  void reject() override;  // "STOP, get result now"
  void OnStart();
  // Re-reads the counters (the timer's tick).
  virtual void Refresh() = 0;

 protected:
  // Subclasses call this at the end of their constructor.
  void Launch(std::function<void(RunControl&, ReportBuffer&)> body);
  void closeEvent(QCloseEvent* event) override;
  // Whether the finished run's report goes to the document (the window closes
  // with OK); false closes it as cancelled.
  virtual bool KeepsReport() const { return true; }
  // What a run that ended with a file error shows in its message box, one
  // "FILE: reason" a line: the run's file errors.
  virtual QStringList ProblemLines() const;
  QLineEdit* AddField(QGridLayout* grid, int row, int column, const QString& label);
  QProgressBar* AddBar(QGridLayout* grid, int row, const QString& label);
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;

 private slots:
  void OnFinished();

 private:
  // The box of LockWaitQuestion: true for Wait, false for Cancel (the default).
  bool AskToWait(const QString& question);
  // Runs the body again on a new worker that waits for the locks; the title
  // names the file while it waits.
  void RunAgainWaiting(const Status& refusal);
  void ShowLockWait();

  RunControl control_;
  ReportBuffer report_;
  std::function<void(RunControl&, ReportBuffer&)> body_;
  std::thread worker_;
  QString title_;       // the title while the run is not waiting for a file
  QString waitingFor_;  // the file the run waited for, once asked to
  int timerMs_;
  int timerId_ = 0;
  bool started_ = false;
  bool finished_ = false;

 protected:
  void timerEvent(QTimerEvent* event) override;
};

// The statistics monitor and the six double-dummy monitors.
class CMonitorDlg : public RunMonitor {
  Q_OBJECT
 public:
  enum class Kind { kStatistics, kDoubleDummyText, kDoubleDummyBinary };
  // dealLimit: the most deals a double-dummy run examines (0: no limit).
  CMonitorDlg(Kind kind, const QString& title, const SettingsSet& settings, const ReportBuffer& report,
              std::function<void(RunControl&, ReportBuffer&)> body, QWidget* parent = nullptr,
              int64_t dealLimit = 0);
  void Refresh() override;
  // Shows the seed of a statistics run, with the command line that repeats it
  // (on the saved document file whose settings the run has, when there is one).
  void ShowSeed(uint64_t seed, const QString& savedDocument = QString());
  QString seedText() const;
  // The figures of the current counters.
  MonitorFigures Sample();
  void Show(const MonitorFigures& f);

 private:
  Kind kind_;
  SettingsSet settings_;
  int64_t dealLimit_ = 0;
  QLabel* seed_ = nullptr;
  QProgressBar* bars_[6] = {};
  QLineEdit* fields_[22] = {};
};

// A monitor with one bar and four fields: the file utility's and the solver's.
class CProgressMonitorDlg : public RunMonitor {
  Q_OBJECT
 public:
  CProgressMonitorDlg(const QString& title, const ReportBuffer& report, QWidget* parent = nullptr);
  void Refresh() override;

 protected:
  QGridLayout* grid_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QLineEdit* loop_ = nullptr;
  QLineEdit* total_ = nullptr;
};

}  // namespace tosk
