/*
 * Checks that HasExtension matches an extension only at the very end of a path and ignores case on
 * both sides.
 */
#include <gtest/gtest.h>

#include "run/paths.h"

namespace tosk {
namespace {

TEST(HasExtension, IgnoresCaseAndNeedsTheWholeExtension) {
  // A name that is only the dot and extension counts as having it, while a name without the dot,
  // or with a further suffix after it, does not.
  struct Case {
    const char* path;
    const char* extension;
    bool has;
  } cases[] = {
      {"north.toml", ".toml", true}, {"NORTH.TOML", ".toml", true}, {"north.Toml", ".TOML", true},
      {"north.tos", ".toml", false}, {"north.toml.bak", ".toml", false}, {"toml", ".toml", false},
      {".toml", ".toml", true},      {"", ".pbn", false},            {"deals.PBN", ".pbn", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.path, c.extension), c.has) << c.path << " " << c.extension;
}

}  // namespace
}  // namespace tosk
