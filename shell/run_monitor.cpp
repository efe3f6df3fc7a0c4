/*
 * Modal progress windows for runs done on a worker thread. A subclass builds its fields, then
 * calls Launch, which creates the worker and posts its finish notice to OnFinished on the window's
 * thread. OnStart, or STOP before start, calls control_.Start and starts the refresh timer, whose
 * ticks call the subclass's Refresh to read the run's atomic counters. OnFinished joins the
 * worker, shows the last figures and accepts only when the report is kept; a run refused a busy
 * lock may be rerun once, waiting for it.
 */
#include "shell/run_monitor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <cstdio>

#include "dd/dd_run.h"

namespace tosk {
namespace {

// x / (y / 100), clamped to a bar's 0..100; 0 when y / 100 is 0.
int Percent(int64_t x, int64_t y) {
  // Works in integer steps of one percent of y: Percent(50, 200) has a unit of 2 and gives 25,
  // while any y below 100 has a unit of 0 and gives 0. Quotients outside the bar are clamped into
  // 0..100.
  const int64_t unit = y / 100;
  if (unit <= 0) return 0;
  return int(std::clamp<int64_t>(x / unit, 0, 100));
}

// A check box that shows a setting of the run and cannot be changed: it takes
// neither clicks nor keys, yet reads as a check box (unlike a greyed one).
QCheckBox* ReadOnlyCheck(const QString& text, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setChecked(checked);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QString Format(const char* format, double v) { return QString::asprintf(format, v); }
// Count pads to 11 characters so the figures line up in their fields.
QString Count(int64_t v) { return QString::asprintf("%11lld", static_cast<long long>(v)); }
QString Plain(int64_t v) { return QString::asprintf("%lld", static_cast<long long>(v)); }

}  // namespace

// The numbers 1001..1006 are the six bars in order, since CMonitorDlg::Show passes 1001 + i; any
// other number gives 0.
int MonitorFigures::Bar(int control) const {
  switch (control) {
    // A run of fewer than 100 deals still ends at 100 %.
    case 1001: return requested <= 0 ? 0 : int(std::clamp<int64_t>(index * 100 / requested, 0, 100));
    case 1002: return Percent(found, tries);
    case 1003: return Percent(index - fail1, tries);
    case 1004: return index - fail1 - 1 < 100 ? 0 : Percent(hand2(), index - fail1 - 1);
    case 1005: return hand2() < 100 ? 0 : Percent(hand3(), hand2());
    case 1006: return hand3() < 100 ? 0 : Percent(found, hand3());
  }
  return 0;
}

QString DdMonitorTitle(DdVariant variant) {
  static const char* const kTitles[kDdVariantCount] = {
      "Double Dummy text file format", "Double Dummy binary file input", "Double Dummy pbb binary hand",
      "Double Dummy bridge6",          "Double Dummy bridge7",           "Double Dummy bridge8",
  };
  // The variant indexes the table directly, so the order of the titles must follow DdVariant's
  // values.
  return QString::fromLatin1(kTitles[int(variant)]);
}

QString LockWaitQuestion(const Status& refusal, bool waited, bool stopAsked) {
  // Only a busy lock on a run that has neither waited nor been asked to stop gets the question; an
  // empty result tells OnFinished not to ask.
  if (refusal.code() != Status::Code::kBusy || waited || stopAsked) return QString();
  return QStringLiteral("%1\nWait until the other run lets go of it?").arg(QString::fromStdString(refusal.ToString()));
}

// ---- the protocol ---------------------------------------------------------------

RunMonitor::RunMonitor(const QString& title, int timerMs, const ReportBuffer& report, QWidget* parent)
    : QDialog(parent), report_(report), timerMs_(timerMs) {
  setWindowTitle(title);
  setModal(true);
  start_ = new QPushButton(QStringLiteral("Start"), this);
  stop_ = new QPushButton(QStringLiteral("STOP, get result now"), this);
  // Enter and Space start the run; a second press must not end it by accident,
  // so STOP never takes the focus or the default role: it answers a click and
  // Escape (or its own mnemonic) only.
  start_->setDefault(true);
  stop_->setAutoDefault(false);
  stop_->setFocusPolicy(Qt::NoFocus);
  connect(start_, &QPushButton::clicked, this, &RunMonitor::OnStart);
  // STOP reaches the overridden reject, which asks the worker to stop rather than closing. The
  // window closes when the finish notice arrives.
  connect(stop_, &QPushButton::clicked, this, &RunMonitor::reject);
}

RunMonitor::~RunMonitor() {
  if (worker_.joinable()) {
    // Closed by the program rather than by the notice: stop the worker and wait.
    control_.RequestStop();
    // A run never started is started here, as reject does, before the destructor waits for the
    // worker.
    if (!started_) control_.Start();
    worker_.join();
  }
}

void RunMonitor::Launch(std::function<void(RunControl&, ReportBuffer&)> body) {
  // The notice comes on the worker thread and is posted on to the window's.
  control_.onFinished = [this] { QMetaObject::invokeMethod(this, "OnFinished", Qt::QueuedConnection); };
  // The body is kept so that RunAgainWaiting can start the same work again on a new worker.
  body_ = std::move(body);
  // The worker's closure uses this window, which the destructor joins it before leaving.
  worker_ = StartWorker(control_, [this] { body_(control_, report_); });
}

void RunMonitor::OnStart() {
  // A second press is ignored. The timer starts before control_.Start, so the ticks follow the run
  // from its start.
  if (started_) return;
  started_ = true;
  start_->setEnabled(false);
  timerId_ = startTimer(timerMs_);
  control_.Start();
}

// Replaces QDialog::reject, which Escape and STOP both reach. Instead of closing, it stops the
// run, starting it first if it never began; once finished it does nothing.
void RunMonitor::reject() {
  if (finished_) return;
  if (!started_) {
    started_ = true;
    start_->setEnabled(false);
    control_.Start();
  }
  control_.RequestStop();
}

// Closing before the run finished stops it like STOP and keeps the window open until the finish
// notice; after that the window closes normally.
void RunMonitor::closeEvent(QCloseEvent* event) {
  if (finished_) {
    QDialog::closeEvent(event);
    return;
  }
  reject();
  event->ignore();
}

void RunMonitor::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timerId_) return;
  ShowLockWait();
  Refresh();
}

