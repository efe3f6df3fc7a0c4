/*
 * Turns names into absolute, lexically normal paths and decides whether two names are one file,
 * first by resolved path and then by device and inode. The extension test compares byte by byte,
 * ignoring ASCII case.
 */
#include "run/paths.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace tosk {

std::string FullPathName(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  // When absolute fails, the name comes back as given rather than empty.
  if (ec) return path;
  return p.lexically_normal().string();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  auto ca = std::filesystem::weakly_canonical(a, ea);
  auto cb = std::filesystem::weakly_canonical(b, eb);
  if (!ea && !eb) {
    if (ca == cb) return true;
  } else if (FullPathName(a) == FullPathName(b)) {
    return true;  // a name that cannot be resolved is compared as written
  }
  // Reached when no comparison by name matched, so two names for one inode, such as hard links,
  // still compare equal.
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return false;
}

bool HasExtension(std::string_view path, std::string_view extension) {
  if (path.size() < extension.size()) return false;
  const std::string_view tail = path.substr(path.size() - extension.size());
  for (size_t i = 0; i < extension.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(extension[i])))
      return false;
  return true;
}

}  // namespace tosk
