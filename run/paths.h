// Names of files as the reports print them, and whether two names are one file.
#pragma once
#include <string>

namespace tosk {

// The absolute, lexically normal form of path (path itself when it has none).
std::string FullPathName(const std::string& path);

// True when a and b name the same file: the same path once resolved, or (for files
// that exist) the same file on disk, hard links included.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace tosk