void RunMonitor::ShowLockWait() {
  // The title changes only after RunAgainWaiting has set waitingFor_. It names the file while the
  // worker waits for locks, and otherwise the saved title comes back.
  if (waitingFor_.isEmpty()) return;
  setWindowTitle(!finished_ && control_.WaitingForLocks()
                     ? QStringLiteral("%1 - waiting for %2").arg(title_, waitingFor_)
                     : title_);
}

bool RunMonitor::AskToWait(const QString& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("File in use"), question, QMessageBox::NoButton, this);
  QPushButton* wait = box.addButton(QStringLiteral("Wait"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  // Cancel is both the default and the Escape button, so only a click on Wait returns true.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == wait;
}

void RunMonitor::RunAgainWaiting(const Status& refusal) {
  title_ = windowTitle();  // asked once: a run that waited is not asked again
  waitingFor_ = QString::fromStdString(refusal.path());
  // The window shows the wait at once: the worker is about to begin it.
  setWindowTitle(QStringLiteral("%1 - waiting for %2").arg(title_, waitingFor_));
  // finished_ is cleared so the next finish notice is handled. OnFinished has already joined the
  // old worker and killed its timer. With waitForLocks set, LockWaitQuestion returns empty next
  // time, so the question is never asked twice.
  finished_ = false;
  control_.waitForLocks = true;
  worker_ = StartWorker(control_, [this] { body_(control_, report_); });
  timerId_ = startTimer(timerMs_);
  control_.Start();
}

void RunMonitor::OnFinished() {
  // The guard keeps a repeated notice from joining or ending the dialog twice.
  if (finished_) return;
  finished_ = true;
  // Joining first makes everything the worker wrote visible here before the result is read.
  if (worker_.joinable()) worker_.join();
  if (timerId_) killTimer(timerId_);
  timerId_ = 0;
  ShowLockWait();
  // A last refresh shows the final counters, since the timer may not have ticked after the worker
  // ended.
  Refresh();
  if (const Status& refusal = control_.lockRefusal(); refusal.code() == Status::Code::kBusy) {
    const QString question = LockWaitQuestion(refusal, control_.waitForLocks, control_.StopRequested());
    if (!question.isEmpty() && AskToWait(question)) {
      RunAgainWaiting(refusal);
      return;
    }
    // The run did nothing: the document keeps its report, and the status bar
    // says why once the window is gone.
    QDialog::done(QDialog::Rejected);
    return;
  }
  const RunResult& result = control_.result();
  if (result.runStatus == RunStatus::kFailed) {
    // A run that broke off has no report worth keeping: say why and close as
    // cancelled, leaving the document as it was.
    QMessageBox::warning(this, windowTitle(),
                         QStringLiteral("The run failed: %1").arg(QString::fromStdString(result.failure)));
    QDialog::done(QDialog::Rejected);
    return;
  }
  // The report keeps its "File error" lines, but a file that could not be read
  // or written must not pass unseen when the window closes.
  if (const QStringList lines = ProblemLines(); result.runStatus == RunStatus::kFileError && !lines.isEmpty())
    QMessageBox::warning(this, windowTitle(), lines.join(QLatin1Char('\n')));
  // A rejected window leaves the document's report as it was, because the caller copies the report
  // back only when the window is accepted.
  if (KeepsReport())
    accept();
  else
    QDialog::done(QDialog::Rejected);
}

// One line for each file error of the result, in the result's order.
QStringList RunMonitor::ProblemLines() const {
  QStringList lines;
  for (const Status& e : control_.result().fileErrors) lines << QString::fromStdString(e.ToString());
  return lines;
}

QLineEdit* RunMonitor::AddField(QGridLayout* grid, int row, int column, const QString& label) {
  auto* edit = new QLineEdit(this);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  // Wide enough for 14 digits, which holds Count's 11-character figures.
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(14, QLatin1Char('0'))));
  auto* l = new QLabel(label, this);
  // The label is the field's buddy, which is how FieldByLabel finds the field again.
  l->setBuddy(edit);
  grid->addWidget(l, row, column);
  grid->addWidget(edit, row, column + 1);
  return edit;
}

