#include "settings/settings_json.h"

#include <sstream>
#include <toml++/toml.h>

#include "settings/settings_toml.h"

namespace tosk {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8Sequence(const std::string& s, size_t i) {
  const unsigned char c = s[i];
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// File names are 8-bit text: a byte that does not start valid UTF-8 is taken as
// Latin-1, so that JSON (always UTF-8) can carry it.
std::string AsUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (const size_t n = Utf8Sequence(s, i)) {
      out.append(s, i, n);
      i += n;
    } else {
      const unsigned char c = s[i++];
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// Through the settings file's own text, so that the keys and their forms can never
// drift from those of the settings file.
nlohmann::json SettingsJson(const SettingsSet& settings) {
  try {
    const toml::table table = toml::parse(AsUtf8(SettingsToToml(settings)));
    std::ostringstream text;
    text << toml::json_formatter{table};
    return nlohmann::json::parse(text.str());
  } catch (const std::exception&) {
    // The statistics matter more than their settings: never lose a run for them.
    return nullptr;
  }
}

}  // namespace tosk
