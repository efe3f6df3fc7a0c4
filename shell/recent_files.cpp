/*
 * Keeps recently used paths newest first, without duplicates and at most kCapacity of them; they
 * are loaded from the settings store at construction, and the whole list is written back as File1,
 * File2 and so on after every Add or Remove.
 */
#include "shell/recent_files.h"

#include "shell/settings_store.h"

namespace tosk {
namespace {

QString Key(int i) { return QStringLiteral("Recent File List/File%1").arg(i); }

}  // namespace

RecentFiles::RecentFiles(QString storeFile) : storeFile_(std::move(storeFile)) {
  auto store = OpenSettingsStore(storeFile_);
  for (int i = 1; i <= kCapacity; ++i) {
    const QString f = store->value(Key(i)).toString();
    if (!f.isEmpty()) files_ << f;
  }
}

void RecentFiles::Add(const QString& path) {
  files_.removeAll(path);
  files_.prepend(path);
  while (files_.size() > kCapacity) files_.removeLast();
  Save();
}

void RecentFiles::Remove(const QString& path) {
  files_.removeAll(path);
  Save();
}

void RecentFiles::Save() const {
  auto store = OpenSettingsStore(storeFile_);
  // The group is cleared first so entries past the new length, such as File4 after a removal from
  // four files, do not linger.
  store->remove(QStringLiteral("Recent File List"));
  for (int i = 0; i < files_.size(); ++i) store->setValue(Key(i + 1), files_[i]);
}

}  // namespace tosk
