/*
 * Reads a whole file in 64 KiB chunks and stops as soon as the total would pass maxBytes. A read
 * error outranks the size limit, and bytes is left untouched on any failure.
 */
#include "settings/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tosk {

Status ReadSettingsFile(const std::string& path, size_t maxBytes, const char* tooLong, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Status::IOError(path, errno);
  std::string text;
  char buf[65536];
  size_t n;
  bool tooBig = false;
  // errno is cleared so that a stale value is not reported; a failed read that leaves errno at 0
  // becomes EIO.
  errno = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (text.size() + n > maxBytes) {
      tooBig = true;
      break;
    }
    text.append(buf, n);
  }
  // A directory opens on some systems and fails on the first read (EISDIR).
  int readErrno = std::ferror(f) ? (errno ? errno : EIO) : 0;
  std::fclose(f);
  if (readErrno) return Status::IOError(path, readErrno);
  if (tooBig) return Status::Corrupt(path, tooLong);
  bytes = std::move(text);
  return Status::OK();
}

}  // namespace tosk
