#include "run/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// A short name, so that any name that fits fits its temporary too.
std::string TemporaryName(const std::string& directory, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  unsigned v = unsigned(getpid()) * 2654435761u ^ counter.fetch_add(1) * 40503u ^ attempt ^
               unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[32];
  std::snprintf(name, sizeof name, "/.tosk-%08x.tmp", v);
  return directory + name;
}

}  // namespace

int CheckCanReplace(const std::string& path) {
  if (path.empty() || path.back() == '/') return EISDIR;
  const std::string directory = DirectoryOf(path);
  struct stat st {};
  if (stat(directory.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  long nameMax = pathconf(directory.c_str(), _PC_NAME_MAX);
  if (nameMax > 0 && long(NameOf(path).size()) > nameMax) return ENAMETOOLONG;
  if (path.size() >= PATH_MAX) return ENAMETOOLONG;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
  if (access(directory.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

bool AtomicFile::Open(const std::string& path) {
  Abandon();
  // The temporary goes beside the file that is replaced, which for a link is
  // its target.
  path_ = LinkTarget(path);
  error_ = CheckCanReplace(path_);
  if (error_ != 0) return false;
  const std::string directory = DirectoryOf(path_);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = TemporaryName(directory, attempt);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error_ = errno;
      return false;
    }
    file_ = fdopen(fd, "wb");
    if (!file_) {
      error_ = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    temporary_ = std::move(temporary);
    slot_ = Claim(temporary_);
    return true;
  }
  error_ = EEXIST;
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!file_) return false;
  if (error_ == 0 && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

bool AtomicFile::Commit() {
  if (!file_) return false;
  if (std::fflush(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  file_ = nullptr;
  if (error_ == 0) error_ = ReplaceFile(temporary_, path_);
  if (error_ != 0) ::unlink(temporary_.c_str());
  Release(slot_);
  slot_ = -1;
  temporary_.clear();
  return error_ == 0;
}

void AtomicFile::Abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  Release(slot_);
  slot_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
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

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFile file;
  if (!file.Open(path)) return file.error();
  file.Write(bytes);
  file.Commit();
  return file.error();
}

void RemovePendingTemporaries() {
  for (Pending& p : gPending)
    if (p.ready.load(std::memory_order_acquire)) ::unlink(p.path);
}

}  // namespace tosk
