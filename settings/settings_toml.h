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

#include "run/status.h"
#include "settings/settings_set.h"

namespace tosk {

// Reads a settings file over the defaults of a new document; out is left
// unchanged on failure. An IOError when the file cannot be read; Corrupt with
// the file's path and "KEY: message" (the key and its range) for a value that
// does not fit. A syntax error's path also holds where it is, "PATH:LINE:COLUMN",
// as compilers name the place.
Status LoadSettingsToml(const std::string& path, SettingsSet& out);
// The same from text; source names the text in syntax errors only (a key error
// has no path: "KEY: message").
Status ParseSettingsToml(const std::string& text, SettingsSet& out, const std::string& source = "settings");
// Every key, so that the output is a complete settings file.
std::string SettingsToToml(const SettingsSet& settings);

}  // namespace tosk
