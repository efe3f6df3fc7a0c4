// "File Utility Program": the eight file names (read-only) and one button per
// operation. One operation per opening: the pressed button starts the worker and
// goes grey; the others no longer start anything. Closed without an operation,
// the window leaves the document's report alone.
#pragma once
#include <QList>
#include <atomic>

#include "dealfiles/file_operation.h"
#include "shell/run_monitor.h"
#include "shell/settings_page.h"

namespace tosk {

class CFileUtilityDlg : public CProgressMonitorDlg {
  Q_OBJECT
 public:
  CFileUtilityDlg(const FileUtilityNames& names, const std::string& reportPath, const ReportBuffer& report,
                  QWidget* parent = nullptr);
  // Presses the button of `operation`.
  void Choose(FileOperation operation);
  QPushButton* ButtonOf(FileOperation operation) const;
  FileRunStatus status() const { return status_; }

 protected:
  bool KeepsReport() const override { return status_ != FileRunStatus::kNothing; }

 private:
  FileUtilityNames names_;
  std::string reportPath_;
  // Set on the window's thread before the start event, read by the worker after it.
  std::atomic<int32_t> operation_{0};
  FileRunStatus status_ = FileRunStatus::kNothing;
  QList<QPushButton*> buttons_;
};

// The solver's names: a PBN file without solutions and the PBN file with them
// (base names; ".PBN" is appended).
struct SolveNames {
  std::string input = "ZORpbn0";
  std::string output = "ZORpbn1";
};

class CSolveNamesPage : public SettingsPage {
  Q_OBJECT
 public:
  explicit CSolveNamesPage(const SolveNames& names, QWidget* parent = nullptr);
  const SolveNames& names() const { return names_; }

 private:
  SolveNames names_;
};

}  // namespace tosk
