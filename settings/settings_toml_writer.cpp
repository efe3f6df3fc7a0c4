// Writing the settings file: every key, each with the comment the schema gives it.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "hand/card.h"
#include "settings/settings_check.h"
#include "settings/settings_schema.h"
#include "settings/settings_toml.h"

namespace tosk {
namespace {

// Any nonzero value is written as true.
const char* BoolText(int32_t v) { return v ? "true" : "false"; }

std::string PairText(int32_t lo, int32_t hi) {
  char buf[32];
  // 32 bytes hold the brackets, the comma and two int32 values of at most 11 characters each.
  std::snprintf(buf, sizeof buf, "[%d, %d]", int(lo), int(hi));
  return buf;
}

// The value of one field as the settings file writes it.
template <typename IntAt, typename TextAt>
std::string ValueText(const FieldInfo& f, IntAt at, TextAt text) {
  // Uses the same at/text index mapping as Reader::Field and writes the form that Field reads
  // back. kCards, kRows and kTable return an empty string because WriteSeat writes them itself.
  std::string out;
  switch (f.type) {
    case FieldType::kInt: return std::to_string(*at(0));
    case FieldType::kFlag: return BoolText(*at(0));
    case FieldType::kName: return QuotedName(*text(0));
    case FieldType::kRange: return PairText(*at(0), *at(1));
    case FieldType::kNames:
      for (int i = 0; i < f.count; ++i) out += (i ? ", " : "") + QuotedName(*text(i));
      return "[" + out + "]";
    case FieldType::kFlags:
      for (int i = 0; i < f.count; ++i) out += std::string(i ? ", " : "") + BoolText(*at(i));
      return "[" + out + "]";
    case FieldType::kLevels:
      for (int i = 0; i < 4; ++i) out += std::string(i ? ", " : "") + kLevelKeyNames[i] + " = " + BoolText(*at(i));
      return "{ " + out + " }";
    case FieldType::kRangeList:
      for (int i = 0; i < f.count; ++i) out += (i ? ", " : "") + PairText(*at(2 * i), *at(2 * i + 1));
      return "[" + out + "]";
    case FieldType::kBoxes: {
      int used = f.count;
      while (used > 0 && *at(used - 1) == 0) --used;
      for (int b = 0; b < used; ++b) out += (b ? ", " : "") + std::to_string(*at(b));
      return "[" + out + "]";
    }
    case FieldType::kMode: {
      int32_t m = *at(0);
      // A value the pages cannot hold is written as it is: loading reports it.
      return m >= kAcceptRest && m <= kUseRanges ? QuotedName(kModeKeyNames[m]) : std::to_string(m);
    }
    case FieldType::kCards:
    case FieldType::kRows:
    case FieldType::kTable: break;
  }
  return out;
}

// What a field accepts, in front of its comment.
std::string Accepts(const FieldInfo& f) {
  // For example, a kInt field gets its RangeText followed by ": ", so the written comment begins
  // with the accepted range.
  switch (f.type) {
    case FieldType::kInt: return f.RangeText() + ": ";
    case FieldType::kRange: return "minimum, maximum: " + f.RangeText() + "; ";
    case FieldType::kRangeList: return std::to_string(f.count) + " pairs in " + f.RangeText() + "; ";
    case FieldType::kBoxes: return "up to " + std::to_string(f.count) + " in " + f.RangeText() + "; ";
    default: return "";
  }
}

// [run], [dd], [files]: one line a key with its comment; [run] aligned.
void WriteSettings(std::ostringstream& os, const char* name, SettingsSection section, const SettingsSet& s,
                   bool aligned) {
  os << "\n[" << name << "]\n";
  for (const FieldInfo& f : SectionFields(section)) {
    // ReadField returns a const reference into s, and the lambda hands ValueText the address of
    // that value.
    std::string value = ValueText(f, [&](int i) { return &ReadField(f.value, s, i); },
                                  [&](int i) { return &ReadField(f.text, s, i); });
    std::string comment = Accepts(f) + f.comment;
    char line[512];
    // The key is padded to 22 characters and the value to 11, so the comments in [run] line up in
    // one column.
    if (aligned)
      std::snprintf(line, sizeof line, "%-22s = %-11s # %s\n", f.key, value.c_str(), comment.c_str());
    else
      std::snprintf(line, sizeof line, "%s = %s  # %s\n", f.key, value.c_str(), comment.c_str());
    // A long value (a file name) does not fit the buffer: no comment then.
    if (std::strlen(line) + 1 >= sizeof line) os << f.key << " = " << value << "\n";
    else os << line;
  }
}

void WriteRows(std::ostringstream& os, const std::string& section, const char* kind, const MainPage& page,
               int firstRow, int rows) {
  // Writes one [[section.kind]] entry for each row from firstRow to firstRow + rows - 1, including
  // rows that hold no condition.
  for (int r = firstRow; r < firstRow + rows; ++r) {
    os << "\n[[" << section << "." << kind << "]]\n";
    for (const FieldInfo& f : SectionFields(SettingsSection::kRow))
      os << f.key << " = " << ValueText(f, [&](int i) { return &ReadField(f.rowValue, page, r, i); }, NoText) << "\n";
  }
}

std::string CardsText(const SpecificCards& cards) {
  std::string out;
  // Cards are listed only while the page is in use, in suit and then rank index order. Otherwise
  // the output is "[]", which the reader turns back into doNotSelect = 1.
  if (cards.InUse())
    for (int suit = 0; suit < kSuits; ++suit)
      for (int rank = 0; rank < kRanks; ++rank)
        if (cards.flag[CardIndex(suit, rank)]) out += (out.empty() ? "" : ", ") + QuotedName(CardText(Card{suit, rank}));
  return "[" + out + "]";
}

void WriteSeat(std::ostringstream& os, const std::string& section, const SeatConditions& seat,
               bool partnership) {
  os << "\n[" << section << "]\n";
  // firstRow moves forward exactly as in the reader's SeatSection, so include and exclude are
  // written from the same row slots the reader fills.
  int firstRow = 0;
  for (const FieldInfo& f : SectionFields(SettingsSection::kSeat)) {
    if (f.type == FieldType::kCards) {
      // [ns] gets no specific_cards key, matching the key the reader rejects there.
      if (!partnership) os << f.key << " = " << CardsText(seat.specific) << "\n";
    } else if (f.type == FieldType::kRows) {
      WriteRows(os, section, f.key, seat.main, firstRow, f.count);
      firstRow += f.count;
    } else if (f.type == FieldType::kTable) {
      // The second page becomes its own sub-table header, for example [north.second], followed by
      // its fields.
      os << "\n[" << section << "." << f.key << "]\n";
      for (const FieldInfo& g : SectionFields(SettingsSection::kSecond))
        os << g.key << " = " << ValueText(g, [&](int i) { return &ReadField(g.secondValue, seat.second, i); }, NoText)
           << "\n";
    } else {
      os << f.key << " = " << ValueText(f, [&](int i) { return &ReadField(f.seatValue, seat, i); }, NoText) << "\n";
    }
  }
}

// The seat sections' keys with what they accept, once for all five sections.
void WriteSeatGuide(std::ostringstream& os) {
  // Written only as comments: each key with the same Accepts text and comment that the [run], [dd]
  // and [files] lines carry.
  os << "\n# Seat conditions: [north], [south], [east], [west] and [ns] for the North-South\n"
        "# partnership, each with these keys:\n";
  auto line = [&](const std::string& key, const FieldInfo& f) {
    char text[512];
    std::snprintf(text, sizeof text, "#   %-20s %s%s\n", key.c_str(), Accepts(f).c_str(), f.comment);
    os << text;
  };
  for (const FieldInfo& f : SectionFields(SettingsSection::kSeat)) {
    if (f.type == FieldType::kRows) {
      line("[[seat." + std::string(f.key) + "]]", f);
      // exclude gets its own header line, but its row keys are not listed a second time.
      if (std::string(f.key) == "exclude") continue;  // the same keys as include
      for (const FieldInfo& g : SectionFields(SettingsSection::kRow)) line("  " + std::string(g.key), g);
    } else if (f.type == FieldType::kTable) {
      line("[seat." + std::string(f.key) + "]", f);
      for (const FieldInfo& g : SectionFields(SettingsSection::kSecond)) line("  " + std::string(g.key), g);
    } else {
      line(f.key, f);
    }
  }
  os << "# A row not listed holds no condition. Rows and boxes count from 1 in messages.\n";
}

}  // namespace

// Writes run, dd and files, then the seat guide, then the kSeats seats in kSeatSectionNames order.
// [ns] comes last, taking the name at index kSeats.
std::string SettingsToToml(const SettingsSet& s) {
  std::ostringstream os;
  os << "# tosk settings: every key is optional; a missing key keeps the default of a new document.\n";
  WriteSettings(os, "run", SettingsSection::kRun, s, true);
  WriteSettings(os, "dd", SettingsSection::kDd, s, false);
  WriteSettings(os, "files", SettingsSection::kFiles, s, false);
  WriteSeatGuide(os);
  for (int seat = 0; seat < kSeats; ++seat)
    WriteSeat(os, kSeatSectionNames[seat], s.seats[size_t(seat)], false);
  WriteSeat(os, kSeatSectionNames[kSeats], s.northSouth, true);
  return os.str();
}

}  // namespace tosk
