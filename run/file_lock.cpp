#include "run/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "run/atomic_file.h"
#include "run/paths.h"

namespace tosk {
namespace {

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The other process holding fd's lock: its pid, 0 when none, -1 unknown.
long Holder(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_GETLK, &probe) != 0) return -1;
  return probe.l_type == F_UNLCK ? 0 : long(probe.l_pid);
}

enum class Try { kLocked, kBusy, kNoCompanion };

// The companions this process holds (device and inode), with the process that
// took them (a child made by fork holds none of its parent's). The kernel's
// record locks belong to the process, so two runs of one process (two documents
// of the desktop program) would both get one; and the process lets go of a lock
// whenever it closes any descriptor of that file. So no code of this process
// opens a companion it holds: it asks here first.
std::mutex heldHereMutex;
std::map<std::pair<dev_t, ino_t>, pid_t>& HeldHere() {
  static std::map<std::pair<dev_t, ino_t>, pid_t> held;
  return held;
}
bool HeldByThisProcessLocked(const std::string& companion) {
  struct stat st {};
  if (::lstat(companion.c_str(), &st) != 0) return false;
  const auto it = HeldHere().find({st.st_dev, st.st_ino});
  return it != HeldHere().end() && it->second == ::getpid();
}

// One attempt. kLocked leaves fd open and locked on the companion that
// stands at that name now (one removed under us is let go and tried again).
Try TryLock(const std::string& companion, int* fdOut, long* holder) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    int fd = ::open(companion.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return Try::kNoCompanion;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
      *holder = Holder(fd);
      ::close(fd);
      return Try::kBusy;
    }
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && ::stat(companion.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino) {
      *fdOut = fd;
      return Try::kLocked;
    }
    ::close(fd);  // the run that held it removed it as it let go
  }
  return Try::kBusy;
}

}  // namespace

std::string LockCompanion(const std::string& path) {
  const std::string full = FullPathName(LinkTarget(path));
  char name[40];
  std::snprintf(name, sizeof name, "/.tosk-%016llx.lock", (unsigned long long)Fnv1a(full));
  return DirectoryPart(full) + name;
}

Status FileLocks::Acquire(const std::vector<std::string>& paths, bool wait, const std::atomic<bool>* stop) {
  Release();
  std::vector<std::pair<std::string, std::string>> wanted;  // companion, path
  for (const std::string& path : paths)
    if (!path.empty()) wanted.emplace_back(LockCompanion(path), path);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               wanted.end());
  for (const auto& [companion, path] : wanted) {
    while (true) {
      int fd = -1;
      long holder = -1;
      Try t = Try::kBusy;
      {
        const std::lock_guard<std::mutex> guard(heldHereMutex);
        if (HeldByThisProcessLocked(companion)) {
          holder = long(::getpid());
        } else {
          t = TryLock(companion, &fd, &holder);
        }
      }
      if (t == Try::kLocked) {
        struct stat st {};
        ::fstat(fd, &st);
        {
          const std::lock_guard<std::mutex> guard(heldHereMutex);
          HeldHere()[{st.st_dev, st.st_ino}] = ::getpid();
        }
        held_.push_back({fd, companion, ListForRemovalOnAbort(companion), st.st_dev, st.st_ino});
        break;
      }
      if (t == Try::kNoCompanion) break;
      if (!wait || (stop && stop->load(std::memory_order_relaxed))) {
        Release();
        std::string reason = "in use by another tosk run";
        if (holder > 0) reason += " (process " + std::to_string(holder) + ")";
        reason += wait ? "; stopped while waiting for it" : "; nothing done (--wait-lock waits for it)";
        return Status::Busy(path, reason);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  return Status::OK();
}

void FileLocks::Release() {
  // Removed while still locked: a run waiting on it finds it gone and makes a new one.
  for (Held& h : held_) {
    ::unlink(h.companion.c_str());
    ::close(h.fd);
    UnlistForRemovalOnAbort(h.slot);
    // Only once closed: a run of this process that took the name before the
    // close would have lost its lock with it.
    const std::lock_guard<std::mutex> guard(heldHereMutex);
    HeldHere().erase({h.device, h.inode});
  }
  held_.clear();
}

bool LockCompanionHeldHere(const std::string& companion) {
  const std::lock_guard<std::mutex> guard(heldHereMutex);
  return HeldByThisProcessLocked(companion);
}

}  // namespace tosk
