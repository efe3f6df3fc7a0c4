/*
 * Sets tooltips from the schema on a settings page: for each field of the run, double-dummy and
 * file sections it builds one tip from the schema's comment, adding the range for numeric types.
 * It then reaches every value of the field through the schema's accessor, indexed from 0 to
 * ValueCount, and gives the tip to that value's editor on the page.
 */
#include "shell/field_tips.h"

#include <QWidget>

#include "settings/settings_schema.h"

namespace tosk {
namespace {

// How many values a field holds, by the schema's indexing of them; 0 for the
// fields that no page edits as single values.
int ValueCount(const FieldInfo& f) {
  switch (f.type) {
    case FieldType::kInt:
    case FieldType::kFlag:
    case FieldType::kName:
    case FieldType::kMode: return 1;
    case FieldType::kRange: return 2;
    case FieldType::kNames:
    case FieldType::kFlags:
    case FieldType::kLevels:
    case FieldType::kBoxes: return f.count;
    // Each entry holds a minimum and a maximum: a count of 3 gives 6 values.
    case FieldType::kRangeList: return 2 * f.count;
    default: return 0;
  }
}

bool IsNumber(FieldType t) {
  return t == FieldType::kInt || t == FieldType::kRange || t == FieldType::kRangeList || t == FieldType::kBoxes;
}

}  // namespace

void TipSystemFields(SettingsPage& page, SettingsSet& s) {
  for (SettingsSection section : {SettingsSection::kRun, SettingsSection::kDd, SettingsSection::kFiles}) {
    for (const FieldInfo& f : SectionFields(section)) {
      QString tip = QString::fromUtf8(f.comment);
      if (IsNumber(f.type)) tip += QStringLiteral(" (%1)").arg(QString::fromStdString(f.RangeText()));
      for (int i = 0; i < ValueCount(f); ++i) {
        // The numeric accessor wins over the text one; a field with neither gets no tip.
        const void* value = f.value ? static_cast<const void*>(f.value(s, i))
                                    : f.text ? static_cast<const void*>(f.text(s, i)) : nullptr;
        // Values that no editor on this page is bound to are skipped.
        if (QWidget* editor = value ? page.EditorOf(value) : nullptr) editor->setToolTip(tip);
      }
    }
  }
}

}  // namespace tosk
