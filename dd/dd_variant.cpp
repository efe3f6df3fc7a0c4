/*
 * Maps each DdVariant to its fixed settings and each command-line name back to its variant.
 */
#include "dd/dd_variant.h"

namespace tosk {

namespace {

// GetDdVariantInfo indexes this by int(variant), so entries must stay in the enum's order, one per
// variant.
constexpr DdVariantInfo kVariants[kDdVariantCount] = {
    {DdVariant::kBridge2, "bridge2", true, false, 10000000,
     "total time is    %ld seconds. Done by bridge2 3/19/2002 8:30pm "},
    {DdVariant::kBridge3, "bridge3", false, false, 10000000,
     "total time is    %ld seconds. Done by bridge3 3/19 8pm "},
    {DdVariant::kBridge5, "bridge5", false, true, 10000000, "total time is    %ld seconds. Done by bridge5 3/31"},
    {DdVariant::kBridge6, "bridge6", false, true, 10000000, "total time is    %ld seconds. Done by bridge6 3/31"},
    {DdVariant::kBridge7, "bridge7", false, true, 100000000, "total time is    %ld seconds. Done by bridge7 3/26"},
    {DdVariant::kBridge8, "bridge8", false, true, 0, "total time is    %ld seconds. Done by bridge8"},
};

}  // namespace

const DdVariantInfo& GetDdVariantInfo(DdVariant variant) { return kVariants[int(variant)]; }

// Exact, case-sensitive match against each entry's name; any other name gives nullopt.
std::optional<DdVariant> DdVariantFromName(std::string_view name) {
  for (const DdVariantInfo& v : kVariants)
    if (name == v.name) return v.variant;
  return std::nullopt;
}

}  // namespace tosk
