#include "settings/settings_toml.h"

#include <cctype>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <toml++/toml.h>

#include "hand/card.h"

namespace tosk {
namespace {

// Section names of the seats in the order of SettingsSet::seats (North, South,
// East, West); the partnership follows as "ns".
const char* const kSeatSections[kSeats] = {"north", "south", "east", "west"};
const char* const kSuitNames[kSuits] = {"spades", "hearts", "diamonds", "clubs"};

// Ranges of the main page.
constexpr int32_t kRowHcpMax = 37;
constexpr int32_t kRowSpecialMax = 9999;
constexpr int32_t kConditionMax = 9999;
constexpr int32_t kRowsPerKind = 4;
constexpr int32_t kTricksLo = 0, kTricksHi = 13;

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
  return std::string(std::strchr("aeiou", noun[0]) ? "an " : "a ") + noun;
}

std::string Range(int64_t lo, int64_t hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

// Walks the parsed document; the first error wins and stops further reading.
class Reader {
 public:
  std::string error;

  bool Fail(const std::string& key, const std::string& message) {
    if (error.empty()) error = key + ": " + message;
    return false;
  }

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

  static std::string Join(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
  }

  // what: "minimum", "box 3", "spades maximum" ... when the key holds several values.
  bool Int(const toml::node& n, const std::string& key, int32_t lo, int32_t hi, int32_t& out,
           const std::string& what = {}, const char* separator = " ") {
    std::string part = what.empty() ? "" : " (" + what + ")";
    if (!n.is_integer())
      return Fail(key, "expected an integer in " + Range(lo, hi) + part + ", got " + Article(TypeName(n)));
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
    out = n.as_boolean()->get() ? 1 : 0;
    return true;
  }

  bool String(const toml::node& n, const std::string& key, std::string& out) {
    if (!n.is_string()) return Fail(key, "expected a string, got " + Article(TypeName(n)));
    out = n.as_string()->get();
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
    int32_t newLo = 0, newHi = 0;
    if (!Int(a[0], key, loMin, loMax, newLo, prefix + "minimum")) return false;
    if (!Int(a[1], key, hiMin, hiMax, newHi, prefix + "maximum")) return false;
    lo = newLo;
    hi = newHi;
    return true;
  }

  // ---- sections ----

  bool Run(const toml::table& t, RunSettings& run) {
    for (auto&& [k, v] : t) {
      std::string name(k.str());
      std::string key = "run." + name;
      if (const IntField* f = FindRunSettingsField(name.c_str())) {
        if (!Int(v, key, f->min, f->max, run.*(f->member))) return false;
      } else if (name == "output_base_name") {
        if (!String(v, key, run.outputBaseName)) return false;
      } else if (name == "inclusive16_mode") {
        if (!Bool(v, key, run.inclusive16Mode)) return false;
      } else {
        return Fail(key, "unknown key");
      }
    }
    return true;
  }

  bool Levels(const toml::node& n, const std::string& key, int32_t& partial, int32_t& game,
              int32_t& smallSlam, int32_t& grandSlam) {
    const toml::table* t = Table(n, key);
    if (!t || !KnownKeys(*t, key, {"partial", "game", "small_slam", "grand_slam"})) return false;
    const std::pair<const char*, int32_t*> items[] = {
        {"partial", &partial}, {"game", &game}, {"small_slam", &smallSlam}, {"grand_slam", &grandSlam}};
    for (auto& [name, target] : items)
      if (const toml::node* v = t->get(name))
        if (!Bool(*v, key + "." + name, *target)) return false;
    return true;
  }

  bool Dd(const toml::table& t, DdSettings& dd) {
    if (!KnownKeys(t, "dd", {"input_files", "input_selected", "rotate_four", "rotate_two", "no_game",
                             "no_small_slam", "no_grand_slam", "ns_tricks", "ew_tricks", "ns_levels",
                             "ew_levels"}))
      return false;
    if (const toml::node* n = t.get("input_files")) {
      const toml::array* a = Array(*n, "dd.input_files", 4, 0, "names");
      if (!a) return false;
      for (size_t i = 0; i < 4; ++i)
        if (!String((*a)[i], "dd.input_files", dd.inputFile[i])) return false;
    }
    if (const toml::node* n = t.get("input_selected")) {
      const toml::array* a = Array(*n, "dd.input_selected", 4, 0, "flags");
      if (!a) return false;
      for (size_t i = 0; i < 4; ++i)
        if (!Bool((*a)[i], "dd.input_selected", dd.inputSelected[i], "file " + std::to_string(i + 1)))
          return false;
    }
    const std::pair<const char*, int32_t*> flags[] = {{"rotate_four", &dd.rotateFour},
                                                      {"rotate_two", &dd.rotateTwo},
                                                      {"no_game", &dd.noGame},
                                                      {"no_small_slam", &dd.noSmallSlam},
                                                      {"no_grand_slam", &dd.noGrandSlam}};
    for (auto& [name, target] : flags)
      if (const toml::node* v = t.get(name))
        if (!Bool(*v, std::string("dd.") + name, *target)) return false;
    if (const toml::node* n = t.get("ns_tricks"))
      if (!Pair(*n, "dd.ns_tricks", kTricksLo, kTricksHi, kTricksLo, kTricksHi, dd.minTricksNS, dd.maxTricksNS))
        return false;
    if (const toml::node* n = t.get("ew_tricks"))
      if (!Pair(*n, "dd.ew_tricks", kTricksLo, kTricksHi, kTricksLo, kTricksHi, dd.minTricksEW, dd.maxTricksEW))
        return false;
    if (const toml::node* n = t.get("ns_levels"))
      if (!Levels(*n, "dd.ns_levels", dd.allowPartialNS, dd.allowGameNS, dd.allowSmallSlamNS, dd.allowGrandSlamNS))
        return false;
    if (const toml::node* n = t.get("ew_levels"))
      if (!Levels(*n, "dd.ew_levels", dd.allowPartialEW, dd.allowGameEW, dd.allowSmallSlamEW, dd.allowGrandSlamEW))
        return false;
    return true;
  }

  bool Files(const toml::table& t, FileUtilityNames& f) {
    const std::pair<const char*, std::string*> names[] = {
        {"pbn_input", &f.pbnInput}, {"convert_output", &f.convertOutput}, {"input3", &f.input3},
        {"output3", &f.output3},    {"input2", &f.input2},                {"add_to", &f.addTo},
        {"input1", &f.input1},      {"output1", &f.output1}};
    for (auto&& [k, v] : t) {
      std::string* target = nullptr;
      for (auto& [name, member] : names)
        if (k.str() == name) target = member;
      std::string key = "files." + std::string(k.str());
      if (!target) return Fail(key, "unknown key");
      if (!String(v, key, *target)) return false;
    }
    return true;
  }

  bool Row(const toml::node& n, const std::string& key, MainPage& page, int row) {
    const toml::table* t = Table(n, key);
    if (!t || !KnownKeys(*t, key, {"hcp", "special", "conditions"})) return false;
    if (const toml::node* v = t->get("hcp"))
      if (!Pair(*v, key + ".hcp", 0, kRowHcpMax, -1, kRowHcpMax, page.hcpMin[row], page.hcpMax[row]))
        return false;
    if (const toml::node* v = t->get("special"))
      if (!Pair(*v, key + ".special", 0, kRowSpecialMax, -1, kRowSpecialMax, page.specialMin[row],
                page.specialMax[row]))
        return false;
    if (const toml::node* v = t->get("conditions")) {
      std::string ckey = key + ".conditions";
      const toml::array* a = Array(*v, ckey, 0, kBoxesPerRow, "condition numbers");
      if (!a) return false;
      int32_t* boxes = page.Boxes(row);
      for (int b = 0; b < kBoxesPerRow; ++b) boxes[b] = 0;
      for (size_t b = 0; b < a->size(); ++b)
        if (!Int((*a)[b], ckey, 0, kConditionMax, boxes[b], "box " + std::to_string(b + 1), ": "))
          return false;
    }
    return true;
  }

  bool Rows(const toml::node& n, const std::string& key, MainPage& page, int firstRow) {
    const toml::array* a = Array(n, key, 0, kRowsPerKind, "rows");
    if (!a) return false;
    for (size_t i = 0; i < a->size(); ++i)
      if (!Row((*a)[i], key + "[" + std::to_string(i + 1) + "]", page, firstRow + int(i))) return false;
    return true;
  }

  bool SpecificCardsList(const toml::node& n, const std::string& key, SpecificCards& cards) {
    const toml::array* a = Array(n, key, 0, kDeckSize * 2, "cards");
    if (!a) return false;
    SpecificCards result = cards;
    for (int i = 0; i < kDeckSize; ++i) result.flag[i] = 0;
    for (size_t i = 0; i < a->size(); ++i) {
      const toml::node& item = (*a)[i];
      if (!item.is_string())
        return Fail(key, "expected card names such as \"SA\", got " + Article(TypeName(item)));
      std::string text = item.as_string()->get();
      std::string upper = text;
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
    if (n.is_integer()) return Int(n, key, kAcceptRest, kUseRanges, mode);
    if (n.is_string()) {
      const std::string& s = n.as_string()->get();
      if (s == "accept") return mode = kAcceptRest, true;
      if (s == "reject") return mode = kRejectRest, true;
      if (s == "ranges") return mode = kUseRanges, true;
    }
    return Fail(key, std::string("expected \"accept\", \"reject\" or \"ranges\" (0..2), got ") +
                         (n.is_string() ? "\"" + n.as_string()->get() + "\"" : Article(TypeName(n))));
  }

  bool PairList(const toml::node& n, const std::string& key, size_t count, int32_t hi,
                int32_t* mins, int32_t* maxs, bool suits) {
    const toml::array* a = Array(n, key, count, 0, "[minimum, maximum] pairs");
    if (!a) return false;
    for (size_t i = 0; i < count; ++i) {
      std::string what = suits ? kSuitNames[i] : "length " + std::to_string(i);
      if (!Pair((*a)[i], key, 0, hi, 0, hi, mins[i], maxs[i], what)) return false;
    }
    return true;
  }

  bool Second(const toml::node& n, const std::string& key, SecondPage& page) {
    const toml::table* t = Table(n, key);
    if (!t || !KnownKeys(*t, key, {"mode", "hcp", "suit_hcp", "suit_length", "suits_of_length"}))
      return false;
    if (const toml::node* v = t->get("mode"))
      if (!Mode(*v, key + ".mode", page.mode)) return false;
    if (const toml::node* v = t->get("hcp"))
      if (!Pair(*v, key + ".hcp", 0, kSecondHcpMax, 0, kSecondHcpMax, page.hcpMin, page.hcpMax))
        return false;
    if (const toml::node* v = t->get("suit_hcp"))
      if (!PairList(*v, key + ".suit_hcp", kSuits, kSecondSuitHcpMax, page.suitHcpMin, page.suitHcpMax, true))
        return false;
    if (const toml::node* v = t->get("suit_length"))
      if (!PairList(*v, key + ".suit_length", kSuits, kSecondSuitLengthMax, page.suitLengthMin,
                    page.suitLengthMax, true))
        return false;
    if (const toml::node* v = t->get("suits_of_length"))
      if (!PairList(*v, key + ".suits_of_length", 10, kSecondSuitCountMax, page.suitsOfLengthMin,
                    page.suitsOfLengthMax, false))
        return false;
    return true;
  }

  bool SeatSection(const toml::table& t, const std::string& key, SeatConditions& seat, bool partnership) {
    if (partnership) {
      if (!KnownKeys(t, key, {"short_suits_531", "include", "exclude", "second"})) return false;
    } else if (!KnownKeys(t, key, {"short_suits_531", "specific_cards", "include", "exclude", "second"})) {
      return false;
    }
    if (const toml::node* v = t.get("short_suits_531"))
      if (!Bool(*v, key + ".short_suits_531", seat.main.shortSuits531)) return false;
    if (const toml::node* v = t.get("specific_cards"))
      if (!SpecificCardsList(*v, key + ".specific_cards", seat.specific)) return false;
    if (const toml::node* v = t.get("include"))
      if (!Rows(*v, key + ".include", seat.main, 0)) return false;
    if (const toml::node* v = t.get("exclude"))
      if (!Rows(*v, key + ".exclude", seat.main, kRowsPerKind)) return false;
    if (const toml::node* v = t.get("second"))
      if (!Second(*v, key + ".second", seat.second)) return false;
    return true;
  }

  bool Root(const toml::table& root, SettingsSet& s) {
    for (auto&& [k, v] : root) {
      std::string name(k.str());
      const toml::table* t = Table(v, name);
      if (!t) return false;
      if (name == "run") {
        if (!Run(*t, s.run)) return false;
      } else if (name == "dd") {
        if (!Dd(*t, s.dd)) return false;
      } else if (name == "files") {
        if (!Files(*t, s.files)) return false;
      } else if (name == "ns") {
        if (!SeatSection(*t, name, s.northSouth, true)) return false;
      } else {
        int seat = -1;
        for (int i = 0; i < kSeats; ++i)
          if (name == kSeatSections[i]) seat = i;
        if (seat < 0) return Fail(name, "unknown section (run, dd, files, north, south, east, west, ns)");
        if (!SeatSection(*t, name, s.seats[size_t(seat)], false)) return false;
      }
    }
    return true;
  }
};

// ---- writing ----

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

const char* BoolText(int32_t v) { return v ? "true" : "false"; }

std::string PairText(int32_t lo, int32_t hi) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%d, %d]", int(lo), int(hi));
  return buf;
}

std::string PairListText(const int32_t* mins, const int32_t* maxs, int count) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) out += (i ? ", " : "") + PairText(mins[i], maxs[i]);
  return out + "]";
}

