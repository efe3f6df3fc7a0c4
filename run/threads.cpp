/*
 * Returns a positive request unchanged, otherwise the reported core count, never below 1.
 */
#include "run/threads.h"

#include <thread>

namespace tosk {

int WorkerThreads(int requested) {
  if (requested > 0) return requested;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : int(cores);
}

}  // namespace tosk
