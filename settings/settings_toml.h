// The text settings file (TOML): every key optional, unknown keys, wrong types and
// values outside the settings pages' ranges are errors naming the key and range.
// Keys, ranges and comments come from settings/settings_schema.h.
//
// Layout: [run], [dd], [files], and one section per seat ([north], [south], [east],
// [west]) plus [ns] for the North-South partnership, each with short_suits_531,
// specific_cards (not [ns]), up to four [[seat.include]] and four [[seat.exclude]]
// rows (hcp, special, conditions) and [seat.second]. Error messages count rows
// and condition boxes from 1, as the settings pages do.
#pragma once
#include <cstdint>
#include <string>

#include "settings/settings_set.h"

namespace tosk {

// Reads a settings file over the defaults of a new document. On failure returns
// false with a one-line message naming the key (and its range), prefixed with the
// file name; out is left unchanged.
bool LoadSettingsToml(const std::string& path, SettingsSet& out, std::string& error);
// The same from text; source names the text in parse-error messages.
bool ParseSettingsToml(const std::string& text, SettingsSet& out, std::string& error,
                       const std::string& source = "settings");
// Every key, so that the output is a complete settings file.
std::string SettingsToToml(const SettingsSet& settings);

}  // namespace tosk