void WriteRows(std::ostringstream& os, const std::string& section, const char* kind,
               const MainPage& page, int firstRow) {
  for (int r = firstRow; r < firstRow + kRowsPerKind; ++r) {
    os << "\n[[" << section << "." << kind << "]]\n";
    os << "hcp = " << PairText(page.hcpMin[r], page.hcpMax[r]) << "\n";
    os << "special = " << PairText(page.specialMin[r], page.specialMax[r]) << "\n";
    const int32_t* boxes = page.Boxes(r);
    int used = kBoxesPerRow;
    while (used > 0 && boxes[used - 1] == 0) --used;
    os << "conditions = [";
    for (int b = 0; b < used; ++b) os << (b ? ", " : "") << boxes[b];
    os << "]\n";
  }
}

void WriteSeat(std::ostringstream& os, const std::string& section, const SeatConditions& seat,
               bool partnership) {
  os << "\n[" << section << "]\n";
  os << "short_suits_531 = " << BoolText(seat.main.shortSuits531 == 1) << "\n";
  if (!partnership) {
    os << "specific_cards = [";
    if (seat.specific.InUse()) {
      bool first = true;
      for (int suit = 0; suit < kSuits; ++suit)
        for (int rank = 0; rank < kRanks; ++rank)
          if (seat.specific.flag[CardIndex(suit, rank)]) {
            os << (first ? "" : ", ") << Quoted(CardText(Card{suit, rank}));
            first = false;
          }
    }
    os << "]\n";
  }
  WriteRows(os, section, "include", seat.main, 0);
  WriteRows(os, section, "exclude", seat.main, kRowsPerKind);
  const SecondPage& p = seat.second;
  os << "\n[" << section << ".second]\n";
  const char* mode = p.mode == kRejectRest ? "\"reject\"" : p.mode == kUseRanges ? "\"ranges\"" : nullptr;
  if (mode)
    os << "mode = " << mode << "\n";
  else if (p.mode == kAcceptRest)
    os << "mode = \"accept\"\n";
  else
    os << "mode = " << p.mode << "\n";  // not a page value: loading reports it
  os << "hcp = " << PairText(p.hcpMin, p.hcpMax) << "\n";
  os << "suit_hcp = " << PairListText(p.suitHcpMin, p.suitHcpMax, kSuits) << "\n";
  os << "suit_length = " << PairListText(p.suitLengthMin, p.suitLengthMax, kSuits) << "\n";
  os << "suits_of_length = " << PairListText(p.suitsOfLengthMin, p.suitsOfLengthMax, 10) << "\n";
}

