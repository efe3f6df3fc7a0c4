// `tosk dealer`: runs a dealer script. Its flags are dealer's own short flags
// (-s 7, -p40, -023 ...), read here as dealer reads them, plus tosk's long ones.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/progress_bar.h"
#include "hand/random.h"
#include "run/threads.h"
#include "script/dealer_extras.h"
#include "script/parser.h"
#include "script/printer.h"
#include "script/script_run.h"

#ifndef TOSK_VERSION
// Version text printed by -V when the build does not define one.
#define TOSK_VERSION "unknown"
#endif

namespace tosk::cli {
namespace {

// Statuses of this command: 1 when a script, library or output file cannot be read or written, 2
// for a bad flag, a bad script or a division by zero during the run.
constexpr int kExitOk = 0, kExitFile = 1, kExitBad = 2;

constexpr const char* kHelp =
    "Usage: tosk dealer [OPTIONS] [SCRIPT]\n"
    "Runs a dealer script (the language of the dealer program) on tosk's deal generator.\n"
    "Reads standard input without SCRIPT.\n"
    "\n"
    "Dealer's flags:\n"
    "  -s SEED      seed of the generator (default: from the clock)\n"
    "  -g N         deals to generate at most (overrides the script's generate)\n"
    "  -p N         deals to produce at most (overrides the script's produce)\n"
    "  -0 -2 -3     no swapping; also East-West swapped; every order of East, South, West\n"
    "  -e           exhaust mode: two hands fully predealt, every division of the other\n"
    "               26 cards dealt once (10400600 deals)\n"
    "  -l N         deals and their tricks read from a solved-deal library from deal N on\n"
    "               (--library FILE; default library.dat)\n"
    "  -q           no PBN output (printpbn)\n"
    "  -v           leave out the closing figures (Generated, Produced, seed, time)\n"
    "  -m           progress bar on standard error\n"
    "  -t SECONDS   stop after SECONDS\n"
    "  -u           accepted; changes nothing\n"
    "  -V           print the version and exit\n"
    "  -h, --help   print this help and exit\n"
    "\n"
    "tosk's options:\n"
    "  --threads N      worker threads (default: every core); the same seed gives the same\n"
    "                   output on any number of threads\n"
    "  --json FILE      every average and frequency, the counts and the seed as JSON\n"
    "  --report BASE    tosk's statistics report BASE.txt and BASE.PBN over the produced deals\n"
    "  --library FILE   the solved-deal file of -l: GIB library text, .PBB, .PDD or .ZRD\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a bad script or flag.\n";

// Negative generate, produce and libraryStart mean the flag was not given; threads 0 is passed to
// WorkerThreads when --threads is absent; seedGiven tells a given seed of 0 from none.
struct DealerArgs {
  std::string scriptPath;
  uint64_t seed = 0;
  bool seedGiven = false;
  int64_t generate = -1, produce = -1;
  int swapping = 0;
  bool exhaust = false;
  int64_t libraryStart = -1;
  std::string libraryPath = "library.dat";
  bool suppressPbn = false, noClosing = false, progress = false;
  double timeLimit = 0;
  int threads = 0;
  std::string jsonPath, reportBase;
};

// Only a whole base-10 integer passes: "12x" fails because end stops on 'x', and a value out of
// long long range fails through errno, which is cleared first so a stale value cannot reject a
// good number.
bool ParseInteger(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno || *end) return false;
  out = v;
  return true;
}

// Reads dealer's flags: single letters that may be grouped (-qv), values joined
// (-p40) or following (-p 40). Returns -1 to go on, else an exit status.
int ParseArgs(const std::vector<std::string>& args, DealerArgs& a) {
  // Each parse error prints one message plus the help hint and yields kExitBad, which RunDealer
  // returns unchanged.
  auto fail = [](const std::string& message) {
    std::fprintf(stderr, "tosk dealer: %s\nRun with --help for more information.\n", message.c_str());
    return kExitBad;
  };
  bool scriptSeen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The value of a flag given apart from it: the next argument.
    auto value = [&](std::string& out) {
      // Taking the value advances i, so the outer loop does not read it again; at the last
      // argument nothing is taken, and the caller reports a missing value.
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // --help is matched only in full; "--help=x" splits into the name --help and is then rejected
    // as an unknown option.
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return kExitOk;
    }
    // A long option's value follows either '=' (--threads=4) or as the next argument (--threads
    // 4); an empty value after '=' is kept, so "--json=" gives an empty path.
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg, text;
      const size_t eq = arg.find('=');
      bool inlineValue = eq != std::string::npos;
      if (inlineValue) {
        name = arg.substr(0, eq);
        text = arg.substr(eq + 1);
      }
      if (name != "--threads" && name != "--json" && name != "--report" && name != "--library")
        return fail("unknown option " + name);
      if (!inlineValue && !value(text)) return fail(name + " needs a value");
      if (name == "--threads") {
        int64_t n = 0;
        if (!ParseInteger(text, n) || n < 1 || n > 1024) return fail("--threads " + text + ": expected a number 1 .. 1024");
        a.threads = int(n);
      } else if (name == "--json") {
        a.jsonPath = text;
      } else if (name == "--report") {
        a.reportBase = text;
      } else {
        a.libraryPath = text;
      }
      continue;
    }
    // A lone "-" has size 1, so it skips this branch and is taken as the script path.
    if (arg.size() >= 2 && arg[0] == '-') {
      for (size_t k = 1; k < arg.size(); ++k) {
        const char flag = arg[k];
        switch (flag) {
          // Only the last of -0, -2 and -3 counts.
          case '0': case '2': case '3': a.swapping = flag - '0'; continue;
          case 'e': a.exhaust = true; continue;
          case 'q': a.suppressPbn = true; continue;
          // -v toggles, so -vv brings the closing figures back.
          case 'v': a.noClosing = !a.noClosing; continue;
          case 'm': a.progress = true; continue;
          case 'u': continue;
          case 'h': std::fputs(kHelp, stdout); return kExitOk;
          case 'V': std::printf("tosk dealer %s\n", TOSK_VERSION); return kExitOk;
          // Flags that take a number leave the switch; the rest of the argument is their value, so
          // -p40 reads 40 and -qp40 sets -q, then -p 40; the break below ends the group because
          // the value used up the remaining letters.
          case 's': case 'g': case 'p': case 'l': case 't': break;
          default: return fail(std::string("unknown flag -") + flag);
        }
        std::string text = arg.substr(k + 1);
        // With nothing joined to the flag, the next argument is the value, as in "-p 40".
        if (text.empty() && !value(text)) return fail(std::string("-") + flag + " needs a number");
        int64_t n = 0;
        // Negative values are rejected, and since ParseInteger takes only integers, -t accepts
        // whole seconds: "-t 1.5" fails.
        if (!ParseInteger(text, n) || n < 0) return fail(std::string("-") + flag + " " + text + ": expected a number 0 or more");
        if (flag == 's') { a.seed = uint64_t(n); a.seedGiven = true; }
        if (flag == 'g') a.generate = n;
        if (flag == 'p') a.produce = n;
        if (flag == 'l') a.libraryStart = n;
        if (flag == 't') a.timeLimit = double(n);
        break;
      }
      continue;
    }
    // A second positional argument is an error rather than replacing the first script.
    if (scriptSeen) return fail("more than one script: " + a.scriptPath + " and " + arg);
    a.scriptPath = arg;
    scriptSeen = true;
  }
  // -1 tells RunDealer to go on, since every exit status is 0 or more.
  return -1;
}

