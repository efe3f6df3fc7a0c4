#include "solve/solve_output.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "run/atomic_file.h"
#include "run/status.h"

namespace tosk {

SolveOutput::~SolveOutput() {
  if (keptBytes_) std::fclose(keptBytes_);
  if (file_) std::fclose(file_);
}

namespace {

// 0 when path is missing or a regular file; a directory, FIFO, device or
// socket is refused before the run opens it (a FIFO's open would wait).
int NotAFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : kErrNotRegularFile;
}

// Where a fresh run writes: OUTPUT.part, or, when that name would be longer
// than the directory allows, a short temporary beside it that carries the
// process id (a later run removes it once this process is gone).
std::string PartPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const size_t nameLength = path.size() - (slash == std::string::npos ? 0 : slash + 1);
  const long nameMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0 || long(nameLength + std::strlen(kSolvePartSuffix)) <= nameMax) return path + kSolvePartSuffix;
  return directory + "/.tosk-" + std::to_string(long(::getpid())) + "-part.tmp";
}

}  // namespace

bool SolveOutput::Open(const std::string& path, bool resume) {
  path_ = path;
  fresh_ = !resume;
  writePath_ = path;
  if ((errno_ = NotAFile(path)) != 0) return false;
  if (!resume && (errno_ = NotAFile(PartPath(path))) != 0) {
    writePath_ = PartPath(path);
    return false;
  }
  if (resume) {
    writePath_ = path;
    keptBytes_ = std::fopen(path.c_str(), "rb");
    if (keptBytes_) {
      if (!kept_.Open(path)) {
        errno_ = kept_.lastErrno();
        return false;
      }
      resuming_ = true;
      return true;
    }
    if (errno != ENOENT) {
      errno_ = errno;
      return false;
    }
  } else {
    writePath_ = PartPath(path);
  }
  file_ = std::fopen(writePath_.c_str(), "wb");
  if (!file_) {
    errno_ = errno;
    return false;
  }
  return true;
}

bool SolveOutput::KeepIfSame(const std::string& text) {
  if (!resuming_) return false;
  compare_.resize(text.size());
  if (!text.empty() && std::fread(compare_.data(), 1, text.size(), keptBytes_) != text.size())
    return false;
  if (compare_ != text) return false;
  keptSize_ += int64_t(text.size());
  return true;
}

bool SolveOutput::StopResuming() {
  if (!resuming_) return ok_;
  resuming_ = false;
  std::fclose(keptBytes_);
  keptBytes_ = nullptr;
  std::error_code ec;
  std::filesystem::resize_file(path_, uintmax_t(keptSize_), ec);
  if (ec) {
    errno_ = ec.value();
    return ok_ = false;
  }
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    errno_ = errno;
    return ok_ = false;
  }
  return true;
}

bool SolveOutput::Append(const std::string& text) {
  if (resuming_ && !StopResuming()) return false;
  if (!ok_ || !file_) return false;
  if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) ||
      std::fflush(file_) != 0) {
    errno_ = errno;
    ok_ = false;
  }
  if (ok_) appended_ += int64_t(text.size());
  return ok_;
}

bool SolveOutput::Finish(bool inputDone) {
  if (resuming_ && inputDone) StopResuming();  // everything matched: cut what follows
  if (file_) {
    if (std::fclose(file_) != 0 && ok_) {
      errno_ = errno;
      ok_ = false;
    }
    file_ = nullptr;
  }
  if (!fresh_) return ok_;
  if (ok_) {
    errno_ = ReplaceFile(writePath_, path_);
    ok_ = errno_ == 0;
  }
  // What reached the disk before a write failed stays for the user to go on from.
  if (!ok_ && appended_ == 0) std::remove(writePath_.c_str());
  return ok_;
}

void SolveOutput::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (fresh_) std::remove(writePath_.c_str());
}

}  // namespace tosk
