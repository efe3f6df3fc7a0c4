/*
 * Registers the `stats` subcommand and runs a statistics run. The settings are loaded and each
 * seat checked for whether it can take a hand. The seed comes from --seed or the clock, and the
 * --json destination is checked against the run's own files. RunStatistics then runs on a worker
 * under a RunControl, with a progress bar over first hands. Any refusal before the run returns
 * kExitUsage, and the closing note names the seed so the run can be repeated.
 */
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cinttypes>
#include <memory>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/json_option.h"
#include "hand/random.h"
#include "settings/settings_check.h"
#include "stats/stats_run.h"

namespace tosk::cli {
namespace {

struct StatsArgs {
  std::string settingsPath;
  uint64_t seed = 0;
  // This flag is needed because 0 is a valid seed: only it tells a given --seed 0 from no --seed.
  bool seedGiven = false;
  int threads = 1;
  bool quiet = false;
  bool waitLock = false;
  std::string jsonPath;
};

int RunStats(const StatsArgs& args) {
  SettingsSet settings;
  if (!LoadSettingsArgOrComplain(args.settingsPath, settings)) return kExitUsage;
  // A seat that can take no hand: refused before any file is touched.
  const std::vector<SettingsMessage> impossible = CheckSeatsTakeHands(settings);
  // Every impossible seat is reported before refusing, not just the first.
  for (const SettingsMessage& m : impossible)
    std::fprintf(stderr, "tosk: %s: %s\n", args.settingsPath.c_str(), m.Line().c_str());
  if (!impossible.empty()) return kExitUsage;

  StatsRunOptions options;
  // The clock seed is fixed once, here, so the same value drives the run and the closing note.
  options.seed = args.seedGiven ? args.seed : SeedFromClock();
  options.threads = args.threads;
  const std::string base = settings.run.outputBaseName;
  // The settings file, <base>.txt and <base>.PBN are the names --json may not take; with base
  // "out", --json out.txt is refused. SetUpJsonOutput may also clear settings.run.jsonOutput, so
  // it must run before the settings reach the run.
  if (!SetUpJsonOutput("tosk stats", args.jsonPath, {args.settingsPath, base + ".txt", base + ".PBN"}, settings,
                       options.jsonPath, options.keepJson))
    return kExitUsage;
  const bool jsonToStdout = JsonToStandardOutput(args.jsonPath);

  RunControl control;
  control.waitForLocks = args.waitLock;
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  RunCommandOptions run;
  run.name = "tosk stats";
  run.progress = StatsProgressSpec(settings.run.firstHandCount);
  run.quiet = args.quiet;

  return RunOnWorker(control, run, [&] {
    const StatsRunResult result = RunStatistics(settings, options, control, report);
    RunOutcome outcome = OutcomeOf(result);
    // With --json -, the document is printed from the worker. A failed write there turns a
    // completed run into a file error.
    if (jsonToStdout) PrintJson(result.json, outcome);
    char note[48];
    // 48 bytes hold "seed " and the 20 digits of the largest uint64_t.
    std::snprintf(note, sizeof note, "seed %" PRIu64, options.seed);
    outcome.note = note;
    return outcome;
  });
}

}  // namespace

void AddStatsCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand(
      "stats", "Statistics run: deal hands that meet the seat conditions, write the report "
               "(<output_base_name>.txt) and the first deals (<output_base_name>.PBN)");
  auto args = std::make_shared<StatsArgs>();
  AddSettingsPositional(cmd, args->settingsPath);
  cmd->add_option_function<uint64_t>(
      "--seed", [args](const uint64_t& seed) { args->seed = seed, args->seedGiven = true; },
      "random seed: the same settings and seed give the same report and .PBN whatever --threads "
      "is (default: from the clock; the closing line names it)")
      ->check(CLI::Validator(
          [](std::string& text) {
            // Stricter than the conversion, which wraps negative numbers and
            // saturates large ones.
            uint64_t value = 0;
            // from_chars into uint64_t rejects "-1" and reports 18446744073709551616 as out of
            // range. Trailing text such as "12x" fails the end check. An empty returned string
            // means the value passes.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            bool ok = ec == std::errc() && end == text.data() + text.size() && !text.empty();
            return ok ? std::string() : "the seed is a whole number 0.." + std::to_string(UINT64_MAX);
          },
          "UINT"));
  AddThreadsOption(cmd, args->threads);
  AddQuietFlag(cmd, args->quiet);
  AddWaitLockFlag(cmd, args->waitLock);
  AddJsonOption(cmd, args->jsonPath);
  cmd->callback([&exitCode, args] { exitCode = RunStats(*args); });
}

}  // namespace tosk::cli
