// The text settings file (TOML): every key optional, unknown keys, wrong types and
// values outside the settings pages' ranges are errors naming the key and range.
#pragma once
#include <string>

#include "stats/settings_set.h"

namespace tosk {

// Reads a settings file over the defaults of a new document. On failure returns
// false with a one-line message naming the key (and its range).
bool LoadSettingsToml(const std::string& path, SettingsSet& out, std::string& error);
bool ParseSettingsToml(const std::string& text, SettingsSet& out, std::string& error);
// Every key, so that the output is a complete settings file.
std::string SettingsToToml(const SettingsSet& settings);

}  // namespace tosk
