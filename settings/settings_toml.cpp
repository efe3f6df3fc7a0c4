/*
 * Turns settings text into a SettingsSet. toml++ parses the text, then a Reader walks the root
 * table section by section. It matches each key against the schema's field list and stores each
 * value through that field's accessor into a fresh SettingsSet. The first failure records a "KEY:
 * message" error, and every caller then returns false at once, so reading stops there. Only a
 * document that passes completely is copied into the caller's set. LoadSettingsToml adds the
 * bounded file read and puts the path in front of key errors.
 */
#include "settings/settings_toml.h"

#include <cctype>
#include <cstring>
#include <cstdio>
#include <initializer_list>

#include <toml++/toml.h>

#include "hand/card.h"
#include "settings/settings_check.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"

namespace tosk {
namespace {

// Far above any real settings file; keeps a wrong argument from filling memory.
constexpr size_t kMaxSettingsBytes = size_t(16) << 20;

const char* TypeName(const toml::node& n) {
  switch (n.type()) {
    case toml::node_type::table: return "table";
    case toml::node_type::array: return "array";
    case toml::node_type::string: return "string";
    case toml::node_type::integer: return "integer";
    case toml::node_type::floating_point: return "float";
    case toml::node_type::boolean: return "boolean";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time: return "date or time";
    default: return "nothing";
  }
}

// "a string", "an integer", "an array".
std::string Article(const char* noun) {
  // Picks "an" when the noun starts with a lowercase vowel: "integer" gives "an integer", while
  // "table" gives "a table".
  return std::string(std::strchr("aeiou", noun[0]) ? "an " : "a ") + noun;
}

std::string Range(int64_t lo, int64_t hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

// Walks the parsed document; the first error wins and stops further reading.
class Reader {
 public:
  std::string error;

  // Only the first message is kept, so the key that first went wrong is the one reported. It still
  // returns false, which lets callers write "return Fail(...)".
  bool Fail(const std::string& key, const std::string& message) {
    if (error.empty()) error = key + ": " + message;
    return false;
  }

  // Checks every key of t against the known names before any value is read. With prefix
  // "north.levels" and a stray key "x", the error reads "north.levels.x: unknown key".
  bool KnownKeys(const toml::table& t, const std::string& prefix,
                 std::initializer_list<const char*> known) {
    for (auto&& [k, v] : t) {
      bool found = false;
      for (const char* name : known)
        if (k.str() == name) found = true;
      if (!found) return Fail(Join(prefix, std::string(k.str())), "unknown key");
    }
    return true;
  }

  // An empty prefix, as for a top-level key, gives the key alone.
  static std::string Join(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
  }

  // what: "minimum", "box 3", "spades maximum" ... when the key holds several values.
  bool Int(const toml::node& n, const std::string& key, int32_t lo, int32_t hi, int32_t& out,
           const std::string& what = {}, const char* separator = " ") {
    // A non-empty "what" is shown in parentheses in a type error. In a range error it comes first,
    // followed by the separator: "box 3" with ": " gives "box 3: 12000 is outside 0..9999".
    std::string part = what.empty() ? "" : " (" + what + ")";
    if (!n.is_integer())
      return Fail(key, "expected an integer in " + Range(lo, hi) + part + ", got " + Article(TypeName(n)));
    // The range check runs on the 64-bit value before narrowing. So 5000000000 is reported as
    // outside the range instead of wrapping into int32.
    int64_t v = n.as_integer()->get();
    if (v < lo || v > hi)
      return Fail(key, (what.empty() ? "" : what + separator) + std::to_string(v) + " is outside " +
                           Range(lo, hi));
    out = int32_t(v);
    return true;
  }

  bool Bool(const toml::node& n, const std::string& key, int32_t& out, const std::string& what = {}) {
    if (!n.is_boolean())
      return Fail(key, "expected true or false" + (what.empty() ? "" : " (" + what + ")") +
                           ", got " + Article(TypeName(n)));
    // Flags are kept as 1 or 0 in the int32 records, the same as kFlag fields.
    out = n.as_boolean()->get() ? 1 : 0;
    return true;
  }

  bool String(const toml::node& n, const std::string& key, std::string& out) {
    if (!n.is_string()) return Fail(key, "expected a string, got " + Article(TypeName(n)));
    out = n.as_string()->get();
    return true;
  }

  // A base file name: nothing that would get round the forced extension.
  bool Name(const toml::node& n, const std::string& key, std::string& out) {
    std::string name;
    if (!String(n, key, name)) return false;
    // out is written only after the name passes the check, so a rejected name leaves the record's
    // earlier name in place.
    if (const char* fault = FileNameFault(name)) return Fail(key, "file name " + QuotedName(name) + " " + fault);
    out = name;
    return true;
  }

  const toml::table* Table(const toml::node& n, const std::string& key) {
    if (!n.is_table()) {
      Fail(key, "expected a table, got " + Article(TypeName(n)));
      return nullptr;
    }
    return n.as_table();
  }

  // An array of exactly `size` values, or of at most `maxSize` when size is 0.
  const toml::array* Array(const toml::node& n, const std::string& key, size_t size,
                           size_t maxSize, const char* items) {
    if (!n.is_array()) {
      Fail(key, "expected an array, got " + Article(TypeName(n)));
      return nullptr;
    }
    const toml::array* a = n.as_array();
    // A nonzero size demands that exact length. Size 0 allows any length from 0 to maxSize; boxes,
    // rows and cards use this form.
    if (size && a->size() != size) {
      Fail(key, "expected " + std::to_string(size) + " " + items + ", got " + std::to_string(a->size()));
      return nullptr;
    }
    if (!size && a->size() > maxSize) {
      Fail(key, std::to_string(a->size()) + " " + items + ", at most " + std::to_string(maxSize));
      return nullptr;
    }
    return a;
  }

  // [minimum, maximum] with the range of each.
  bool Pair(const toml::node& n, const std::string& key, int32_t loMin, int32_t loMax,
            int32_t hiMin, int32_t hiMax, int32_t& lo, int32_t& hi, const std::string& what = {}) {
    std::string prefix = what.empty() ? "" : what + " ";
    if (!n.is_array() || n.as_array()->size() != 2)
      return Fail(key, "expected [minimum, maximum]" + (what.empty() ? "" : " for " + what) +
                           ", minimum in " + Range(loMin, loMax) + ", maximum in " +
                           Range(hiMin, hiMax));
    const toml::array& a = *n.as_array();
    // Both ends are read into locals first. lo and hi are written only when both pass, so a bad
    // maximum never leaves a new minimum beside an old maximum.
    int32_t newLo = 0, newHi = 0;
    if (!Int(a[0], key, loMin, loMax, newLo, prefix + "minimum")) return false;
    if (!Int(a[1], key, hiMin, hiMax, newHi, prefix + "maximum")) return false;
    lo = newLo;
    hi = newHi;
    return true;
  }

  // ---- fields, as the schema describes them ----

  // Reads one field whose values `at` (integers) and `text` (strings) locate.
  template <typename IntAt, typename TextAt>
  bool Field(const toml::node& n, const std::string& key, const FieldInfo& f, IntAt at, TextAt text) {
    // The at and text callables map a value index to a pointer into the caller's record. That lets
    // one switch serve run, dd, files, seat, row and second-page fields, each shape calling at or
    // text with the indexes the schema gives it.
    switch (f.type) {
      case FieldType::kInt: return Int(n, key, f.min, f.max, *at(0));
      case FieldType::kFlag: return Bool(n, key, *at(0));
      case FieldType::kName: return Name(n, key, *text(0));
      // The maximum is checked against maxLow..max instead of min..max. A main-page row's maximum
      // of -1, which is below its min, can therefore pass.
      case FieldType::kRange: return Pair(n, key, f.min, f.max, f.maxLow, f.max, *at(0), *at(1));
      case FieldType::kNames: {
        const toml::array* a = Array(n, key, size_t(f.count), 0, "names");
        if (!a) return false;
        for (int i = 0; i < f.count; ++i)
          if (!Name((*a)[size_t(i)], key, *text(i))) return false;
        return true;
      }
      case FieldType::kFlags: {
        const toml::array* a = Array(n, key, size_t(f.count), 0, "flags");
        if (!a) return false;
        for (int i = 0; i < f.count; ++i)
          if (!Bool((*a)[size_t(i)], key, *at(i), "file " + std::to_string(i + 1))) return false;
        return true;
      }
      case FieldType::kLevels: {
        const toml::table* t = Table(n, key);
        if (!t || !KnownKeys(*t, key, {kLevelKeyNames[0], kLevelKeyNames[1], kLevelKeyNames[2], kLevelKeyNames[3]}))
          return false;
        // Each level key is optional; a level that is absent keeps its current flag.
        for (int i = 0; i < 4; ++i)
          if (const toml::node* v = t->get(kLevelKeyNames[i]))
            if (!Bool(*v, key + "." + kLevelKeyNames[i], *at(i))) return false;
        return true;
      }
      case FieldType::kRangeList: {
        const toml::array* a = Array(n, key, size_t(f.count), 0, "[minimum, maximum] pairs");
        if (!a) return false;
        for (int i = 0; i < f.count; ++i) {
          // When the list has one pair per suit, each pair is named by its suit in messages
          // ("spades minimum"). Other lists name each pair "length 0", "length 1" and so on.
          std::string what = f.count == kSuits ? kSuitKeyNames[i] : "length " + std::to_string(i);
          if (!Pair((*a)[size_t(i)], key, f.min, f.max, f.min, f.max, *at(2 * i), *at(2 * i + 1), what))
            return false;
        }
        return true;
      }
      case FieldType::kBoxes: {
        const toml::array* a = Array(n, key, 0, size_t(f.count), "condition numbers");
        if (!a) return false;
        // Every box is cleared before the listed ones are read. So [5, 7] sets boxes 1 and 2 and
        // leaves the rest 0, which matches the writer dropping trailing zero boxes.
        for (int b = 0; b < f.count; ++b) *at(b) = 0;
        for (size_t b = 0; b < a->size(); ++b)
          if (!Int((*a)[b], key, f.min, f.max, *at(int(b)), "box " + std::to_string(b + 1), ": ")) return false;
        return true;
      }
      case FieldType::kMode: return Mode(n, key, *at(0));
      case FieldType::kCards:
      case FieldType::kRows:
      // These shapes have their own readers in SeatSection. Met anywhere else, they fall through
      // to "unknown key".
      case FieldType::kTable: break;  // read by the seat section
    }
    return Fail(key, "unknown key");
  }

  // A key counts as known when it names a field of the section and is not skip. [ns] passes
  // "specific_cards" as skip, so that key is rejected there.
  bool KnownFields(const toml::table& t, const std::string& prefix, SettingsSection section,
                   const char* skip = nullptr) {
    for (auto&& [k, v] : t) {
      const FieldInfo* found = nullptr;
      for (const FieldInfo& f : SectionFields(section))
        if (k.str() == f.key && !(skip && k.str() == skip)) found = &f;
      if (!found) return Fail(Join(prefix, std::string(k.str())), "unknown key");
    }
    return true;
  }

  // [run], [dd], [files].
  bool Settings(const toml::table& t, const std::string& prefix, SettingsSection section, SettingsSet& s) {
    if (!KnownFields(t, prefix, section)) return false;
    // Values are read in schema order, not file order. A field whose key is absent keeps the
    // default of the fresh SettingsSet.
    for (const FieldInfo& f : SectionFields(section))
      if (const toml::node* v = t.get(f.key))
        if (!Field(*v, prefix + "." + f.key, f, [&](int i) { return f.value(s, i); },
                   [&](int i) { return f.text(s, i); }))
          return false;
    return true;
  }

  // Each key of the row table sets one field of row `row` on the main page.
  bool Row(const toml::node& n, const std::string& key, MainPage& page, int row) {
    const toml::table* t = Table(n, key);
    if (!t || !KnownFields(*t, key, SettingsSection::kRow)) return false;
    for (const FieldInfo& f : SectionFields(SettingsSection::kRow))
      if (const toml::node* v = t->get(f.key))
        if (!Field(*v, key + "." + f.key, f, [&](int i) { return f.rowValue(page, row, i); }, NoText))
          return false;
    return true;
  }

  // Message keys count rows from 1 ("north.include[2]"), while stored rows start at firstRow. A
  // list shorter than count leaves the remaining rows at their defaults.
  bool Rows(const toml::node& n, const std::string& key, const FieldInfo& f, MainPage& page, int firstRow) {
    const toml::array* a = Array(n, key, 0, size_t(f.count), "rows");
    if (!a) return false;
    for (size_t i = 0; i < a->size(); ++i)
      if (!Row((*a)[i], key + "[" + std::to_string(i + 1) + "]", page, firstRow + int(i))) return false;
    return true;
  }

  bool SpecificCardsList(const toml::node& n, const std::string& key, SpecificCards& cards) {
    // The list may hold up to twice the deck size, but any repeat fails the flag check below. So
    // at most kDeckSize names can actually pass.
    const toml::array* a = Array(n, key, 0, kDeckSize * 2, "cards");
    if (!a) return false;
    // Works on a copy with every card flag cleared, so the listed cards replace the old selection
    // rather than adding to it. The copy replaces cards only when every name is valid.
    SpecificCards result = cards;
    for (int i = 0; i < kDeckSize; ++i) result.flag[i] = 0;
    for (size_t i = 0; i < a->size(); ++i) {
      const toml::node& item = (*a)[i];
      if (!item.is_string())
        return Fail(key, "expected card names such as \"SA\", got " + Article(TypeName(item)));
      std::string text = item.as_string()->get();
      std::string upper = text;
      // Card names are matched without regard to case: "sa" is uppercased to "SA" before
      // ParseCard.
      for (char& c : upper) c = char(std::toupper((unsigned char)c));
      std::optional<Card> card = ParseCard(upper);
      if (!card)
        return Fail(key, "\"" + text + "\" is not a card (suit S, H, D or C, then rank A K Q J T 9..2, e.g. \"SA\")");
      int index = CardIndex(card->suit, card->rank);
      if (result.flag[index]) return Fail(key, CardText(*card) + " is listed twice");
      result.flag[index] = 1;
    }
    // An empty list leaves the page out of use ("Do not select any cards").
    result.doNotSelect = a->empty() ? 1 : 0;
    cards = result;
    return true;
  }

  bool Mode(const toml::node& n, const std::string& key, int32_t& mode) {
    // Either the number 0..2 or one of the words is accepted. The word loop indexes kModeKeyNames
    // by the mode value, so the words must stay in kAcceptRest..kUseRanges order. "return mode =
    // m, true" stores the mode and then returns true.
    if (n.is_integer()) return Int(n, key, kAcceptRest, kUseRanges, mode);
    if (n.is_string()) {
      const std::string& s = n.as_string()->get();
      for (int m = kAcceptRest; m <= kUseRanges; ++m)
        if (s == kModeKeyNames[m]) return mode = m, true;
    }
    return Fail(key, std::string("expected \"accept\", \"reject\" or \"ranges\" (0..2), got ") +
                         (n.is_string() ? "\"" + n.as_string()->get() + "\"" : Article(TypeName(n))));
  }

  bool Second(const toml::node& n, const std::string& key, SecondPage& page) {
    const toml::table* t = Table(n, key);
    if (!t || !KnownFields(*t, key, SettingsSection::kSecond)) return false;
    for (const FieldInfo& f : SectionFields(SettingsSection::kSecond))
      if (const toml::node* v = t->get(f.key))
        if (!Field(*v, key + "." + f.key, f, [&](int i) { return f.secondValue(page, i); }, NoText))
          return false;
    return true;
  }

  bool SeatSection(const toml::table& t, const std::string& key, SeatConditions& seat, bool partnership) {
    if (!KnownFields(t, key, SettingsSection::kSeat, partnership ? "specific_cards" : nullptr)) return false;
    // firstRow moves forward by each kRows field's count even when that key is absent. Otherwise,
    // if include were missing, the exclude rows would land in include's slots.
    int firstRow = 0;
    for (const FieldInfo& f : SectionFields(SettingsSection::kSeat)) {
      const toml::node* v = t.get(f.key);
      std::string fkey = key + "." + f.key;
      bool ok = true;
      if (f.type == FieldType::kRows) {
        if (v) ok = Rows(*v, fkey, f, seat.main, firstRow);
        firstRow += f.count;
      } else if (!v) {
        continue;
      } else if (f.type == FieldType::kCards) {
        ok = SpecificCardsList(*v, fkey, seat.specific);
      } else if (f.type == FieldType::kTable) {
        ok = Second(*v, fkey, seat.second);
      } else {
        ok = Field(*v, fkey, f, [&](int i) { return f.seatValue(seat, i); }, NoText);
      }
      if (!ok) return false;
    }
    return true;
  }

  // Every top-level entry must be a table. "ns" is matched before the seat loop, and only the
  // first kSeats names of kSeatSectionNames are tried as seats.
  bool Root(const toml::table& root, SettingsSet& s) {
    for (auto&& [k, v] : root) {
      std::string name(k.str());
      const toml::table* t = Table(v, name);
      if (!t) return false;
      if (name == "run") {
        if (!Settings(*t, name, SettingsSection::kRun, s)) return false;
      } else if (name == "dd") {
        if (!Settings(*t, name, SettingsSection::kDd, s)) return false;
      } else if (name == "files") {
        if (!Settings(*t, name, SettingsSection::kFiles, s)) return false;
      } else if (name == "ns") {
        if (!SeatSection(*t, name, s.northSouth, true)) return false;
      } else {
        int seat = -1;
        for (int i = 0; i < kSeats; ++i)
          if (name == kSeatSectionNames[i]) seat = i;
        if (seat < 0) return Fail(name, "unknown section (run, dd, files, north, south, east, west, ns)");
        if (!SeatSection(*t, name, s.seats[size_t(seat)], false)) return false;
      }
    }
    return true;
  }
};

}  // namespace

// toml++ reports syntax errors by throwing; they end here as a Status.
Status ParseSettingsToml(const std::string& text, SettingsSet& out, const std::string& source) {
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    const toml::source_region& where = e.source();
    // The syntax error's start line and column are appended to source, giving
    // "source:LINE:COLUMN".
    return Status::Corrupt(source + ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column),
                           std::string(e.description()));
  }
  // The Reader writes into a new default set rather than into out. So keys missing from the text
  // take new-document defaults, not out's earlier values, and out changes only when the whole
  // document is read.
  SettingsSet result;
  Reader reader;
  // A key error carries an empty path and reader.error as its reason.
  if (!reader.Root(root, result)) return Status::Corrupt(std::string(), reader.error);
  out = result;
  return Status::OK();
}

Status LoadSettingsToml(const std::string& path, SettingsSet& out) {
  std::string text;
  if (Status read = ReadSettingsFile(path, kMaxSettingsBytes, "larger than any settings file can be", text);
      !read.ok())
    return read;
  Status parsed = ParseSettingsToml(text, out, path);
  // A key error names the key only; loaded from a file, the file comes first.
  if (!parsed.ok() && parsed.path().empty()) return Status::Corrupt(path, parsed.reason());
  return parsed;
}

}  // namespace tosk
