// Reads a dealer script into a Script, or says where and why it cannot.
#pragma once
#include <string>
#include <string_view>

#include "script/script.h"

namespace tosk::script {

struct ScriptError {
  int line = 0, column = 0;  // column 0: the message names the line only
  std::string message;
  // "FILE:LINE:COL: message"
  std::string Text(const std::string& fileName) const;
};

// fileName is kept in the script for the PBN event line. On failure the script
// is left in an unspecified state.
bool ParseScript(std::string_view source, const std::string& fileName, Script& script, ScriptError& error);

}  // namespace tosk::script
