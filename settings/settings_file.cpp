#include "settings/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tosk {

bool ReadSettingsFile(const std::string& path, size_t maxBytes, const char* tooLong, std::string& bytes,
                      std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[65536];
  size_t n;
  bool tooBig = false;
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
  if (readErrno) {
    error = path + ": " + std::strerror(readErrno);
    return false;
  }
  if (tooBig) {
    error = path + ": " + tooLong;
    return false;
  }
  bytes = std::move(text);
  return true;
}

}  // namespace tosk
