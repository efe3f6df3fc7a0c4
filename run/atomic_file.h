// An output a user keeps, written under a temporary name in its own directory
// and renamed over the old file only once complete: a run that is aborted,
// crashes or fails to write leaves the previous file as it was.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "run/status.h"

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
  // Flushes and closes the temporary file, which then waits complete for
  // Commit (or Abandon): files that belong together are all completed before
  // any of them replaces its old one. False with error() set (ENOSPC, ...),
  // the temporary then removed.
  bool Close();
  // Flushes, closes and renames the temporary file to the path given to Open.
  // False with error() set (ENOSPC, EIO, ...); the old file is then untouched.
  bool Commit();
  // Closes and removes the temporary file.
  void Abandon();

  bool IsOpen() const { return file_ != nullptr; }
  // Open, or closed complete and waiting for Commit.
  bool IsPending() const { return !temporary_.empty(); }
  int error() const { return error_; }
  // The failure with the file it concerns (the final name), or OK.
  Status status() const;

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;
  int slot_ = -1;  // in the list of temporaries an abort removes
  int error_ = 0;
};

// A temporary file beside the file that path names (a link's target), open for
// reading and writing and listed for RemovePendingTemporaries.
struct TemporaryFile {
  int fd = -1;
  std::string path;    // the temporary
  std::string target;  // the file it is to replace (path, or its link's target)
  int slot = -1;
};
// 0, or the errno of the failure (CheckCanReplace's, or of creating it).
int CreateTemporary(const std::string& path, TemporaryFile* out);
// Closes the descriptor (when still open), removes the file when remove (not
// after it was renamed into place) and takes it off the list.
void ForgetTemporary(TemporaryFile* file, bool remove);

// The file that path names: a symbolic link's target, resolved fully; path
// itself when it is no link or its target cannot be resolved.
std::string LinkTarget(const std::string& path);

// Renames the complete file temporary over path as a save over it should: a
// symbolic link stays one (the file it points to is replaced) and the file
// keeps the permissions the old one had. 0, or the errno of the failure with
// temporary left in place and path untouched.
int ReplaceFile(const std::string& temporary, const std::string& path);

// Writes bytes to path through an AtomicFile: OK, or an IOError with the errno
// of the failure (the old file then untouched).
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

// OK when path could be created or replaced (its directory exists and may be
// written, its name is not too long, it is not a directory), else an IOError
// with the errno that creating it would give; kErrNotRegularFile when it exists
// and is a FIFO, device or socket. Touches nothing. A run asks before its long
// loop, so that it never works for an hour only to find it has nowhere to put
// its files.
Status CheckCanReplace(const std::string& path);

// Opens path, which must be a regular file once open (flags may hold O_CREAT),
// without waiting: an open of a FIFO would wait for its other end, and a run
// could not be stopped meanwhile. Returns the descriptor, or -1 with *status
// the failure (an IOError whose errorNumber() is the system's errno, EISDIR,
// or notRegular for a FIFO, device or socket); *status is OK on success.
int OpenRegularFile(const std::string& path, int flags, int notRegular, Status* status);

// Temporaries are named ".tosk-PID-xxxx.tmp" in the directory of the file they
// replace. Removes those of directory whose process no longer exists (a run
// killed outright), and the lock companions no run holds, and returns their paths.
std::vector<std::string> RemoveStaleTemporaries(const std::string& directory);
// RemoveStaleTemporaries once per directory and process; AtomicFile::Open calls
// it for the directory it writes in. The paths removed are kept for
// TakeRemovedTemporaries, which hands them over once, so a front end can name them.
void SweepStaleTemporaries(const std::string& directory);
std::vector<std::string> TakeRemovedTemporaries();

// A file that RemovePendingTemporaries removes too (a lock's companion) until
// it is taken off the list with the slot returned (-1: the list is full).
int ListForRemovalOnAbort(const std::string& path);
void UnlistForRemovalOnAbort(int slot);

// Removes every temporary file still open. Safe to call from a signal handler
// (only unlink), for a process that exits without unwinding.
void RemovePendingTemporaries();

}  // namespace tosk
