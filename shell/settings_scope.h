// Which settings belong to a document and which to the process. The output base
// name, inclusive16Mode, the double-dummy settings, the file-utility names and
// the East and West main and second pages are process-wide: every document's
// pages edit the same values, and the last values entered apply to the next run
// of any document. Everything else (the run numbers, North, South and North-South
// pages, the four specific-card records) belongs to the document.
#pragma once
#include "settings/settings_set.h"

namespace tosk {

// Copies the process-wide fields of `from` into `to`, leaving the rest of `to`.
void CopyProcessFields(const SettingsSet& from, SettingsSet& to);

// A document's settings as a run or a page sees them.
inline SettingsSet Compose(const SettingsSet& document, const SettingsSet& process) {
  SettingsSet s = document;
  CopyProcessFields(process, s);
  return s;
}

}  // namespace tosk
