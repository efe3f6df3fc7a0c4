// Advisory locks on the files a run writes, so that two tosk runs never write
// one file at once: two appends both land, two outputs never interleave. A
// lock is held on a companion file in the same directory, ".tosk-HASH.lock"
// (HASH of the file's resolved path), not on the file itself, whose place a
// renamed temporary takes. The companion is removed when the lock is let go;
// the kernel lets go of the locks of a process that dies, and the next run
// removes what a killed one left.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

#include "run/status.h"

namespace tosk {

class FileLocks {
 public:
  FileLocks() = default;
  FileLocks(const FileLocks&) = delete;
  FileLocks& operator=(const FileLocks&) = delete;
  ~FileLocks() { Release(); }

  // Locks every path (in one fixed order, so two runs that want the same files
  // never wait on each other). Another run holding one: with wait, tries again
  // every tenth of a second until it lets go or *stop turns true; without, at
  // once Status::Busy naming the file and the other process. Paths whose
  // directory holds no companion (it cannot be written) are not locked: writing
  // them fails on its own. On failure nothing stays locked.
  Status Acquire(const std::vector<std::string>& paths, bool wait, const std::atomic<bool>* stop = nullptr);
  void Release();
  bool held() const { return !held_.empty(); }

  // Lets go of the locks when the scope ends, on every way out of a run.
  class Holding {
   public:
    explicit Holding(FileLocks& locks) : locks_(locks) {}
    ~Holding() { locks_.Release(); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

   private:
    FileLocks& locks_;
  };

 private:
  struct Held {
    int fd;
    std::string companion;
    int slot;  // in the list an abort removes
    dev_t device;
    ino_t inode;
  };
  std::vector<Held> held_;
};

// The companion file that locks path.
std::string LockCompanion(const std::string& path);
// Whether this process holds the lock of that companion file. Code of this
// process must not open such a file: closing it would let go of the lock.
bool LockCompanionHeldHere(const std::string& companion);

}  // namespace tosk
