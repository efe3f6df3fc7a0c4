// Everything a `tosk` subcommand needs from the shared command-line machinery:
//   settings_arg.h  LoadSettingsArg / LoadSettingsArgOrComplain, OutputPath, exit statuses
//   run_command.h   AddSettingsPositional / AddThreadsOption / AddQuietFlag,
//                   OutcomeOf (a run's result as the closing line tells it),
//                   RunOnWorker (worker + bar + Ctrl-C + closing line)
//   progress_bar.h  ProgressSpec (label, figures), StatsProgressSpec, DealProgressSpec
//   interrupt.h     InterruptGuard (used by RunOnWorker)
#pragma once
#include "cli/interrupt.h"
#include "cli/progress_bar.h"
#include "cli/run_command.h"
#include "cli/settings_arg.h"
