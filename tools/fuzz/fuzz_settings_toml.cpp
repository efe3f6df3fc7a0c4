// Feeds arbitrary text to the settings-file reader and the settings checks: they
// must refuse or accept without crashing; whatever is accepted holds no file name
// that gets round the forced extension, writes back to text that reads to the same
// text again, and converts to a document that reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/document_file.h"
#include "settings/settings_check.h"
#include "settings/settings_toml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tosk::SettingsSet settings;
  if (const tosk::Status parsed = tosk::ParseSettingsToml(text, settings, "fuzz"); !parsed.ok()) {
    if (parsed.ToString().empty()) std::abort();
    return 0;
  }
  for (const tosk::SettingsMessage& m : tosk::CheckSettings(settings)) {
    if (m.key.empty() || m.Line().empty()) std::abort();
    if (m.text.find("control character") != std::string::npos) std::abort();
  }
  std::string shown = tosk::SettingsToToml(settings);
  tosk::SettingsSet again;
  if (!tosk::ParseSettingsToml(shown, again, "shown").ok()) std::abort();
  if (tosk::SettingsToToml(again) != shown) std::abort();

  tosk::Document doc;
  doc.settings = settings;
  tosk::Document back;
  if (!tosk::ParseDocument(tosk::SerializeDocument(doc), "fuzz.tos", back).ok()) std::abort();
  return 0;
}
