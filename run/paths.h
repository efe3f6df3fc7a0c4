// Names of files as the reports print them, and whether two names are one file.
#pragma once
#include <string>
#include <string_view>

namespace tosk {

// The absolute, lexically normal form of path (path itself when it has none).
std::string FullPathName(const std::string& path);

// True when a and b name the same file: the same path once resolved, or (for files
// that exist) the same file on disk, hard links included.
bool SameFile(const std::string& a, const std::string& b);

// Whether path ends in extension (".toml"), in any case: names are taken as typed.
bool HasExtension(std::string_view path, std::string_view extension);

}  // namespace tosk
