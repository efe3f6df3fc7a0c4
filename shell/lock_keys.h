// The state of Caps Lock, Num Lock and Scroll Lock, where the platform tells it:
// X11 does (through its keyboard extension); elsewhere there is no answer and the
// status bar hides its indicators.
#pragma once
#include <optional>

namespace tosk {

struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The lock keys now, or nothing when the platform cannot say.
std::optional<LockKeys> ReadLockKeys();

}  // namespace tosk
