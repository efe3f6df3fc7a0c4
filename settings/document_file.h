// The desktop program's document file (".tos"): settings, file names, report lines
// and condition records. Lives in the engine so that the command line reads it too.
//
// Layout, all integers 32-bit little-endian, strings as a length prefix (one byte;
// 0xFF then a 16-bit length; 0xFF 0xFFFF then a 32-bit length) and the bytes:
//   report line count, firstHandCount, outputBaseName, triesPerFirstHand,
//   pbnDealCount, reportCapacity, linesPerPage, run counter, display colour,
//   font face, font height, pitch-and-family (byte), italic (byte),
//   the eight file-utility names, the four double-dummy input names,
//   rotate-four and rotate-two flags,
//   the report slots (a count: 16-bit, or 0xFFFF then 32-bit; then the strings),
//   the condition records as whole word sequences: N S E W main pages (100 words),
//   N S E W second pages (42), N S E W specific cards (54), NS main, NS second.
// Nothing follows the last record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/report_buffer.h"
#include "settings/settings_set.h"

namespace tosk {

struct DisplayFont {
  std::string face = "Courier New";
  uint32_t color = 127u << 16;  // red in the low byte: red 0, green 0, blue 127
  int32_t height = 13;          // hundredths of an inch
  uint8_t pitchAndFamily = 0x30;
  uint8_t italic = 0;
};

struct Document {
  SettingsSet settings;
  ReportBuffer report;
  DisplayFont font;
  int32_t runCounter = 0;  // kept for the file layout; has no effect
};

// Limits a loaded file must respect; checked before anything is allocated.
constexpr int32_t kMaxReportCapacity = 100000;
constexpr int32_t kMaxLinesPerPage = 10000;
constexpr int32_t kMaxFontHeight = 10000;
constexpr size_t kMaxDocumentBytes = size_t(256) << 20;

// Loading never changes target unless the whole file was read and checked.
// Values the file does not hold (evalMethod, the percentages, inclusive16Mode,
// jsonOutput, the double-dummy settings other than the input names and rotation
// flags) keep the values target had: the layout has no room after its last record.
// Failures: an IOError when the file cannot be read, created or replaced;
// Corrupt when its bytes are not a document ("PATH: not a tosk document or
// damaged: ..."), or Refused when it names a file no run may write.
Status LoadDocument(const std::string& path, Document& target);
Status SaveDocument(const std::string& path, const Document& doc);

// The same, on bytes in memory (what the fuzz target and the tests drive). The
// name is the failure's path.
Status ParseDocument(std::string_view bytes, const std::string& name, Document& target);
std::string SerializeDocument(const Document& doc);

// The settings-file keys of the values a document cannot hold ("run.eval_method",
// "dd.no_game", ...) that s sets to something other than a fresh document's: a
// document saved from s loses them.
std::vector<std::string> SettingsOutsideDocument(const SettingsSet& s);

}  // namespace tosk