QProgressBar* RunMonitor::AddBar(QGridLayout* grid, int row, const QString& label) {
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 100);
  bar->setValue(0);
  auto* l = new QLabel(label, this);
  l->setBuddy(bar);
  grid->addWidget(l, row, 0);
  grid->addWidget(bar, row, 1, 1, 3);
  return bar;
}

QLineEdit* RunMonitor::FieldByLabel(const QString& label) const {
  // Labels are compared without their '&' mnemonic marks. The first match wins, and a buddy that
  // is not a line edit gives null.
  for (QLabel* l : findChildren<QLabel*>())
    if (QString(l->text()).remove(QLatin1Char('&')) == label) return qobject_cast<QLineEdit*>(l->buddy());
  return nullptr;
}

QProgressBar* RunMonitor::BarByLabel(const QString& label) const {
  for (QLabel* l : findChildren<QLabel*>())
    if (l->text() == label) return qobject_cast<QProgressBar*>(l->buddy());
  return nullptr;
}

// ---- statistics and double-dummy monitors -----------------------------------------

namespace {

// These are indexes into fields_. The rows table below places them in its own order, not in this
// one.
enum Field {
  kPct1, kPct2, kPct3, kPct4, kPctAll, kFound1, kFound2, kFound3, kFound4, kTries, kFail1, kFail2,
  kFail3, kFail4, kPctFail1, kIndex, kRequested, kTriesEach, kLines, kLinesPerPage, kTime, kRate
};

}  // namespace

