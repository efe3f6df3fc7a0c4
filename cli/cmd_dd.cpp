/*
 * Registers the `dd` subcommand and runs it. RunDd first checks the variant name and loads the
 * settings. It then collects the settings path, the report and PBN outputs and every configured
 * input file, and passes them with the JSON path to SetUpJsonOutput. RunDoubleDummy runs inside
 * RunOnWorker. Its result becomes the closing line's outcome: a note for a failed input, a count
 * of skipped malformed records, and the input notes as warnings.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/json_option.h"
#include "dd/dd_input.h"
#include "dd/dd_run.h"
#include "dd/dd_variant.h"

namespace tosk::cli {
namespace {

// Filled by CLI11 from the command line and held in a shared_ptr, so the callback can still read
// it after AddDdCommand returns.
struct DdArgs {
  std::string variant;
  std::string settingsPath;
  int threads = 1;
  bool quiet = false;
  std::string jsonPath;
  bool waitLock = false;
};

int RunDd(const DdArgs& args) {
  // An unknown name fails before any settings file is read.
  const std::optional<DdVariant> variant = DdVariantFromName(args.variant);
  if (!variant) {
    std::fprintf(stderr, "tosk dd: unknown VARIANT \"%s\" (bridge2 bridge3 bridge5 bridge6 bridge7 bridge8)\n",
                 args.variant.c_str());
    return kExitUsage;
  }
  SettingsSet settings;
  if (!LoadSettingsArgOrComplain(args.settingsPath, settings)) return kExitUsage;

  DdRunOptions options;
  options.threads = args.threads;
  options.saveReportOnInputFailure = true;  // no view to show the failure lines in
  std::vector<std::string> runFiles = {args.settingsPath, settings.run.outputBaseName + ".txt",
                                       settings.run.outputBaseName + ".PBN"};
  for (int i = 0; i < kInputSlots; ++i) {
    // The variant's textInput flag selects the form of each slot's path; only slots that yield a
    // non-empty path join the file list.
    std::string input = DdInputPath(settings.dd, i, GetDdVariantInfo(*variant).textInput);
    if (!input.empty()) runFiles.push_back(std::move(input));
  }
  if (!SetUpJsonOutput("tosk dd", args.jsonPath, runFiles, settings, options.jsonPath, options.keepJson))
    return kExitUsage;
  // Decided once from the argument, so the worker lambda knows whether to print the JSON on
  // standard output after the run.
  const bool jsonToStdout = JsonToStandardOutput(args.jsonPath);

  RunControl control;
  control.waitForLocks = args.waitLock;
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  RunCommandOptions run;
  run.name = "tosk dd " + args.variant;
  run.progress = DealProgressSpec(args.variant, "found", /*rateOfFound=*/false);
  run.quiet = args.quiet;
  // The lambda captures the locals by reference; the exit status comes from RunOnWorker's return
  // value, built from the RunOutcome the lambda returns.
  return RunOnWorker(control, run, [&] {
    DdRunResult result = RunDoubleDummy(*variant, settings, options, control, report);
    RunOutcome outcome = OutcomeOf(result);
    if (jsonToStdout) PrintJson(result.json, outcome);
    // The input note replaces any note OutcomeOf set, and the malformed-record note is appended
    // after "; ", giving for example "an input file could not be read; 3 malformed records
    // skipped".
    if (result.inputFailed) outcome.note = "an input file could not be read";
    if (result.malformedRecords > 0) {
      char note[64];
      // 64 bytes hold the fixed text plus a count of up to 20 digits.
      std::snprintf(note, sizeof note, "%llu malformed records skipped",
                    static_cast<unsigned long long>(result.malformedRecords));
      outcome.note += (outcome.note.empty() ? "" : "; ") + std::string(note);
    }
    for (const std::string& note : result.inputNotes) outcome.warnings.push_back(note);
    return outcome;
  });
}

}  // namespace

void AddDdCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand(
      "dd", "Double-dummy analysis of solved deals (.PDD for bridge2, .PBB for the others): "
            "write the report (<output_base_name>.txt) and the first matched deals "
            "(<output_base_name>.PBN)");
  auto args = std::make_shared<DdArgs>();
  cmd->add_option("VARIANT", args->variant,
                  "bridge2: .PDD records, hands as card lists; bridge3: .PBB, card lists; bridge5, "
                  "bridge6: .PBB, suit masks; bridge7: as bridge5 up to 100,000,000 deals; bridge8: as "
                  "bridge5 up to run.first_hand_count deals (the others stop at 10,000,000)")
      ->required()
      ->check(CLI::IsMember({"bridge2", "bridge3", "bridge5", "bridge6", "bridge7", "bridge8"}));
  AddSettingsPositional(cmd, args->settingsPath);
  AddThreadsOption(cmd, args->threads);
  AddQuietFlag(cmd, args->quiet);
  AddJsonOption(cmd, args->jsonPath);
  AddWaitLockFlag(cmd, args->waitLock);
  cmd->callback([&exitCode, args] { exitCode = RunDd(*args); });
}

}  // namespace tosk::cli
