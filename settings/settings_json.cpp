#include "settings/settings_json.h"

#include <sstream>
#include <toml++/toml.h>

#include "settings/settings_toml.h"

namespace tosk {

// Through the settings file's own text, so that the keys and their forms can never
// drift from those of the settings file.
nlohmann::json SettingsJson(const SettingsSet& settings) {
  const toml::table table = toml::parse(SettingsToToml(settings));
  std::ostringstream text;
  text << toml::json_formatter{table};
  return nlohmann::json::parse(text.str());
}

}  // namespace tosk
