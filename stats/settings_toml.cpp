/*
 * Loading and parsing only set a one-line error and return false, leaving the settings as they
 * were; SettingsToToml returns an empty string.
 */
#include "stats/settings_toml.h"

namespace tosk {

bool LoadSettingsToml(const std::string& path, SettingsSet&, std::string& error) {
  error = path + ": settings files are not supported yet";
  return false;
}

bool ParseSettingsToml(const std::string&, SettingsSet&, std::string& error) {
  error = "settings files are not supported yet";
  return false;
}

std::string SettingsToToml(const SettingsSet&) { return {}; }

}  // namespace tosk
