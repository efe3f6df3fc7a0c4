// Reading a whole settings file (.toml or .tos) with one set of words for every
// failure, whichever reader asks: "PATH: No such file or directory",
// "PATH: Is a directory", "PATH: Permission denied".
#pragma once
#include <cstddef>
#include <string>

#include "run/status.h"

namespace tosk {

// The whole file in bytes. An IOError ("PATH: reason") when it cannot be read;
// a file longer than maxBytes is Corrupt with reason tooLong.
Status ReadSettingsFile(const std::string& path, size_t maxBytes, const char* tooLong, std::string& bytes);

}  // namespace tosk
