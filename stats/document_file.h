// The desktop program's document file (".tos"): settings, file names, report lines
// and condition records. Lives in the engine so that the command line reads it too.
#pragma once
#include <cstdint>
#include <string>

#include "stats/report_buffer.h"
#include "stats/settings_set.h"

namespace tosk {

struct DisplayFont {
  std::string face = "Courier New";
  uint32_t color = 127u << 16;  // red in the low byte: red 0, green 0, blue 127
  int32_t height = 13;
  uint8_t pitchAndFamily = 0x30;
  uint8_t italic = 0;
};

struct Document {
  SettingsSet settings;
  ReportBuffer report;
  DisplayFont font;
  int32_t runCounter = 0;  // kept for the file layout; has no effect
};

// Loading never changes target unless the whole file was read and checked.
bool LoadDocument(const std::string& path, Document& target, std::string& error);
bool SaveDocument(const std::string& path, const Document& doc, std::string& error);

}  // namespace tosk
