// Reading a whole settings file (.toml or .tos) with one set of words for every
// failure, whichever reader asks: "PATH: No such file or directory",
// "PATH: Is a directory", "PATH: Permission denied".
#pragma once
#include <cstddef>
#include <string>

namespace tosk {

// On failure returns false with error "PATH: reason"; a file longer than maxBytes
// fails with "PATH: " + tooLong.
bool ReadSettingsFile(const std::string& path, size_t maxBytes, const char* tooLong, std::string& bytes,
                      std::string& error);

}  // namespace tosk
