/*
 * Reads and writes the binary document file: little-endian records holding run settings, the
 * display font, file names, report lines and condition pages. SerializeDocument and ParseDocument
 * walk one fixed order through Writer and Reader, so a field added to one must be added at the
 * same place in the other. Reader checks the length before each read and keeps its first error.
 * ParseDocument fills a copy of target's settings and assigns to target only after the whole file
 * parses and its names pass CheckFileNames. LoadDocument reads the file under a size limit and
 * then parses it; SaveDocument writes through AtomicFile. SettingsOutsideDocument lists changed
 * settings the format does not hold.
 */
#include "settings/document_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "run/atomic_file.h"
#include "run/paths.h"
#include "settings/settings_check.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"

namespace tosk {
namespace {

// A document opens with its report line count, which keeps the third and
// fourth bytes zero; a file whose first bytes hold no control character but
// line ends and tabs is text (a TOML settings file, most likely).
bool LooksLikeText(std::string_view bytes) {
  if (bytes.empty()) return false;
  // At most 512 bytes are examined; one byte below 0x20 other than newline, carriage return or tab
  // rules text out.
  for (unsigned char c : bytes.substr(0, 512))
    if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
  return true;
}

// A path as one word of a shell command, quoted when it needs to be.
std::string ShellWord(const std::string& path) {
  // A path made only of these characters goes bare; any other is wrapped in single quotes, each
  // embedded quote written as '\'' to close, escape and reopen the quoting.
  if (!path.empty() &&
      path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+,:@%=-") ==
          std::string::npos)
    return path;
  std::string word = "'";
  for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// ---- writing ----------------------------------------------------------------

class Writer {
 public:
  void U8(uint8_t v) { out_.push_back(char(v)); }
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void String(const std::string& s) {
    // The length takes one byte below 0xFF; otherwise 0xFF and a 16-bit length below 0xFFFE, or
    // 0xFF, 0xFFFF and a 32-bit length. A string of 300 bytes starts FF 2C 01. 0xFFFE is never
    // written because the reader takes it as a wide-character marker.
    if (s.size() < 0xFF) {
      U8(uint8_t(s.size()));
    } else if (s.size() < 0xFFFE) {
      U8(0xFF);
      U16(uint16_t(s.size()));
    } else {
      U8(0xFF);
      U16(0xFFFF);
      U32(uint32_t(s.size()));
    }
    out_.append(s);
  }
  void Count(uint32_t n) {
    // A 16-bit count below 0xFFFF; otherwise the 0xFFFF marker followed by the 32-bit count.
    if (n < 0xFFFF) {
      U16(uint16_t(n));
    } else {
      U16(0xFFFF);
      U32(n);
    }
  }
  template <typename Record>
  void Words(const Record& r) {
    // The record is written as consecutive int32 words, so it must consist of int32 fields; a size
    // that is not a multiple of 4 loses its tail bytes.
    const int32_t* w = reinterpret_cast<const int32_t*>(&r);
    for (size_t i = 0; i < sizeof(Record) / 4; ++i) I32(w[i]);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// ---- reading ----------------------------------------------------------------

// Every read checks the remaining length first; the first failure sticks and
// names what was being read.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  size_t remaining() const { return in_.size() - pos_; }

  void Fail(std::string message) {
    // Only the first message is kept, so the error names the earliest failure.
    if (error_.empty()) error_ = std::move(message);
  }

  uint8_t U8(const char* what) {
    // After a failure each read returns 0 or empty, so parsing can run to its end and check ok()
    // once.
    if (!Need(1, what)) return 0;
    return uint8_t(in_[pos_++]);
  }
  uint16_t U16(const char* what) {
    if (!Need(2, what)) return 0;
    uint16_t v = uint16_t(uint8_t(in_[pos_]) | (uint8_t(in_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32(const char* what) {
    if (!Need(4, what)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return v;
  }
  int32_t I32(const char* what) { return int32_t(U32(what)); }

  // An integer that must lie in [min, max].
  int32_t Ranged(const char* what, int32_t min, int32_t max) {
    int32_t v = I32(what);
    // The range is tested only while nothing has failed, so an earlier error is not replaced by a
    // range message about a zero.
    if (ok() && (v < min || v > max)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "%s %d is outside %d..%d", what, v, min, max);
      Fail(buf);
    }
    return v;
  }

  std::string String(const char* what) {
    uint32_t n = U8(what);
    if (n == 0xFF) {
      n = U16(what);
      // After a 0xFF prefix, 0xFFFE marks a wide-character string, which is refused; 0xFFFF brings
      // a 32-bit length as the writer emits it.
      if (n == 0xFFFE) {
        Fail(std::string(what) + ": wide-character strings are not supported");
        return {};
      }
      if (n == 0xFFFF) n = U32(what);
    }
    // Need runs before substr, so a length beyond the remaining bytes fails as truncated instead
    // of reading past the end.
    if (!ok() || !Need(n, what)) return {};
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }

  uint32_t Count(const char* what) {
    uint32_t n = U16(what);
    if (n == 0xFFFF) n = U32(what);
    return n;
  }

  template <typename Record>
  void Words(Record& r, const char* what) {
    // The whole record is checked at once, so a short file fails with this record's name and the
    // record keeps its earlier values.
    if (!Need(sizeof(Record), what)) return;
    int32_t* w = reinterpret_cast<int32_t*>(&r);
    for (size_t i = 0; i < sizeof(Record) / 4; ++i) w[i] = I32(what);
  }

 private:
  bool Need(size_t n, const char* what) {
    if (!ok()) return false;
    if (remaining() < n) {
      Fail(std::string("the file ends inside ") + what + " (truncated)");
      return false;
    }
    return true;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::string error_;
};

// Names seats 0..3 of the settings in the mode-check messages.
const char* const kSeatWords[4] = {"north", "south", "east", "west"};

// The file holds the file-utility names in the settings file's order, then the
// double-dummy input names.
template <typename Visit>
void ForEachName(Visit visit) {
  // Both serializing and parsing use this one walk, so names are written and read in the same
  // order.
  for (SettingsSection section : {SettingsSection::kFiles, SettingsSection::kDd}) ForEachFileName(section, visit);
}

// AtomicFile::Commit fails either flushing the bytes or renaming the file into
// place; these are the failures of the flushing.
bool IsWriteError(int error) { return error == ENOSPC || error == EIO || error == EDQUOT || error == EFBIG; }

}  // namespace

std::vector<std::string> SettingsOutsideDocument(const SettingsSet& s) {
  // What SerializeDocument writes of the run and dd sections besides their names.
  static const char* const kHeld[] = {"first_hand_count", "tries_per_first_hand", "pbn_deal_count",
                                      "output_base_name", "rotate_four", "rotate_two"};
  // A field counts as changed when any of its values differs from a default-constructed
  // SettingsSet.
  const SettingsSet defaults;
  std::vector<std::string> outside;
  for (SettingsSection section : {SettingsSection::kRun, SettingsSection::kDd}) {
    const char* prefix = section == SettingsSection::kRun ? "run." : "dd.";
    for (const FieldInfo& f : SectionFields(section)) {
      // Fields the document itself holds are skipped.
      if (std::find_if(std::begin(kHeld), std::end(kHeld), [&](const char* k) { return std::strcmp(k, f.key) == 0; }) !=
          std::end(kHeld))
        continue;
      bool differs = false;
      if (f.type == FieldType::kName) {
        // The dd section's names are all written (ForEachName).
        differs = section == SettingsSection::kRun && ReadField(f.text, s, 0) != ReadField(f.text, defaults, 0);
      } else if (f.type != FieldType::kNames && f.value) {
        // Values per field type: two for a range, two per item for a range list, one per flag,
        // four for levels, otherwise one; kNames fields and fields without a value accessor are
        // never reported.
        const int values = f.type == FieldType::kRange       ? 2
                           : f.type == FieldType::kRangeList ? 2 * f.count
                           : f.type == FieldType::kFlags     ? f.count
                           : f.type == FieldType::kLevels    ? 4
                                                             : 1;
        for (int i = 0; i < values; ++i) differs = differs || ReadField(f.value, s, i) != ReadField(f.value, defaults, i);
      }
      if (differs) outside.push_back(prefix + std::string(f.key));
    }
  }
  return outside;
}

std::string SerializeDocument(const Document& doc) {
  const SettingsSet& s = doc.settings;
  const ReportBuffer& report = doc.report;
  Writer w;
  // The order of these writes is the file format; ParseDocument reads them back in exactly this
  // order.
  w.I32(report.count());
  w.I32(s.run.firstHandCount);
  w.String(s.run.outputBaseName);
  w.I32(s.run.triesPerFirstHand);
  w.I32(s.run.pbnDealCount);
  w.I32(report.capacity());
  w.I32(report.linesPerPage());
  w.I32(doc.runCounter);
  w.U32(doc.font.color);
  w.String(doc.font.face);
  w.I32(doc.font.height);
  w.U8(doc.font.pitchAndFamily);
  w.U8(doc.font.italic);
  ForEachName([&](const FieldInfo& f, int i) { w.String(ReadField(f.text, s, i)); });
  w.I32(s.dd.rotateFour);
  w.I32(s.dd.rotateTwo);
  // The report's capacity is written a second time as the slot count ahead of the lines.
  w.Count(uint32_t(report.capacity()));
  for (const std::string& line : report.lines()) w.String(line);
  for (const SeatConditions& seat : s.seats) w.Words(seat.main);
  for (const SeatConditions& seat : s.seats) w.Words(seat.second);
  for (const SeatConditions& seat : s.seats) w.Words(seat.specific);
  w.Words(s.northSouth.main);
  w.Words(s.northSouth.second);
  // The buffer is moved out of the Writer instead of copied.
  return std::move(w.bytes());
}

Status ParseDocument(std::string_view bytes, const std::string& name, Document& target) {
  Reader r(bytes);
  // Values the file does not hold are carried over from target.
  SettingsSet s = target.settings;
  DisplayFont font;
  int32_t runCounter = 0;

  // The line count comes first but is checked only once the capacity, its upper bound, has been
  // read.
  int32_t lineCount = r.I32("report line count");
  auto ranged = [&](const char* what, const char* key) {
    // Run-section limits come from that key's schema entry; the key must exist there, since the
    // pointer is dereferenced unchecked.
    const FieldInfo& f = *FindSettingsField("run", key);
    return r.Ranged(what, f.min, f.max);
  };
  s.run.firstHandCount = ranged("number of first hands", "first_hand_count");
  s.run.outputBaseName = r.String("output file name");
  s.run.triesPerFirstHand = ranged("tries per first hand", "tries_per_first_hand");
  s.run.pbnDealCount = ranged("deals for the pbn file", "pbn_deal_count");
  int32_t capacity = r.Ranged("report capacity", 1, kMaxReportCapacity);
  int32_t linesPerPage = r.Ranged("lines per page", 1, kMaxLinesPerPage);
  if (r.ok() && (lineCount < 0 || lineCount > capacity)) {
    r.Fail("report line count " + std::to_string(lineCount) + " is outside 0.." +
           std::to_string(capacity));
  }
  runCounter = r.I32("run counter");
  font.color = r.U32("display colour");
  // Only the low three bytes may be set.
  if (r.ok() && font.color > 0xFFFFFFu) r.Fail("display colour is not a red-green-blue value");
  font.face = r.String("display font face");
  font.height = r.Ranged("display font height", 1, kMaxFontHeight);
  font.pitchAndFamily = r.U8("display font pitch");
  font.italic = r.U8("display font italic flag");
  if (r.ok() && font.italic > 1) r.Fail("display font italic flag is not 0 or 1");

  ForEachName([&](const FieldInfo& f, int i) {
    *f.text(s, i) = r.String(f.section == SettingsSection::kFiles ? "file conversion names" : "double dummy input names");
  });
  s.dd.rotateFour = r.Ranged("rotate 4 times flag", 0, 1);
  s.dd.rotateTwo = r.Ranged("rotate 2 times flag", 0, 1);

  // The slot count is checked against the capacity and against the bytes left
  // (each slot takes at least its length byte) before any slot is allocated.
  uint32_t slots = r.Count("report lines");
  std::vector<std::string> lines;
  if (r.ok()) {
    if (slots > uint32_t(capacity)) {
      r.Fail("report holds " + std::to_string(slots) + " lines, more than its capacity " +
             std::to_string(capacity));
    } else if (slots > r.remaining()) {
      r.Fail("the file ends inside report lines (truncated)");
    } else {
      lines.reserve(slots);
      for (uint32_t i = 0; i < slots && r.ok(); ++i) lines.push_back(r.String("report lines"));
    }
  }

  for (SeatConditions& seat : s.seats) r.Words(seat.main, "main condition pages");
  for (SeatConditions& seat : s.seats) r.Words(seat.second, "second condition pages");
  for (SeatConditions& seat : s.seats) r.Words(seat.specific, "specific card pages");
  r.Words(s.northSouth.main, "NS main condition page");
  r.Words(s.northSouth.second, "NS second condition page");
  if (r.ok()) {
    // The mode selects among three choices; anything else is damage.
    for (int seat = 0; seat < 5 && r.ok(); ++seat) {
      const SecondPage& p = seat < 4 ? s.seats[seat].second : s.northSouth.second;
      if (p.mode < kAcceptRest || p.mode > kUseRanges)
        r.Fail(std::string(seat < 4 ? kSeatWords[seat] : "NS") + " second page mode " +
               std::to_string(p.mode) + " is outside 0..2");
    }
  }
  // Bytes left after the last record also make the file damaged.
  if (r.ok() && r.remaining() != 0)
    r.Fail(std::to_string(r.remaining()) + " unexpected bytes after the last record");

  // A name that would get round the forced extension is refused, not damage.
  if (r.ok()) {
    const std::vector<SettingsMessage> refused = CheckFileNames(s);
    // Only a file that parsed fully can be refused, and only the first message is reported.
    if (!refused.empty()) return Status::Refused(name, refused.front().Line());
  }

  if (!r.ok()) {
    // When parsing failed on bytes that look like text, a hint replaces the Reader's error.
    if (LooksLikeText(bytes)) {
      // The command line tells the two kinds of settings file apart by their names.
      if (!HasExtension(name, ".toml"))
        return Status::Corrupt(name, "not a tosk document but a text file (TOML settings are read from a .toml file)");
      return Status::Corrupt(name, "not a tosk document but a TOML settings file; \"tosk settings convert " +
                                       ShellWord(name) + " NEW.tos\" makes a document of it");
    }
    return Status::Corrupt(name, "not a tosk document or damaged: " + r.error());
  }

  // Capacity and lines per page are stored both in the run settings and in the new report buffer,
  // which receives the lines and the count of lines in use.
  s.run.reportCapacity = capacity;
  s.run.linesPerPage = linesPerPage;
  ReportBuffer report(capacity, linesPerPage);
  report.Assign(lines, lineCount);
  target.settings = std::move(s);
  target.report = std::move(report);
  target.font = std::move(font);
  target.runCounter = runCounter;
  return Status::OK();
}

Status LoadDocument(const std::string& path, Document& target) {
  std::string bytes;
  // The size limit is applied before anything is parsed.
  Status read =
      ReadSettingsFile(path, kMaxDocumentBytes, "not a tosk document: larger than any document can be", bytes);
  if (!read.ok()) return read;
  return ParseDocument(bytes, path, target);
}

Status SaveDocument(const std::string& path, const Document& doc) {
  // A failed save leaves the previous file whole.
  AtomicFile file;
  if (!file.Open(path)) return Status::IOError(path, "cannot create: " + ErrorText(file.error()));
  // A commit failure counts as a write error only for the flushing errors; any other failure is
  // caught by the next check as a failed replace.
  if (!file.Write(SerializeDocument(doc)) || (!file.Commit() && IsWriteError(file.error())))
    return Status::IOError(path, "write error");
  if (file.error() != 0) return Status::IOError(path, "cannot replace: " + ErrorText(file.error()));
  return Status::OK();
}

}  // namespace tosk
