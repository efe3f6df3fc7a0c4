// Where the desktop program keeps what it remembers between starts (recent
// files, window layout, last directory): an INI file of the user's, or the file
// named by CTosk1App::recentFileStore so that tests and screenshots never touch the
// user's own.
#pragma once
#include <QSettings>
#include <QString>
#include <memory>

namespace tosk {

std::unique_ptr<QSettings> OpenSettingsStore(const QString& file);

}  // namespace tosk
