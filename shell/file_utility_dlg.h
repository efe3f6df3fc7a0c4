// "File Utility Program": the eight file names (editable, checked as the file
// conversion page checks them) and one button per operation. One operation per
// opening: the pressed button takes the names, starts the worker and goes grey;
// the others no longer start anything. Closed without an operation, the window
// leaves the document's report alone. A failed operation names its files and
// reasons in a message box.
#pragma once
#include <QList>
#include <atomic>
#include <string>
#include <vector>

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
  FileRunOutcome outcome() const { return outcome_; }
  // The names the operation used (as typed, once an operation started).
  const FileUtilityNames& names() const { return names_; }
  // Whether an operation ran on names other than the ones the window opened with.
  bool NamesChanged() const { return namesChanged_; }
  QLineEdit* NameField(std::string FileUtilityNames::*member) const;

 protected:
  bool KeepsReport() const override { return outcome_ != FileRunOutcome::kNothing; }
  QStringList ProblemLines() const override;

 private:
  // Checks the typed names and takes them; false (with a message) when one is refused.
  bool TakeNames();

  struct NameEdit {
    QLineEdit* edit;
    std::string FileUtilityNames::*member;
  };
  std::vector<NameEdit> nameFields_;
  std::vector<std::string> warnings_;
  bool namesChanged_ = false;  // written by the worker before its finished notice
  FileUtilityNames names_;
  std::string reportPath_;
  // Set on the window's thread before the start event, read by the worker after it.
  std::atomic<int32_t> operation_{0};
  FileRunOutcome outcome_ = FileRunOutcome::kNothing;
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
