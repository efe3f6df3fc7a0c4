#include "shell/file_utility_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/run_files.h"
#include "settings/settings_check.h"

namespace tosk {

CFileUtilityDlg::CFileUtilityDlg(const FileUtilityNames& names, const std::string& reportPath,
                                 const ReportBuffer& report, QWidget* parent)
    : CProgressMonitorDlg(QStringLiteral("File Utility Program"), report, parent),
      names_(names),
      reportPath_(reportPath) {
  auto* top = new QVBoxLayout(this);
  auto* nameGrid = new QGridLayout;
  struct Name {
    const char* label;
    std::string FileUtilityNames::*member;
  } shown[] = {{"Input &pbn file", &FileUtilityNames::pbnInput},
               {"Output p&dd/pbn file", &FileUtilityNames::convertOutput},
               {"Input file &3", &FileUtilityNames::input3},
               {"O&utput file", &FileUtilityNames::output3},
               {"Input file &2", &FileUtilityNames::input2},
               {"&Add to file", &FileUtilityNames::addTo},
               {"Input file &1", &FileUtilityNames::input1},
               {"Ou&tput file", &FileUtilityNames::output1}};
  for (int i = 0; i < 8; ++i) {
    // The names are edited here: what the fields show is what the operation uses.
    QLineEdit* edit = AddField(nameGrid, i / 2, (i % 2) * 2, QString::fromLatin1(shown[i].label));
    edit->setReadOnly(false);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->setText(QString::fromStdString(names.*shown[i].member));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 22);
    nameFields_.push_back({edit, shown[i].member});
  }
  top->addLayout(nameGrid);
  top->addWidget(new QLabel(QStringLiteral("The names typed here are kept in the document when an operation runs "
                                           "(as on Option > System parameter for file conversion only)."),
                            this));

  auto* buttons = new QGridLayout;
  for (int number = 1; number <= 16; ++number) {
    const FileOperationName* op = FindFileOperation(FileOperation(number));
    auto* b = new QPushButton(op ? QString::fromLatin1(op->button) : QString(), this);
    if (!op) b->setEnabled(false);  // the buttons without caption start nothing
    b->setProperty("operation", number);
    // The library conversions read and write the fields of "Convert pdd to pbb".
    if (number == int(FileOperation::kConvertZrdToPbb))
      b->setToolTip(QStringLiteral("Input file 3 (.ZRD or .zrd, Pavlicek's library) -> Output file (.PBB)"));
    if (number == int(FileOperation::kConvertPbbToZrd))
      b->setToolTip(QStringLiteral("Input file 3 (.PBB) -> Output file (.ZRD)"));
    connect(b, &QPushButton::clicked, this, [this, number] { Choose(FileOperation(number)); });
    buttons->addWidget(b, (number - 1) / 4, (number - 1) % 4);
    buttons_ << b;
  }
  top->addLayout(buttons);
  top->addLayout(grid_);
  start_->hide();  // each operation button is this window's "Start"
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(stop_);
  top->addLayout(row);
  Refresh();

  // The report is saved under the run's locks: another run never finds it half written.
  control().holdLocksAfterRun = true;
  Launch([this](RunControl& control, ReportBuffer& out) {
    const FileOperation op = FileOperation(operation_.load());
    FileRunResult r = RunFileOperation(op, names_, out, control, reportPath_);
    outcome_ = r.outcome;
    warnings_ = r.warnings;
    // A report that would land on one of the operation's outputs is not saved, nor one another run holds:
    // nothing is touched. A report that cannot be saved joins the run's file errors, which the window shows
    // as it closes.
    if (r.outcome != FileRunOutcome::kNothing && r.runStatus != RunStatus::kStopped && !r.reportIsOutput &&
        !r.busy && !SaveRunReport(out, reportPath_, r))
      control.End(r);
    control.locks.Release();
  });
}

QPushButton* CFileUtilityDlg::ButtonOf(FileOperation operation) const {
  for (QPushButton* b : buttons_)
    if (b->property("operation").toInt() == int(operation)) return b;
  return nullptr;
}

bool CFileUtilityDlg::TakeNames() {
  // The checks of the settings page: a name that fails keeps the window open
  // with the focus on it.
  for (const NameEdit& f : nameFields_) {
    const std::string text = f.edit->text().toStdString();
    if (FileNameFault(text)) {
      QMessageBox::warning(this, windowTitle(), QStringLiteral("A file name cannot hold a control character."));
      f.edit->setFocus(Qt::OtherFocusReason);
      f.edit->selectAll();
      return false;
    }
  }
  for (const NameEdit& f : nameFields_) {
    std::string& name = names_.*f.member;
    const std::string typed = f.edit->text().toStdString();
    namesChanged_ |= typed != name;
    name = typed;
  }
  for (const NameEdit& f : nameFields_) f.edit->setReadOnly(true);  // the run uses them now
  return true;
}

QLineEdit* CFileUtilityDlg::NameField(std::string FileUtilityNames::*member) const {
  for (const NameEdit& f : nameFields_)
    if (f.member == member) return f.edit;
  return nullptr;
}

QStringList CFileUtilityDlg::ProblemLines() const {
  QStringList lines = RunMonitor::ProblemLines();
  if (control().result().runStatus == RunStatus::kFileError)
    for (const std::string& w : warnings_) lines << QString::fromStdString(w);
  return lines;
}

void CFileUtilityDlg::Choose(FileOperation operation) {
  if (started() || !TakeNames()) return;
  operation_.store(int32_t(operation));
  if (QPushButton* pressed = ButtonOf(operation)) pressed->setEnabled(false);
  OnStart();
}

CSolveNamesPage::CSolveNamesPage(const SolveNames& names, QWidget* parent)
    : SettingsPage(QStringLiteral("Solve PBN file"), parent), names_(names) {
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  QLineEdit* in = TextField(&names_.input, QStringLiteral("solve_input"));
  QLineEdit* out = TextField(&names_.output, QStringLiteral("solve_output"));
  grid->addWidget(Label(QStringLiteral("Input pbn file (deals to solve)"), in), 0, 0);
  grid->addWidget(in, 0, 1);
  grid->addWidget(Label(QStringLiteral("Output pbn file (with solutions)"), out), 1, 0);
  grid->addWidget(out, 1, 1);
  top->addLayout(grid);
  top->addWidget(new QLabel(QStringLiteral("Base names: \".PBN\" is appended to both."), this));
  top->addWidget(Buttons());
}

}  // namespace tosk
