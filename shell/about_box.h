// The about box and the condition help page, with their fixed texts.
#pragma once
#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QScreen;
class QScrollArea;

namespace tosk {

// The about box's lines, top to bottom.
QStringList AboutLines();
// The condition help page's text.
QString ConditionHelpText();

// The about box: the program's icons beside its text, sized to the screen it
// opens on (the text scrolls where the screen is too short for it).
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  // Sizes the box for `screen`'s free area (done once when it is first shown).
  void FitTo(const QScreen* screen);
  // The fitted size for the screen the box is on.
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // scrolls: whether the text is taller than the size returned allows.
  QSize FittedSize(const QScreen* screen, bool* scrolls) const;

  QScrollArea* scroll_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool fitted_ = false;
};

class CConditionHelpDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CConditionHelpDlg(QWidget* parent = nullptr);
};

}  // namespace tosk
