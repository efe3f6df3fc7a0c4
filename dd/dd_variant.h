// The six double-dummy runs: one design, differing in input kind, hand form and
// deal limit.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tosk {

enum class DdVariant : int { kBridge2, kBridge3, kBridge5, kBridge6, kBridge7, kBridge8 };
constexpr int kDdVariantCount = 6;

struct DdVariantInfo {
  DdVariant variant;
  const char* name;          // "bridge2" ...: the command-line name
  bool textInput;            // ".PDD" records; otherwise ".PBB"
  bool suitMaskForm;         // hands held as suit masks; otherwise as card lists
  int64_t dealLimit;         // examined deals at most; 0: the run's firstHandCount
  const char* firstLine;     // first report line, formatted with the elapsed seconds
};

const DdVariantInfo& GetDdVariantInfo(DdVariant variant);
std::optional<DdVariant> DdVariantFromName(std::string_view name);

}  // namespace tosk
