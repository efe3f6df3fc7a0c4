/*
 * Builds the solver's monitor: two name fields above the progress grid from CProgressMonitorDlg,
 * then the Start and STOP buttons, then hands Launch the solve body.
 */
#include "shell/solve_monitor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tosk {

CSolveMonitorDlg::CSolveMonitorDlg(const SettingsSet& settings, const SolveOptions& options,
                                   const ReportBuffer& report, QWidget* parent)
    : CProgressMonitorDlg(QStringLiteral("Solve PBN file"), report, parent) {
  auto* top = new QVBoxLayout(this);
  auto* names = new QGridLayout;
  AddField(names, 0, 0, QStringLiteral("Input pbn file"))->setText(QString::fromStdString(options.inputPath));
  AddField(names, 1, 0, QStringLiteral("Output pbn file"))->setText(QString::fromStdString(options.outputPath));
  top->addLayout(names);
  top->addLayout(grid_);
  auto* row = new QHBoxLayout;
  row->addWidget(start_);
  row->addWidget(stop_);
  top->addLayout(row);
  Refresh();
  // The settings and options are captured by value, so the worker keeps its own copies once the
  // constructor's references are gone.
  Launch([settings, options](RunControl& control, ReportBuffer& out) {
    RunSolve(settings, options, control, out);
  });
}

}  // namespace tosk
