/*
 * Copies the process-wide settings from one record into another.
 */
#include "shell/settings_scope.h"

namespace tosk {

void CopyProcessFields(const SettingsSet& from, SettingsSet& to) {
  to.run.outputBaseName = from.run.outputBaseName;
  to.run.inclusive16Mode = from.run.inclusive16Mode;
  to.dd = from.dd;
  to.files = from.files;
  // Of the seats, only the East and West main and second pages are copied.
  for (int seat : {int(kEast), int(kWest)}) {
    to.seats[seat].main = from.seats[seat].main;
    to.seats[seat].second = from.seats[seat].second;
  }
}

}  // namespace tosk
