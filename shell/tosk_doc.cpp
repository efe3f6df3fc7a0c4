/*
 * Holds a document's title, path, modified flag and printer font. SetPath and any real change of
 * the modified flag emit titleChanged.
 */
#include "shell/tosk_doc.h"

#include <QFileInfo>

namespace tosk {

CTosk1Doc::CTosk1Doc(QString title, QObject* parent) : QObject(parent), title_(std::move(title)) {}

void CTosk1Doc::SetPath(const QString& path) {
  path_ = path;
  title_ = QFileInfo(path).fileName();
  emit titleChanged();
}

void CTosk1Doc::SetModified(bool modified) {
  if (modified_ == modified) return;
  modified_ = modified;
  emit titleChanged();
}

// The first read creates the default font, so hasPrinterFont is true from then on.
const PrinterFont& CTosk1Doc::printerFont() {
  if (!hasPrinterFont_) {
    printerFont_ = PrinterFont{};
    hasPrinterFont_ = true;
  }
  return printerFont_;
}

void CTosk1Doc::SetPrinterFont(const PrinterFont& font) {
  printerFont_ = font;
  hasPrinterFont_ = true;
}

}  // namespace tosk
