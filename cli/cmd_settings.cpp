/*
 * Implements the `settings` command and its two subcommands. show loads a settings argument and
 * prints it as TOML on standard output. convert reads a .tos document or a settings file and
 * writes either kind. The source and target kinds are chosen by file extension alone, through
 * KindOf. Convert always reads into a Document, so a document source keeps its other contents when
 * it is written back as a document, while a .toml source fills only doc.settings. Each callback
 * stores its exit status in the exitCode the caller passes by reference.
 */
#include <cstdio>
#include <cstring>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "run/atomic_file.h"
#include "run/paths.h"
#include "run/status.h"
#include "settings/document_file.h"
#include "settings/settings_toml.h"

namespace tosk::cli {
namespace {

enum class SettingsKind { kToml, kDocument, kOther };

// The kind is decided by the name alone, never by the content, and only Convert uses it; a name
// such as settings.ini is kOther.
SettingsKind KindOf(const std::string& path) {
  if (HasExtension(path, ".toml")) return SettingsKind::kToml;
  if (HasExtension(path, ".tos")) return SettingsKind::kDocument;
  return SettingsKind::kOther;
}

int Show(const std::string& path) {
  SettingsSet settings;
  if (!LoadSettingsArgOrComplain(path, settings)) return kExitUsage;
  std::string text = SettingsToToml(settings);
  WriteStandardOutput(text);
  return kExitCompleted;  // what reaches standard output is checked as the command ends
}

int Convert(const std::string& from, const std::string& to) {
  SettingsKind toKind = KindOf(to);
  // The target is checked before the source is read, so a bad target name gives a usage error
  // without either file being opened.
  if (toKind == SettingsKind::kOther) {
    std::fprintf(stderr, "tosk: %s: the target must be a .toml settings file or a .tos document\n", to.c_str());
    return kExitUsage;
  }
  // A document read in full keeps its report and font when it goes to a document.
  Document doc;
  // A .tos source is loaded whole, and then its settings are checked on their own. Any other
  // source name, .toml or unrecognised, goes through LoadSettingsArgOrComplain, which fills
  // doc.settings; that call does the complaining and Convert prints nothing more.
  if (KindOf(from) == SettingsKind::kDocument) {
    if (const Status loaded = LoadDocument(from, doc); !loaded.ok()) {
      std::fprintf(stderr, "tosk: %s\n", loaded.ToString().c_str());
      return kExitUsage;
    }
    if (!SettingsUsableOrComplain(from, doc.settings)) return kExitUsage;
  } else if (!LoadSettingsArgOrComplain(from, doc.settings)) {
    return kExitUsage;
  }
  if (toKind == SettingsKind::kDocument) {
    // A .tos document has no room for these: say which are left behind.
    std::string outside;
    // The keys are joined with ", " between them, so keys a and b give "a, b". An empty list
    // leaves outside empty and prints no warning, and the warning never stops the conversion.
    for (const std::string& key : SettingsOutsideDocument(doc.settings)) outside += (outside.empty() ? "" : ", ") + key;
    if (!outside.empty())
      std::fprintf(stderr, "tosk settings convert: warning: %s cannot hold %s; a run from it uses their defaults\n",
                   to.c_str(), outside.c_str());
  }
  // A .toml target gets only the settings, written with WriteFileAtomically. A .tos target gets
  // the whole Document, so a .toml source yields a document whose other parts are as a fresh
  // Document holds them.
  const Status written = toKind == SettingsKind::kToml ? WriteFileAtomically(to, SettingsToToml(doc.settings))
                                                       : SaveDocument(to, doc);
  if (!written.ok()) {
    std::fprintf(stderr, "tosk: %s\n", written.ToString().c_str());
    std::fprintf(stderr, "tosk settings convert: file error, wrote no files\n");
    return kExitFileError;
  }
  std::fprintf(stderr, "tosk settings convert: wrote %s\n", to.c_str());
  return kExitCompleted;
}

}  // namespace

void AddSettingsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("settings", "Show or convert settings (.toml settings files, .tos documents)");
  // Exactly one of show or convert must follow `settings`.
  cmd->require_subcommand(1);

  auto* show = cmd->add_subcommand(
      "show", "Print the effective settings as TOML, every key with defaults filled in (a complete settings file)");
  // Shared pointers keep the parsed strings alive after this function returns, because CLI11
  // writes into them while parsing and the callbacks read them later; exitCode is captured by
  // reference, so it must outlive the app.
  auto showPath = std::make_shared<std::string>();
  AddSettingsPositional(show, *showPath);
  show->callback([&exitCode, showPath] { exitCode = Show(*showPath); });

  auto* convert = cmd->add_subcommand(
      "convert", "Convert between a .tos document and a .toml settings file, either way "
                 "(a .toml file makes a document with an empty report)");
  auto from = std::make_shared<std::string>();
  auto to = std::make_shared<std::string>();
  convert->add_option("FROM", *from, "the .tos or .toml file to read")->required();
  convert->add_option("TO", *to, "the .tos or .toml file to write")->required();
  convert->callback([&exitCode, from, to] { exitCode = Convert(*from, *to); });
}

}  // namespace tosk::cli