CMonitorDlg::CMonitorDlg(Kind kind, const QString& title, const SettingsSet& settings, const ReportBuffer& report,
                         std::function<void(RunControl&, ReportBuffer&)> body, QWidget* parent,
                         int64_t dealLimit)
    : RunMonitor(title, kind == Kind::kStatistics ? 2000 : 1000, report, parent),
      kind_(kind),
      settings_(settings),
      dealLimit_(dealLimit) {
  const bool dd = kind != Kind::kStatistics;
  auto* top = new QVBoxLayout(this);
  if (dd) {
    // The inputs of the run, shown and not editable.
    auto* inputs = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
      // i % 4 picks the row and (i / 4) * 3 the column. Files 1–4 fill columns 0–1 with their
      // select box in column 2, and files 5–8 fill columns 3–4.
      QLineEdit* name = AddField(inputs, i % 4, (i / 4) * 3, QStringLiteral("Input file%1").arg(i + 1));
      name->setText(i < 4 ? QString::fromStdString(settings.dd.inputFile[i])
                          : QStringLiteral("ZORxpdd%1").arg(i + 1));
      if (i < 4) inputs->addWidget(ReadOnlyCheck(QStringLiteral("select"), settings.dd.inputSelected[i], this), i, 2);
    }
    auto* rotations = new QHBoxLayout;
    rotations->addWidget(ReadOnlyCheck(QStringLiteral("Rotate hand do 4 times"), settings.dd.rotateFour, this));
    rotations->addWidget(ReadOnlyCheck(QStringLiteral("Rotate hand do 2 times"), settings.dd.rotateTwo, this));
    rotations->addStretch();
    // The rotation boxes sit under the four input rows and span all six columns.
    inputs->addLayout(rotations, 4, 0, 1, 6);
    top->addLayout(inputs);
  }
  auto* barGrid = new QGridLayout;
  const char* barLabels[6] = {"% completion in time", "% of all hands found", "% of 1st hands found",
                              "% of 2nd hands found", "% of 3rd hands found", "% of 4th hands found"};
  // bars_[i] is the bar that Show fills from MonitorFigures::Bar(1001 + i).
  for (int i = 0; i < 6; ++i) bars_[i] = AddBar(barGrid, i, QString::fromLatin1(barLabels[i]));
  top->addLayout(barGrid);

  auto* grid = new QGridLayout;
  struct BarRow {
    Field field;
    const char* label;
  };
  const BarRow rows[] = {
      {kPct1, "% for 1st hand"}, {kPct2, "% for 2nd hand"}, {kPct3, "% for 3rd hand"},
      {kPct4, "% for 4th hand"}, {kPctAll, "% for all hands"}, {kPctFail1, "% fail to get hand1"},
      {kFound1, "# of hand 1 found"}, {kFound2, "# of hand 2 found"}, {kFound3, "# of hand 3 found"},
      {kFound4, "# of hand 4 found"}, {kTries, dd ? "total #  analysed" : "total # of hands simulated for hand 1"},
      {kFail1, "# of try fail for  hand1"}, {kFail2, "fail 2nd hand"}, {kFail3, "fail 3rd hand"},
      {kFail4, "fail 4th hand"}, {kIndex, "# of hand 1 tries"}, {kRequested, "try to get # of hand1"},
      {kTriesEach, dd ? "# of hands in database file" : "# of try for each hand1"},
      {kLines, "# of line in buffer"}, {kLinesPerPage, "# of line/page"}, {kTime, "time in second"},
      {kRate, "hands per second"},
  };
  int n = 0;
  for (const BarRow& s : rows) {
    // The 22 rows fill two label and field column pairs of 11 rows each: n % 11 is the row and (n
    // / 11) * 2 the label's column.
    fields_[s.field] = AddField(grid, n % 11, (n / 11) * 2, QString::fromLatin1(s.label));
    ++n;
  }
  top->addLayout(grid);
  seed_ = new QLabel(this);
  seed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  seed_->hide();
  top->addWidget(seed_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  top->addLayout(buttons);
  // The fields show zero figures until the first sample.
  Show(MonitorFigures{});
  // Launch comes last, so every widget exists before the worker can post its finish notice.
  Launch(std::move(body));
}

MonitorFigures CMonitorDlg::Sample() {
  RunControl& c = control();
  MonitorFigures f;
  const int64_t start = c.startTime.load(std::memory_order_relaxed);
  // Elapsed time stays 0 until the run records its start time.
  f.elapsed = start > 0 ? std::max<int64_t>(0, NowSeconds() - start) : 0;
  // The double-dummy runs keep the statistics run's counters in the same roles;
  // only the planned count comes from the progress total.
  f.index = c.counters.nextItem.load(std::memory_order_relaxed);
  f.tries = c.counters.examined.load(std::memory_order_relaxed);
  f.fail1 = c.counters.failedAt[0].load(std::memory_order_relaxed);
  f.fail2 = c.counters.failedAt[1].load(std::memory_order_relaxed);
  f.fail3 = c.counters.failedAt[2].load(std::memory_order_relaxed);
  f.fail4 = c.counters.failedAt[3].load(std::memory_order_relaxed);
  f.found = c.counters.delivered.load(std::memory_order_relaxed);
  if (kind_ == Kind::kStatistics) {
    f.requested = settings_.run.firstHandCount;
  } else {
    f.available = c.progressTotal.load(std::memory_order_relaxed);
    // 5000 deals with a limit of 1000 plans 1000; a limit of 0 or less plans all 5000.
    f.requested = dealLimit_ > 0 ? std::min(f.available, dealLimit_) : f.available;
  }
  return f;
}

