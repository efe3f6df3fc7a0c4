#include "shell/file_utility_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/run_files.h"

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
    const std::string& value;
  } shown[] = {{"Input pbn file", names.pbnInput}, {"Output pdd/pbn file", names.convertOutput},
               {"Input file 3", names.input3},     {"Output file", names.output3},
               {"Input file 2", names.input2},     {"Add to file", names.addTo},
               {"Input file 1", names.input1},     {"Output file", names.output1}};
  for (int i = 0; i < 8; ++i)
    AddField(nameGrid, i / 2, (i % 2) * 2, QString::fromLatin1(shown[i].label))
        ->setText(QString::fromStdString(shown[i].value));
  top->addLayout(nameGrid);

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

  Launch([this](RunControl& control, ReportBuffer& out) {
    const FileOperation op = FileOperation(operation_.load());
    FileRunResult r = RunFileOperation(op, names_, out, control, reportPath_);
    status_ = r.status;
    // A report that would land on one of the operation's outputs is not saved: nothing is touched.
    // A report that cannot be saved joins the run's file errors, which the window shows as it closes.
    if (r.status != FileRunStatus::kNothing && r.status != FileRunStatus::kStopped && !r.reportIsOutput &&
        !SaveRunReport(out, reportPath_, r))
      control.End(r);
  });
}

QPushButton* CFileUtilityDlg::ButtonOf(FileOperation operation) const {
  for (QPushButton* b : buttons_)
    if (b->property("operation").toInt() == int(operation)) return b;
  return nullptr;
}

void CFileUtilityDlg::Choose(FileOperation operation) {
  if (started()) return;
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
