// The settings in force as a JSON object: the tables and keys of the settings file
// (the same as `tosk settings show` prints), for the runs' JSON documents.
#pragma once
#include <nlohmann/json.hpp>

#include "settings/settings_set.h"

namespace tosk {

// File names that are not UTF-8 are read as Latin-1; null if the settings cannot
// be converted at all.
nlohmann::json SettingsJson(const SettingsSet& settings);

}  // namespace tosk
