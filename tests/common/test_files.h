// Whole-file reads and writes for tests, in binary mode.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tosk::test {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tosk::test
