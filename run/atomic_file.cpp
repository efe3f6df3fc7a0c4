#include "run/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "run/file_lock.h"

namespace tosk {
namespace {

// The temporaries in use, for RemovePendingTemporaries: fixed slots, because a
// signal handler may neither allocate nor lock.
constexpr int kSlots = 32;
struct Pending {
  std::atomic<bool> inUse{false};
  std::atomic<bool> ready{false};
  char path[PATH_MAX] = {};
};
// Zero at load time: no start-up code touches the slots' pages.
constinit Pending gPending[kSlots];

int Claim(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (gPending[i].inUse.compare_exchange_strong(expected, true)) {
      std::memcpy(gPending[i].path, path.c_str(), path.size() + 1);
      gPending[i].ready.store(true, std::memory_order_release);
      return i;
    }
  }
  return -1;  // more open at once than slots: an abort leaves this one behind
}

void Release(int slot) {
  if (slot < 0) return;
  gPending[slot].ready.store(false, std::memory_order_release);
  gPending[slot].inUse.store(false, std::memory_order_release);
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A short name of fixed form, so that any name that fits fits its temporary
// too, carrying the process id, so that a later run can tell a temporary whose
// writer is gone: ".tosk-PID-xxxx.tmp".
std::string TemporaryName(const std::string& directory, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  unsigned v = counter.fetch_add(1) * 40503u ^ attempt * 2654435761u ^
               unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[48];
  std::snprintf(name, sizeof name, "/.tosk-%ld-%04x.tmp", long(getpid()), v & 0xFFFFu);
  return directory + name;
}

// The process id in a temporary's name, or 0 when name is not one of ours.
long TemporaryOwner(const char* name) {
  const char* p = name;
  if (std::strncmp(p, ".tosk-", 6) != 0) return 0;
  p += 6;
  char* end = nullptr;
  long pid = std::strtol(p, &end, 10);
  if (end == p || pid <= 0 || *end != '-') return 0;
  p = end + 1;
  for (int i = 0; i < 4; ++i, ++p)
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return 0;
  return std::strcmp(p, ".tmp") == 0 ? pid : 0;
}

// ".tosk-" and 16 hex digits and ".lock": a lock's companion (file_lock.h).
bool IsLockCompanion(const char* name) {
  if (std::strncmp(name, ".tosk-", 6) != 0 || std::strlen(name) != 6 + 16 + 5) return false;
  for (int i = 6; i < 22; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return std::strcmp(name + 22, ".lock") == 0;
}

// A companion no run holds was left by a run killed outright. The probe is an
// open-file-description lock: unlike a process's own record locks, it
// conflicts with the locks this process holds too.
void RemoveIfUnlocked(const std::string& path, std::vector<std::string>* removed) {
  // Not even opened when this process holds it: the close would let go of the lock.
  if (LockCompanionHeldHere(path)) return;
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  struct stat opened {}, named {};
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0 && ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
      opened.st_ino == named.st_ino && opened.st_dev == named.st_dev && ::unlink(path.c_str()) == 0)
    removed->push_back(path);
  ::close(fd);
}

// Directories already swept by this process: one sweep each is enough.
std::mutex gSweptMutex;
std::set<std::string> gSwept;
std::vector<std::string> gRemoved;

}  // namespace

int ListForRemovalOnAbort(const std::string& path) { return Claim(path); }
void UnlistForRemovalOnAbort(int slot) { Release(slot); }

std::vector<std::string> RemoveStaleTemporaries(const std::string& directory) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return removed;
  const long self = long(getpid());
  while (const dirent* e = ::readdir(dir)) {
    if (IsLockCompanion(e->d_name)) {
      RemoveIfUnlocked(directory == "/" ? "/" + std::string(e->d_name) : directory + "/" + e->d_name, &removed);
      continue;
    }
    const long pid = TemporaryOwner(e->d_name);
    if (pid == 0 || pid == self) continue;
    // Only a writer that no longer exists leaves its temporary for good.
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    const std::string path = directory == "/" ? "/" + std::string(e->d_name) : directory + "/" + e->d_name;
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
  }
  ::closedir(dir);
  return removed;
}

void SweepStaleTemporaries(const std::string& directory) {
  std::lock_guard<std::mutex> lock(gSweptMutex);
  if (!gSwept.insert(directory).second) return;
  for (std::string& path : RemoveStaleTemporaries(directory)) gRemoved.push_back(std::move(path));
}

