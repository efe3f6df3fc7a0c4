// The common behaviour of every settings page: fields bound to a working copy of
// the record, integer ranges checked on OK in page order (a failure shows the
// range message and puts the focus on the field, the page stays open), and the
// fields transferred into the copy only when every check passes. The caller
// copies the record back only when exec() returns Accepted.
#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tosk {

class SettingsPage : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsPage(const QString& title, QWidget* parent = nullptr);

  // The field whose label reads `label` (for the tests and the screenshots).
  QLineEdit* FieldByLabel(const QString& label) const;
  // The editor bound to `value` (a line edit or a check box), or null.
  QWidget* EditorOf(const void* value) const;

 public slots:
  void accept() override;

 protected:
  // Each editor starts with the value it is bound to.
  QLineEdit* IntField(int32_t* value, int32_t min, int32_t max, const QString& name = {});
  // A file name: refused on OK when it holds a control character, or when it is
  // empty and required.
  QLineEdit* TextField(std::string* value, const QString& name = {}, bool required = false);
  QCheckBox* CheckField(int32_t* value, const QString& label);
  QRadioButton* RadioField(int32_t* value, int32_t choice, const QString& label);
  // A label with the field as its buddy.
  QLabel* Label(const QString& text, QWidget* buddy);

  // The standard OK and Cancel buttons, appended to the page's main layout.
  QWidget* Buttons();
  // Called after the fields were transferred, before the page closes with OK.
  virtual void AfterTransfer() {}

 private:
  void AssignMnemonics();

  struct IntBinding {
    QLineEdit* edit;
    int32_t* value;
    int32_t min, max;
  };
  struct TextBinding {
    QLineEdit* edit;
    std::string* value;
    bool required;
  };
  struct CheckBinding {
    QCheckBox* box;
    int32_t* value;
  };
  struct RadioBinding {
    QRadioButton* button;
    int32_t* value;
    int32_t choice;
  };
  std::vector<IntBinding> ints_;
  std::vector<TextBinding> texts_;
  std::vector<CheckBinding> checks_;
  std::vector<RadioBinding> radios_;
};

// "Please enter an integer between %d and %d." and friends.
QString RangeMessage(int32_t min, int32_t max);

}  // namespace tosk
