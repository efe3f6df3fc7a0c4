// How many worker threads a run uses. The command line and the desktop program
// share this policy so that a run splits its work the same way from either.
#pragma once

namespace tosk {

// `requested` when it is positive; otherwise every core the machine reports (at
// least 1, since some platforms report 0).
int WorkerThreads(int requested = 0);

}  // namespace tosk