std::vector<std::string> TakeRemovedTemporaries() {
  std::lock_guard<std::mutex> lock(gSweptMutex);
  std::vector<std::string> removed;
  removed.swap(gRemoved);
  return removed;
}

namespace {

// CheckCanReplace's errno, 0 when nothing stands in the way.
int ReplaceBlocker(const std::string& path) {
  if (path.empty() || path.back() == '/') return EISDIR;
  const std::string directory = DirectoryOf(path);
  struct stat st {};
  if (stat(directory.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  long nameMax = pathconf(directory.c_str(), _PC_NAME_MAX);
  if (nameMax > 0 && long(NameOf(path).size()) > nameMax) return ENAMETOOLONG;
  if (path.size() >= PATH_MAX) return ENAMETOOLONG;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kErrNotRegularFile;
  }
  if (access(directory.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

}  // namespace

Status CheckCanReplace(const std::string& path) {
  const int err = ReplaceBlocker(path);
  return err == 0 ? Status::OK() : Status::IOError(path, err);
}

int OpenRegularFile(const std::string& path, int flags, int notRegular, Status* status) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    *status = Status::IOError(path, errno);
    return -1;
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    *status = Status::IOError(path, !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : notRegular);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *status = Status::OK();
  return fd;
}

int CreateTemporary(const std::string& path, TemporaryFile* out) {
  // The temporary goes beside the file that is replaced, which for a link is
  // its target.
  out->target = LinkTarget(path);
  int error = ReplaceBlocker(out->target);
  if (error != 0) return error;
  const std::string directory = DirectoryOf(out->target);
  SweepStaleTemporaries(directory);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = TemporaryName(directory, attempt);
    int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    out->fd = fd;
    out->path = std::move(temporary);
    out->slot = Claim(out->path);
    return 0;
  }
  return EEXIST;
}

void ForgetTemporary(TemporaryFile* file, bool remove) {
  if (file->fd >= 0) ::close(file->fd);
  file->fd = -1;
  if (remove && !file->path.empty()) ::unlink(file->path.c_str());
  Release(file->slot);
  file->slot = -1;
  file->path.clear();
}

bool AtomicFile::Open(const std::string& path) {
  Abandon();
  TemporaryFile t;
  error_ = CreateTemporary(path, &t);
  path_ = t.target;
  if (error_ != 0) return false;
  file_ = fdopen(t.fd, "wb");
  if (!file_) {
    error_ = errno;
    ForgetTemporary(&t, true);
    return false;
  }
  temporary_ = std::move(t.path);
  slot_ = t.slot;
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!file_) return false;
  if (error_ == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

bool AtomicFile::Close() {
  if (!file_) return error_ == 0 && !temporary_.empty();
  if (std::fflush(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  if (error_ != 0) Abandon();
  return error_ == 0;
}

bool AtomicFile::Commit() {
  if (!Close()) return false;
  error_ = ReplaceFile(temporary_, path_);
  if (error_ != 0) ::unlink(temporary_.c_str());
  Release(slot_);
  slot_ = -1;
  temporary_.clear();
  return error_ == 0;
}

void AtomicFile::Abandon() {
  if (temporary_.empty()) return;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  Release(slot_);
  slot_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

Status AtomicFile::status() const {
  return error_ == 0 ? Status::OK() : Status::IOError(path_, error_);
}

std::string LinkTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* target = ::realpath(path.c_str(), nullptr);
  if (!target) return path;
  std::string resolved = target;
  std::free(target);
  return resolved;
}

int ReplaceFile(const std::string& temporary, const std::string& path) {
  const std::string target = LinkTarget(path);
  // The user's permissions of the old file, when there was one.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::chmod(temporary.c_str(), old.st_mode & 07777);
  if (std::rename(temporary.c_str(), target.c_str()) != 0) return errno;
  return 0;
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  if (file.Open(path)) {
    file.Write(bytes);
    file.Commit();
  }
  return file.error() == 0 ? Status::OK() : Status::IOError(path, file.error());
}

void RemovePendingTemporaries() {
  for (Pending& p : gPending)
    if (p.ready.load(std::memory_order_acquire)) ::unlink(p.path);
}

}  // namespace tosk
