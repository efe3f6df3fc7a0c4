// Settings of the double-dummy runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tosk {

// Double-dummy run settings: the flags default to 0 or 1 as shown, and each side's trick limits
// default to the full 0..13.
struct DdSettings {
  // Paired by index with inputSelected; only the first name is selected by default, and the first
  // and third names are the same.
  std::array<std::string, 4> inputFile{"ZORpdd1", "ZORpdd2", "ZORpdd1", "ZORpdd4"};
  std::array<int32_t, 4> inputSelected{1, 0, 0, 0};
  int32_t rotateFour = 0;
  int32_t rotateTwo = 0;
  int32_t noGame = 0;
  int32_t noSmallSlam = 0;
  int32_t noGrandSlam = 0;
  int32_t minTricksNS = 0, maxTricksNS = 13;  // ranges: settings/settings_schema.cpp
  int32_t minTricksEW = 0, maxTricksEW = 13;
  int32_t allowPartialNS = 1, allowGameNS = 1, allowSmallSlamNS = 1, allowGrandSlamNS = 1;
  int32_t allowPartialEW = 1, allowGameEW = 1, allowSmallSlamEW = 1, allowGrandSlamEW = 1;
};

}  // namespace tosk
