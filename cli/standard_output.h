// Standard output is a file too: what a command prints there (settings,
// conditions, JSON, dealer output) may fail to arrive (a full disk, a closed
// pipe), and the command then says so and ends with status 1.
#pragma once
#include <string>

#include "run/status.h"

namespace tosk::cli {

// Writes text to standard output, keeping the reason of a failure for the
// messages below.
void WriteStandardOutput(const std::string& text);

// Flushes standard output. An IOError for "standard output" when anything
// written to it so far failed ("No space left on device").
Status FlushStandardOutput();

// At the end of every command: flushes and closes standard output. A failure
// not yet reported is named on standard error ("tosk: standard output: No
// space left on device") and turns an exit status below 2 (or a stop) into 1.
int FinishStandardOutput(int exitCode);

// Records that the command has named the failure already (one message per failure).
void StandardOutputFailureReported();

}  // namespace tosk::cli
