/*
 * Builds settings dialogs whose editors are bound by pointer to a working record. Each field
 * helper pushes a binding, and Buttons, called last, adds mnemonics and wires OK and Cancel. On
 * OK, accept checks every integer and then every text; only when all of them pass does it write
 * all four kinds of binding back and call AfterTransfer.
 */
#include "shell/settings_page.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSet>

#include "settings/settings_check.h"

namespace tosk {

// With min 0 and max 100 this gives "Please enter an integer between 0 and 100."
QString RangeMessage(int32_t min, int32_t max) {
  return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

SettingsPage::SettingsPage(const QString& title, QWidget* parent) : QDialog(parent) {
  setWindowTitle(title);
  setModal(true);
}

QLineEdit* SettingsPage::IntField(int32_t* value, int32_t min, int32_t max, const QString& name) {
  auto* edit = new QLineEdit(QString::number(*value), this);
  edit->setObjectName(name);
  // Eleven characters fit the longest int32 text, "-2147483648".
  edit->setMaxLength(11);
  // For bounds 0 and 100, digits is 3, so the field is at least five zero-widths wide; thirteen is
  // the cap.
  int digits = std::max(QString::number(min).size(), QString::number(max).size());
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 2));
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 13);
  ints_.push_back({edit, value, min, max});
  return edit;
}

QLineEdit* SettingsPage::TextField(std::string* value, const QString& name, bool required) {
  auto* edit = new QLineEdit(QString::fromStdString(*value), this);
  edit->setObjectName(name);
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 22);
  texts_.push_back({edit, value, required});
  return edit;
}

QCheckBox* SettingsPage::CheckField(int32_t* value, const QString& label) {
  auto* box = new QCheckBox(label, this);
  // Any nonzero value shows as checked, and OK writes back 1 or 0, so a stored 5 becomes 1.
  box->setChecked(*value != 0);
  checks_.push_back({box, value});
  return box;
}

QRadioButton* SettingsPage::RadioField(int32_t* value, int32_t choice, const QString& label) {
  auto* button = new QRadioButton(label, this);
  button->setChecked(*value == choice);
  radios_.push_back({button, value, choice});
  return button;
}

// Matches by pointer identity across the integer, text and check bindings only, returning the
// first match; a value bound only to radio buttons gives null.
QWidget* SettingsPage::EditorOf(const void* value) const {
  for (const IntBinding& b : ints_)
    if (b.value == value) return b.edit;
  for (const TextBinding& b : texts_)
    if (b.value == value) return b.edit;
  for (const CheckBinding& b : checks_)
    if (b.value == value) return b.box;
  return nullptr;
}

QLabel* SettingsPage::Label(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, this);
  label->setBuddy(buddy);
  return label;
}

// Alt plus a letter moves to a field: each label with a field gets the first
// letter or digit of its text that no earlier label took (O and C stay free for
// OK and Cancel).
void SettingsPage::AssignMnemonics() {
  // Reserved for OK and Cancel; comparing in lower case keeps "Count" from taking C.
  QSet<QChar> taken = {QLatin1Char('o'), QLatin1Char('c')};
  for (QLabel* label : findChildren<QLabel*>()) {
    if (!label->buddy()) continue;
    QString text = label->text();
    if (text.contains(QLatin1Char('&'))) continue;
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text[i].toLower();
      if (!c.isLetterOrNumber() || taken.contains(c)) continue;
      taken.insert(c);
      text.insert(i, QLatin1Char('&'));
      label->setText(text);
      break;
    }
  }
}

QWidget* SettingsPage::Buttons() {
  // Mnemonics are assigned here, so only labels created before Buttons get one; each page calls it
  // last.
  AssignMnemonics();
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &SettingsPage::accept);
  connect(box, &QDialogButtonBox::rejected, this, &SettingsPage::reject);
  return box;
}

QLineEdit* SettingsPage::FieldByLabel(const QString& label) const {
  for (QLabel* l : findChildren<QLabel*>())
    if (QString(l->text()).remove(QLatin1Char('&')) == label) return qobject_cast<QLineEdit*>(l->buddy());
  return nullptr;
}

void SettingsPage::accept() {
  // Check every integer first, in page order; nothing is written until all pass.
  std::vector<int32_t> parsed;
  parsed.reserve(ints_.size());
  for (const IntBinding& b : ints_) {
    bool ok = false;
    // Parsing as 64-bit makes 3000000000 fail the range check instead of wrapping; empty or
    // non-numeric text gets the plain message.
    qlonglong v = b.edit->text().trimmed().toLongLong(&ok);
    if (!ok || v < b.min || v > b.max) {
      QMessageBox::warning(this, QStringLiteral("tosk1"),
                           ok ? RangeMessage(b.min, b.max)
                              : QStringLiteral("Please enter an integer."));
      b.edit->setFocus(Qt::OtherFocusReason);
      b.edit->selectAll();
      // Returning without QDialog::accept keeps the page open with the bad entry selected.
      return;
    }
    parsed.push_back(int32_t(v));
  }
  // A file name must not get round the forced extension (a NUL would cut it off).
  for (const TextBinding& b : texts_) {
    std::string text = b.edit->text().toStdString();
    const char* fault = FileNameFault(text);
    if (fault || (b.required && text.empty())) {
      QMessageBox::warning(this, QStringLiteral("tosk1"),
                           fault ? QStringLiteral("A file name cannot hold a control character.")
                                 : QStringLiteral("Please enter a file name."));
      b.edit->setFocus(Qt::OtherFocusReason);
      b.edit->selectAll();
      return;
    }
  }
  for (size_t i = 0; i < ints_.size(); ++i) *ints_[i].value = parsed[i];
  for (const TextBinding& b : texts_) *b.value = b.edit->text().toStdString();
  for (const CheckBinding& b : checks_) *b.value = b.box->isChecked() ? 1 : 0;
  // Only a checked button writes, and the last checked one wins for a shared value; with none
  // checked, the value stays unchanged.
  for (const RadioBinding& b : radios_)
    if (b.button->isChecked()) *b.value = b.choice;
  AfterTransfer();
  QDialog::accept();
}

}  // namespace tosk
