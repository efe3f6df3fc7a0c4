// The list of the four documents opened or saved last, newest first, kept in the
// settings store under "Recent File List" and saved on every change so that a
// crash does not lose it.
#pragma once
#include <QString>
#include <QStringList>

namespace tosk {

class RecentFiles {
 public:
  static constexpr int kCapacity = 4;

  // Reads the list from the store file (see OpenSettingsStore).
  explicit RecentFiles(QString storeFile);

  const QStringList& files() const { return files_; }
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Save() const;

  QString storeFile_;
  QStringList files_;
};

}  // namespace tosk
