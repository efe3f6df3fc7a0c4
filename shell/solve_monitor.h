// The solver's monitor: the input and output names above the one-bar progress
// display, with Start and STOP.
#pragma once
#include "shell/run_monitor.h"
#include "solve/run.h"

namespace tosk {

class CSolveMonitorDlg : public CProgressMonitorDlg {
  Q_OBJECT
 public:
  CSolveMonitorDlg(const SettingsSet& settings, const SolveOptions& options, const ReportBuffer& report,
                   QWidget* parent = nullptr);
};

}  // namespace tosk
