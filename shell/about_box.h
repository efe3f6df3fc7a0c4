// The about box and the condition help page, with their fixed texts.
#pragma once
#include <QDialog>
#include <QStringList>

namespace tosk {

// The about box's lines, top to bottom.
QStringList AboutLines();
// The condition help page's text.
QString ConditionHelpText();

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

class CConditionHelpDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CConditionHelpDlg(QWidget* parent = nullptr);
};

}  // namespace tosk
