/*
 * Opens an INI settings store: the given file when the name is non-empty, otherwise the per-user
 * store.
 */
#include "shell/settings_store.h"

namespace tosk {

std::unique_ptr<QSettings> OpenSettingsStore(const QString& file) {
  if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tosk"),
                                     QStringLiteral("tosk1"));
}

}  // namespace tosk
