// An output a user keeps, written under a temporary name in its own directory
// and renamed over the old file only once complete: a run that is aborted,
// crashes or fails to write leaves the previous file as it was.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tosk {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { Abandon(); }  // a file never committed leaves no trace

  // Checks that path can be replaced and creates the temporary file beside it.
  // False with error() set (ENOENT, EACCES, EISDIR, ENAMETOOLONG, ...).
  bool Open(const std::string& path);
  bool Write(std::string_view bytes);
  // Flushes, closes and renames the temporary file to the path given to Open.
  // False with error() set (ENOSPC, EIO, ...); the old file is then untouched.
  bool Commit();
  // Closes and removes the temporary file.
  void Abandon();

  bool IsOpen() const { return file_ != nullptr; }
  int error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;
  int slot_ = -1;  // in the list of temporaries an abort removes
  int error_ = 0;
};

// The file that path names: a symbolic link's target, resolved fully; path
// itself when it is no link or its target cannot be resolved.
std::string LinkTarget(const std::string& path);

// Renames the complete file temporary over path as a save over it should: a
// symbolic link stays one (the file it points to is replaced) and the file
// keeps the permissions the old one had. 0, or the errno of the failure with
// temporary left in place and path untouched.
int ReplaceFile(const std::string& temporary, const std::string& path);

// Writes bytes to path through an AtomicFile. Returns 0 or the errno of the failure.
int WriteFileAtomically(const std::string& path, std::string_view bytes);

// 0 when path could be created or replaced (its directory exists and may be
// written, its name is not too long, it is not a directory), else the errno
// that creating it would give. Touches nothing.
int CheckCanReplace(const std::string& path);

// Removes every temporary file still open. Safe to call from a signal handler
// (only unlink), for a process that exits without unwinding.
void RemovePendingTemporaries();

}  // namespace tosk
