// The dealer-script reader on arbitrary bytes; a script it accepts is also run
// on a few deals, so that the compiled expressions and actions meet the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/parser.h"
#include "script/script_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tosk::script;
  Script script;
  ScriptError error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!ParseScript(text, "fuzz.dl", script, error)) {
    if (error.Text("fuzz.dl").empty()) __builtin_trap();
    return 0;
  }
  RunOptions options;
  options.seed = 1;
  options.generate = 16;
  options.produce = 4;
  options.threads = 1;
  options.swapping = size % 3 == 0 ? 3 : 0;
  std::string sink;
  options.write = [&sink](const std::string& out) { sink += out; };
  RunScript(script, options);
  return 0;
}
