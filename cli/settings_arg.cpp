/*
 * Turns the SETTINGS argument into a SettingsSet. An empty path gives the defaults, a .toml or
 * .tos path is loaded into a local set so that out changes only on success, and any other name is
 * refused. The complaining variants print each problem on standard error and return only whether
 * the caller may go on.
 */
#include "cli/settings_arg.h"

#include <cstdio>

#include "run/paths.h"
#include "settings/document_file.h"
#include "settings/settings_check.h"
#include "settings/settings_toml.h"

namespace tosk::cli {
namespace {

}  // namespace

Status LoadSettingsArg(const std::string& path, SettingsSet& out) {
  if (path.empty()) {
    out = SettingsSet{};
    return Status::OK();
  }
  if (HasExtension(path, ".toml")) {
    SettingsSet loaded;
    if (Status read = LoadSettingsToml(path, loaded); !read.ok()) return read;
    out = loaded;
    return Status::OK();
  }
  if (HasExtension(path, ".tos")) {
    // A fresh document first: what the file does not hold keeps its default.
    Document doc;
    if (Status read = LoadDocument(path, doc); !read.ok()) return read;
    out = doc.settings;
    return Status::OK();
  }
  return Status::Refused(path, "not a settings file (expected a .toml settings file or a .tos document)");
}

bool LoadSettingsArgOrComplain(const std::string& path, SettingsSet& out) {
  SettingsSet loaded;
  if (const Status read = LoadSettingsArg(path, loaded); !read.ok()) {
    std::fprintf(stderr, "tosk: %s\n", read.ToString().c_str());
    return false;
  }
  // out is assigned only when the checks find no error; warnings alone still let the settings
  // through.
  return SettingsUsableOrComplain(path, loaded) && (out = loaded, true);
}

bool SettingsUsableOrComplain(const std::string& path, const SettingsSet& settings) {
  std::vector<SettingsMessage> messages = CheckSettings(settings);
  for (const SettingsMessage& m : messages)
    std::fprintf(stderr, "tosk: %s: %s\n", path.empty() ? "settings" : path.c_str(), m.Line().c_str());
  return !HasError(messages);
}

std::string OutputPath(const std::string& baseName, const char* extension) {
  return baseName + extension;
}

}  // namespace tosk::cli