int RunDealer(const std::vector<std::string>& argv) {
  DealerArgs a;
  const int parsed = ParseArgs(argv, a);
  if (parsed >= 0) return parsed;

  std::string source;
  // The name labels parse errors and later messages; "<stdin>" is used when the script comes from
  // standard input.
  std::string name = a.scriptPath.empty() ? "<stdin>" : a.scriptPath;
  if (a.scriptPath.empty()) {
    // Reads standard input to its end before parsing anything.
    source.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(a.scriptPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tosk dealer: %s: cannot open: %s\n", a.scriptPath.c_str(), std::strerror(errno));
      return kExitFile;
    }
    std::ostringstream text;
    text << in.rdbuf();
    source = text.str();
  }
  script::Script s;
  script::ScriptError error;
  if (!script::ParseScript(source, name, s, error)) {
    std::fprintf(stderr, "tosk dealer: %s\n", error.Text(name).c_str());
    return kExitBad;
  }
  // Checked only after the script parses, so script errors are reported before flag conflicts.
  if (a.exhaust && a.libraryStart >= 0) {
    std::fprintf(stderr, "tosk dealer: -e deals every division itself: it cannot read deals with -l\n");
    return kExitBad;
  }
  if (a.exhaust) {
    const std::string problem = script::ExhaustProblem(s);
    if (!problem.empty()) {
      std::fprintf(stderr, "tosk dealer: %s: %s\n", name.c_str(), problem.c_str());
      return kExitBad;
    }
  }

  script::RunOptions options;
  // A clock seed is reduced modulo 1000000000, so it has at most nine digits; it goes to
  // PrintClosing, which lets a run be repeated with -s.
  options.seed = a.seedGiven ? a.seed : SeedFromClock() % 1000000000ull;
  options.generate = a.generate;
  options.produce = a.produce;
  options.threads = WorkerThreads(a.threads);
  options.swapping = a.swapping;
  options.exhaust = a.exhaust;
  options.suppressPbn = a.suppressPbn;
  options.timeLimitSeconds = a.timeLimit;
  // Script output goes to standard output through fwrite, the same stream the closing text is
  // written to later.
  options.write = [](const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); };

  script::Extras extras;
  std::string problem;
  if (!script::PrepareExtras(s, name, a.libraryStart, a.libraryPath, a.reportBase, options, extras, problem)) {
    std::fprintf(stderr, "tosk dealer: %s\n", problem.c_str());
    // PrepareExtras sets usageError to separate a bad combination (status 2) from a file it could
    // not open or read (status 1).
    return extras.usageError ? kExitBad : kExitFile;
  }

  RunControl control;
  options.control = &control;
  // options.control is set before the guard and the bar are built, so RunScript, the interrupt
  // guard and the bar share one RunControl.
  InterruptGuard interrupt(control);
  // The bar is shown only with -m and when standard error is a terminal.
  ProgressBar bar(control, DealProgressSpec("dealer", "produced", false), a.progress && StderrIsTerminal());
  // The measured time covers only the run, not reading, parsing or preparing extras.
  const auto start = std::chrono::steady_clock::now();
  bar.Begin();
  script::RunSummary summary = script::RunScript(s, options);
  bar.Finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string closing;
  if (!a.noClosing) script::PrintClosing(closing, summary.generated, summary.produced, options.seed, seconds);
  // With -v the closing string stays empty and nothing is written; the flush pushes standard
  // output out before the messages that follow on standard error.
  std::fwrite(closing.data(), 1, closing.size(), stdout);
  std::fflush(stdout);

  int status = kExitOk;
  // A non-zero line number means the run stopped on a division by zero; the status becomes 2.
  if (summary.divisionByZeroLine) {
    std::fprintf(stderr, "tosk dealer: %s:%d: division by zero; the run stopped after %lld deals\n", name.c_str(),
                 summary.divisionByZeroLine, static_cast<long long>(summary.generated));
    status = kExitBad;
  }
  // Solver failures only warn: they do not change the exit status.
  if (summary.trickFailures)
    std::fprintf(stderr, "tosk dealer: the solver failed on %lld questions of tricks; they count 0\n",
                 static_cast<long long>(summary.trickFailures));
  std::vector<std::string> failures;
  script::FinishExtras(s, options, summary, a.jsonPath, extras, failures);
  for (const std::string& f : failures) std::fprintf(stderr, "tosk dealer: %s\n", f.c_str());
  // File failures give status 1 only when nothing worse came first; a division by zero keeps its
  // 2.
  if (!failures.empty() && status == kExitOk) status = kExitFile;
  return status;
}

}  // namespace

void AddDealerCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("dealer",
                                 "Run a dealer script (dealer's language and flags; tosk dealer --help)");
  // set_help_flag() with no name removes CLI11's help flag, so -h and --help reach ParseArgs;
  // allow_extras and prefix_command hand every argument after "dealer" unparsed to remaining().
  cmd->set_help_flag();
  cmd->allow_extras();
  cmd->prefix_command();
  cmd->callback([&exitCode, cmd] { exitCode = RunDealer(cmd->remaining()); });
}

}  // namespace tosk::cli
