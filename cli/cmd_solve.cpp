/*
 * Registers the `solve` subcommand and runs it. The parsed arguments land in a shared SolveArgs,
 * and the callback turns them into SolveOptions, checks the shard and both file names, and loads
 * the settings. It then hands RunSolve to RunOnWorker, together with a RunControl and a
 * ReportBuffer sized from the settings. Any failure found before the run returns kExitUsage
 * without starting it. After the run, the outcome is trimmed so that standard error carries one
 * leading problem, and a note gives the solved count.
 */
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "settings/settings_check.h"
#include "solve/run.h"

namespace tosk::cli {
namespace {

// Raw command-line values. shard is parsed only when shardGiven is set, and the --shard option's
// each() callback is what sets it.
struct SolveArgs {
  std::string input;
  std::string output;
  std::string settingsPath;
  std::string shard;
  bool shardGiven = false;  // --shard '' is an error, not "no slice"
  int threads = 1;
  bool quiet = false;
  bool resume = false;
  bool waitLock = false;
};


// "K/N" with 1 <= K <= N: digits only, no signs or spaces.
bool ParseShard(const std::string& text, int* k, int* n) {
  // Only the first slash splits, so "1/2/3" leaves "2/3" on the right, which then fails the digit
  // check.
  size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  auto number = [](std::string_view s, int* out) {
    // from_chars for int would accept a leading minus, so this digit check is what rejects "-1/3".
    // It also rejects an empty side, as in "/3" or "2/".
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // A number too large for int gives errc::result_out_of_range, so "99999999999/1" fails rather
    // than wrapping.
    return ec == std::errc() && end == s.data() + s.size();
  };
  int a = 0, b = 0;
  std::string_view t(text);
  if (!number(t.substr(0, slash), &a) || !number(t.substr(slash + 1), &b)) return false;
  // The range is checked after both parts parse: "3/2" and "0/4" fail, and "2/4" sets k=2, n=4. On
  // failure, k and n are left untouched.
  if (b < 1 || a < 1 || a > b) return false;
  *k = a;
  *n = b;
  return true;
}

int RunSolveCommand(const SolveArgs& args) {
  SolveOptions options;
  options.inputPath = SolvePbnPath(args.input);
  options.outputPath = SolvePbnPath(args.output);
  options.threads = args.threads;
  options.resume = args.resume;
  options.keepReportOnEarlyFailure = true;
  // The shard is validated before the names and the settings, so a bad --shard is the fault
  // reported even when other arguments are also wrong.
  if (args.shardGiven && !ParseShard(args.shard, &options.shard, &options.shardCount)) {
    std::fprintf(stderr, "tosk solve: --shard %s: expected K/N with 1 <= K <= N\n", args.shard.c_str());
    return kExitUsage;
  }
  // Names on the command line pass the checks names in a settings file pass.
  for (const std::string* name : {&args.input, &args.output})
    if (const char* fault = FileNameFault(*name)) {
      std::fprintf(stderr, "tosk solve: %s: %s\n", QuotedName(*name).c_str(), fault);
      return kExitUsage;
    }
  SettingsSet settings;
  if (!LoadSettingsArgOrComplain(args.settingsPath, settings)) return kExitUsage;

  RunControl control;
  control.waitForLocks = args.waitLock;
  // The report buffer and the settings live on this stack frame and are captured by reference into
  // the worker lambda, so RunOnWorker must finish the lambda before it returns.
  ReportBuffer report(settings.run.reportCapacity, settings.run.linesPerPage);
  RunCommandOptions run;
  run.name = "tosk solve";
  run.progress = DealProgressSpec("solve", "solved", /*rateOfFound=*/true);
  run.quiet = args.quiet;
  return RunOnWorker(control, run, [&] {
    SolveRunResult result = RunSolve(settings, options, control, report);
    RunOutcome outcome = OutcomeOf(result);
    // A request that cannot be met as asked ends as a bad command line does.
    if (result.badRequest) outcome.exitCode = kExitUsage;
    // One line names what went wrong first; the report tells the rest, which
    // mostly follows from it (a run that could not solve wrote no output).
    if (!result.failure.empty()) {
      std::fprintf(stderr, "tosk solve: %s\n", result.failure.c_str());
      // Once a failure line is printed, all file errors are dropped; otherwise at most the first
      // is kept, so three errors become one.
      outcome.fileErrors.clear();
    } else if (outcome.fileErrors.size() > 1) {
      outcome.fileErrors.resize(1);
    }
    if (!result.resumeHint.empty()) std::fprintf(stderr, "tosk solve: %s\n", result.resumeHint.c_str());
    char note[96];
    // 96 bytes hold any long long count plus the text, and snprintf truncates rather than
    // overflows in any case.
    std::snprintf(note, sizeof note, "%lld deals solved", static_cast<long long>(result.counts.solved));
    outcome.note = note;
    return outcome;
  });
}

}  // namespace

void AddSolveCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand(
      "solve", "Solve every deal of INPUT.PBN double-dummy (DDS library) and write OUTPUT.PBN: "
               "the deals with [DoubleDummyTricks], [OptimumScore], [ParContract] (par for the "
               "block's [Dealer] and [Vulnerable]; North and None when missing), the "
               "[OptimumResultTable] section and the %%!R solution line that "
               "`tosk file pbn-to-pdd`/`pbn-to-pbb` read; report in <output_base_name>.txt. "
               "The library (libdds.so.0, else libdds.so) is loaded when solving begins; "
               "the environment variable TOSK_DDS_LIBRARY names another file");
  // SolveArgs is shared between the option bindings and the callback, so its fields stay valid
  // after this function returns.
  auto args = std::make_shared<SolveArgs>();
  cmd->add_option("INPUT", args->input,
                  "PBN file to solve (base name: .PBN is appended unless the name ends in .pbn)")
      ->required();
  cmd->add_option("OUTPUT", args->output,
                  "solved PBN file to write (base name: .PBN is appended unless the name ends in .pbn)")
      ->required();
  AddSettingsPositional(cmd, args->settingsPath);
  AddThreadsOption(cmd, args->threads);
  cmd->add_option("--shard", args->shard,
                  "K/N: solve only the K-th of N interleaved slices (deal i, counted from 0 in "
                  "file order, belongs to slice i mod N + 1)")
      ->each([args](const std::string&) { args->shardGiven = true; });
  cmd->add_flag("--resume", args->resume,
                "keep the solved deals OUTPUT already holds for this INPUT (and --shard), solve "
                "the rest and append them; OUTPUT is cut after the last block that is exactly "
                "what this run writes (a block cut short by a kill is solved again), so the "
                "result is byte for byte an uninterrupted run's. Without --resume the run writes "
                "OUTPUT.part and renames it to OUTPUT at the end: an older OUTPUT stays whole "
                "until then. Either way every solved batch reaches the disk at once");
  AddQuietFlag(cmd, args->quiet);
  AddWaitLockFlag(cmd, args->waitLock);
  cmd->callback([&exitCode, args] { exitCode = RunSolveCommand(*args); });
}

}  // namespace tosk::cli