std::string LevelsText(int32_t partial, int32_t game, int32_t smallSlam, int32_t grandSlam) {
  return std::string("{ partial = ") + BoolText(partial) + ", game = " + BoolText(game) +
         ", small_slam = " + BoolText(smallSlam) + ", grand_slam = " + BoolText(grandSlam) + " }";
}

}  // namespace

bool ParseSettingsToml(const std::string& text, SettingsSet& out, std::string& error,
                       const std::string& source) {
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error& e) {
    const toml::source_region& where = e.source();
    error = source + ":" + std::to_string(where.begin.line) + ":" + std::to_string(where.begin.column) +
            ": " + std::string(e.description());
    return false;
  }
  SettingsSet result;
  Reader reader;
  if (!reader.Root(root, result)) {
    error = reader.error;
    return false;
  }
  out = result;
  return true;
}

bool LoadSettingsToml(const std::string& path, SettingsSet& out, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a directory, not a settings file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the settings file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot read the settings file";
    return false;
  }
  if (!ParseSettingsToml(text.str(), out, error, path)) {
    // Parse errors name the file already (with line and column); key errors do not.
    if (error.compare(0, path.size() + 1, path + ":") != 0) error = path + ": " + error;
    return false;
  }
  return true;
}

std::string SettingsToToml(const SettingsSet& s) {
  std::ostringstream os;
  os << "# tosk settings: every key is optional; a missing key keeps the default of a new document.\n";
  os << "\n[run]\n";
  int count = 0;
  const IntField* fields = RunSettingsIntFields(&count);
  auto field = [&](const char* key) {
    for (int i = 0; i < count; ++i)
      if (std::string(fields[i].key) == key) {
        char line[160];
        std::snprintf(line, sizeof line, "%-22s = %-11d # %d..%d\n", key, int(s.run.*(fields[i].member)),
                      int(fields[i].min), int(fields[i].max));
        os << line;
      }
  };
  field("first_hand_count");
  field("tries_per_first_hand");
  field("pbn_deal_count");
  os << "output_base_name       = " << Quoted(s.run.outputBaseName) << "\n";
  field("eval_method");
  field("special_adj_percent");
  field("long_suit_adj_percent");
  field("short_suit_adj_percent");
  os << "inclusive16_mode       = " << BoolText(s.run.inclusive16Mode) << "\n";

  const DdSettings& dd = s.dd;
  os << "\n[dd]\n";
  os << "input_files = [" << Quoted(dd.inputFile[0]) << ", " << Quoted(dd.inputFile[1]) << ", "
     << Quoted(dd.inputFile[2]) << ", " << Quoted(dd.inputFile[3]) << "]\n";
  os << "input_selected = [" << BoolText(dd.inputSelected[0]) << ", " << BoolText(dd.inputSelected[1]) << ", "
     << BoolText(dd.inputSelected[2]) << ", " << BoolText(dd.inputSelected[3]) << "]\n";
  os << "rotate_four = " << BoolText(dd.rotateFour) << "\n";
  os << "rotate_two = " << BoolText(dd.rotateTwo) << "\n";
  os << "no_game = " << BoolText(dd.noGame) << "\n";
  os << "no_small_slam = " << BoolText(dd.noSmallSlam) << "\n";
  os << "no_grand_slam = " << BoolText(dd.noGrandSlam) << "\n";
  os << "ns_tricks = " << PairText(dd.minTricksNS, dd.maxTricksNS) << "  # minimum, maximum: 0..13\n";
  os << "ew_tricks = " << PairText(dd.minTricksEW, dd.maxTricksEW) << "\n";
  os << "ns_levels = " << LevelsText(dd.allowPartialNS, dd.allowGameNS, dd.allowSmallSlamNS, dd.allowGrandSlamNS) << "\n";
  os << "ew_levels = " << LevelsText(dd.allowPartialEW, dd.allowGameEW, dd.allowSmallSlamEW, dd.allowGrandSlamEW) << "\n";

  const FileUtilityNames& f = s.files;
  os << "\n[files]\n";
  os << "pbn_input = " << Quoted(f.pbnInput) << "\n";
  os << "convert_output = " << Quoted(f.convertOutput) << "\n";
  os << "input3 = " << Quoted(f.input3) << "\n";
  os << "output3 = " << Quoted(f.output3) << "\n";
  os << "input2 = " << Quoted(f.input2) << "\n";
  os << "add_to = " << Quoted(f.addTo) << "\n";
  os << "input1 = " << Quoted(f.input1) << "\n";
  os << "output1 = " << Quoted(f.output1) << "\n";

  os << "\n# Seat conditions: include rows 1..4 and exclude rows 5..8 of the main page\n"
        "# (hcp [0..37, -1..37], special [0..9999, -1..9999] in tenths, up to 8 condition\n"
        "# numbers 0..9999), then the second page (mode \"accept\", \"reject\" or \"ranges\").\n";
  for (int seat = 0; seat < kSeats; ++seat) WriteSeat(os, kSeatSections[seat], s.seats[size_t(seat)], false);
  WriteSeat(os, "ns", s.northSouth, true);
  return os.str();
}

}  // namespace tosk
