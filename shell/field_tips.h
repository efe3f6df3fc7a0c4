// Tooltips of the settings pages' fields from the settings schema: what the
// field does (the schema's comment) and, for a number, its range, so that the
// page, the settings file and `tosk settings show` describe a field alike.
#pragma once
#include "settings/settings_set.h"
#include "shell/settings_page.h"

namespace tosk {

// Every editor of `page` bound to a run, double-dummy or file-name value of `s`.
void TipSystemFields(SettingsPage& page, SettingsSet& s);

}  // namespace tosk