void CMonitorDlg::Show(const MonitorFigures& f) {
  const bool dd = kind_ != Kind::kStatistics;
  for (int i = 0; i < 6; ++i) {
    bars_[i]->setValue(f.Bar(1001 + i));
  }
  // A zero denominator shows 0 instead of dividing. Percentages print with three decimals in an
  // 11-wide field.
  auto ratio = [](int64_t x, int64_t y) { return y == 0 ? 0.0 : double(x) * 100.0 / double(y); };
  const char* pct = "%11.3f %%";
  fields_[kPct1]->setText(Format(pct, ratio(f.hand1(), f.tries)));
  fields_[kPct2]->setText(Format(pct, ratio(f.hand2(), f.hand1())));
  fields_[kPct3]->setText(Format(pct, ratio(f.hand3(), f.hand2())));
  fields_[kPct4]->setText(Format(pct, ratio(f.found, f.hand3())));
  fields_[kPctAll]->setText(Format(pct, ratio(f.found, f.tries)));
  fields_[kPctFail1]->setText(Format(pct, ratio(f.fail1, f.tries)));
  // Only the first found count is clamped at zero.
  fields_[kFound1]->setText(Count(std::max<int64_t>(0, f.hand1())));
  fields_[kFound2]->setText(Count(f.hand2()));
  fields_[kFound3]->setText(Count(f.hand3()));
  fields_[kFound4]->setText(Count(f.found));
  fields_[kTries]->setText(Count(f.tries));
  fields_[kFail1]->setText(Count(f.fail1));
  fields_[kFail2]->setText(Count(f.fail2));
  fields_[kFail3]->setText(Count(f.fail3));
  fields_[kFail4]->setText(Count(f.fail4));
  fields_[kIndex]->setText(Count(f.index));
  fields_[kRequested]->setText(Count(f.requested));
  if (dd) {
    fields_[kTriesEach]->setText(Count(f.available / RotationFactor(settings_.dd)));
  } else {
    fields_[kTriesEach]->setText(Count(settings_.run.triesPerFirstHand));
  }
  fields_[kLines]->setText(Count(settings_.run.reportCapacity));
  fields_[kLinesPerPage]->setText(Count(settings_.run.linesPerPage));
  fields_[kTime]->setText(Plain(f.elapsed));
  // Whole hands per second by integer division; the rate is 0 while elapsed is still 0.
  fields_[kRate]->setText(Plain(f.elapsed > 0 ? f.tries / f.elapsed : 0));
}

void CMonitorDlg::Refresh() { Show(Sample()); }

void CMonitorDlg::ShowSeed(uint64_t seed, const QString& savedDocument) {
  // A saved, unmodified document is named in the command. Otherwise the text says the run repeats
  // with these settings.
  seed_->setText(savedDocument.isEmpty()
                     ? QStringLiteral("Seed %1: \"tosk stats --seed %1\" with these settings repeats this run.")
                           .arg(seed)
                     : QStringLiteral("Seed %1: \"tosk stats %2 --seed %1\" repeats this run.")
                           .arg(seed)
                           .arg(savedDocument));
  seed_->show();
}

// Empty while the label is hidden, that is, until ShowSeed has been called.
QString CMonitorDlg::seedText() const { return seed_->isHidden() ? QString() : seed_->text(); }

// ---- one bar and four fields -------------------------------------------------------

CProgressMonitorDlg::CProgressMonitorDlg(const QString& title, const ReportBuffer& report, QWidget* parent)
    : RunMonitor(title, 1000, report, parent) {
  grid_ = new QGridLayout;
  bar_ = AddBar(grid_, 0, QStringLiteral("% complete"));
  time_ = AddField(grid_, 1, 0, QStringLiteral("time in second"));
  rate_ = AddField(grid_, 1, 2, QStringLiteral("hands/bytes per second"));
  loop_ = AddField(grid_, 2, 0, QStringLiteral("outter loop"));
  total_ = AddField(grid_, 2, 2, QStringLiteral("# of hands/bytes"));
}

void CProgressMonitorDlg::Refresh() {
  RunControl& c = control();
  const int64_t done = c.progressDone.load(std::memory_order_relaxed);
  const int64_t total = c.progressTotal.load(std::memory_order_relaxed);
  const int64_t start = c.startTime.load(std::memory_order_relaxed);
  const int64_t elapsed = start > 0 ? std::max<int64_t>(0, NowSeconds() - start) : 0;
  // 250 of 1000 gives a unit of 10 and a bar of 25; a total below 1 shows 0.
  bar_->setValue(total < 1 ? 0 : Percent(done, total));
  time_->setText(Plain(elapsed));
  // Units per second by integer division, 0 while elapsed is still 0.
  rate_->setText(Plain(elapsed > 0 ? done / elapsed : 0));
  loop_->setText(Count(done));
  total_->setText(Count(total));
}

}  // namespace tosk
