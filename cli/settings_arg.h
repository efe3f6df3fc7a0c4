// The SETTINGS argument every run command takes, and the output file names.
#pragma once
#include <string>

#include "run/status.h"
#include "settings/settings_set.h"

namespace tosk::cli {

// Process exit statuses of every command.
constexpr int kExitCompleted = 0;  // the run completed
constexpr int kExitFileError = 1;  // the run ended on a file error; its report lines were written
constexpr int kExitUsage = 2;      // bad command line or settings: nothing run, nothing written
constexpr int kExitStopped = 3;    // stopped (Ctrl-C, SIGTERM, SIGHUP) before it completed; what it had is written

// Fills out from a SETTINGS argument:
//   ""        the defaults of a new document;
//   *.toml    a settings file (LoadSettingsToml) over the defaults;
//   *.tos     a document saved by the desktop program (its settings part).
// The extension is matched without regard to case. On failure out is unchanged
// and the Status names the file and the key or the cause (Refused for a name
// that is neither).
Status LoadSettingsArg(const std::string& path, SettingsSet& out);

// LoadSettingsArg that prints "tosk: <message>" on standard error on failure.
// Callers then return kExitUsage without running or writing anything.
// Settings that cannot work (CheckSettings) count as a failure; their warnings are
// printed and the caller goes on.
bool LoadSettingsArgOrComplain(const std::string& path, SettingsSet& out);
// The same checks on settings already loaded: "tosk: PATH: message" for each
// warning and error; false when there is an error.
bool SettingsUsableOrComplain(const std::string& path, const SettingsSet& settings);

// A file name inside the settings is a base name, resolved against the current
// directory as typed, with the upper-case extension appended:
// OutputPath("ravezidiv", ".PBN") == "ravezidiv.PBN", OutputPath("out/x", ".txt")
// == "out/x.txt".
std::string OutputPath(const std::string& baseName, const char* extension);

}  // namespace tosk::cli
