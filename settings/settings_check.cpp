/*
 * Finds settings that parse but cannot work and reports each one as a warning or an error under
 * its settings-file key. A Checker gathers the messages of several passes: refused file names in
 * the run, dd and files sections, the two trick ranges, each seat's main and second pages followed
 * by the North-South record, and specific cards no hand can hold. CheckFileNames runs only the
 * name pass. CheckSeatsTakeHands separately looks for seats in mode reject that no include row can
 * fill, and HasError turns a list of messages into a go or no-go.
 */
#include "settings/settings_check.h"

#include <cstdio>

#include "hand/card.h"
#include "settings/condition_catalogue.h"
#include "settings/settings_schema.h"

namespace tosk {
namespace {

std::string Text(const char* format, int a, int b) {
  char buf[400];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

class Checker {
 public:
  std::vector<SettingsMessage> messages;

  void Warn(std::string key, std::string text) { messages.push_back({false, std::move(key), std::move(text)}); }
  void Error(std::string key, std::string text) { messages.push_back({true, std::move(key), std::move(text)}); }

  // i indexes the entries of list fields such as the four dd input names; each name that
  // FileNameFault refuses becomes an error keyed with its section.
  void Names(const SettingsSet& s) {
    for (SettingsSection section : {SettingsSection::kRun, SettingsSection::kDd, SettingsSection::kFiles})
      ForEachFileName(section, [&](const FieldInfo& f, int i) {
        const std::string& name = ReadField(f.text, s, i);
        if (const char* fault = FileNameFault(name))
          Error(Key(section, f.key), "file name " + QuotedName(name) + " " + fault);
      });
  }

  // A range that holds nothing: what follows from it is `consequence`.
  void Range(const std::string& key, const char* what, int32_t lo, int32_t hi, const char* consequence) {
    // Only an inverted range is reported, because a minimum equal to its maximum still holds one
    // value. what is a prefix such as "spades " placed before the text.
    if (lo > hi)
      Warn(key, std::string(what) + Text("minimum %d is above maximum %d", lo, hi) + ": " + consequence);
  }

  void Rows(const std::string& seat, const SeatConditions& c) {
    const MainPage& p = c.main;
    for (int row = 0; row < kMainRows; ++row) {
      // Rows below kRowsPerKind are include rows and the rest are exclude rows, each kind numbered
      // from 1: index kRowsPerKind + 1 is keyed seat.exclude[2].
      bool include = row < kRowsPerKind;
      std::string key = seat + (include ? ".include[" : ".exclude[") +
                        std::to_string(include ? row + 1 : row - kRowsPerKind + 1) + "]";
      bool boxes = false;
      for (int b = 0; b < kBoxesPerRow; ++b) boxes = boxes || p.Boxes(row)[b] != 0;
      for (int b = 0; b < kBoxesPerRow; ++b) NeverMet(key + ".conditions", p.Boxes(row)[b], include);
      if (boxes) {
        // A maximum of -1 switches the row off on purpose.
        if (p.hcpMax[row] != -1) Range(key + ".hcp", "", p.hcpMin[row], p.hcpMax[row], "the row takes no hand");
        if (p.specialMax[row] != -1)
          Range(key + ".special", "", p.specialMin[row], p.specialMax[row], "the row takes no hand");
        continue;
      }
      // A row without boxes never counts. Its ranges are flagged only when they differ from the
      // defaults, the row is not switched off by -1, it is an include row, and mode reject then
      // turns the hands it seemed meant for into rejects.
      bool limited = p.hcpMin[row] != 0 || p.hcpMax[row] != kRowHcpMax || p.specialMin[row] != 0 ||
                     p.specialMax[row] != kRowSpecialMax;
      if (include && limited && p.hcpMax[row] != -1 && c.second.mode == kRejectRest)
        Warn(key, Text("hcp [%d, %d] and no condition box: the row includes no hand, and mode \"reject\" "
                       "rejects every hand no row decides (condition 2 takes every hand in the row's ranges)",
                       p.hcpMin[row], p.hcpMax[row]));
    }
  }

  // A box whose condition no hand or partnership can meet: its row never holds.
  void NeverMet(const std::string& key, int32_t n, bool include) {
    // ConditionNeverMet gives the reason text, or null for a condition some hand can meet; the
    // meaning is added in brackets only when the catalogue has one.
    const char* reason = ConditionNeverMet(n);
    if (!reason) return;
    const std::string meaning = ConditionMeaning(n);
    Warn(key, "condition " + std::to_string(n) + (meaning.empty() ? "" : " (" + meaning + ")") +
                  " is never met, " + reason + (include ? ": the row includes no hand" : ": the row excludes no hand"));
  }

  void Second(const std::string& seat, const SecondPage& p) {
    // The second page's ranges are read only in mode ranges, so in the other modes they are not
    // checked.
    if (p.mode != kUseRanges) return;
    const char* rejects = "mode \"ranges\" rejects every hand no row decides";
    std::string key = seat + ".second.";
    Range(key + "hcp", "", p.hcpMin, p.hcpMax, rejects);
    for (int s = 0; s < kSuits; ++s) {
      std::string suit = std::string(kSuitKeyNames[s]) + " ";
      Range(key + "suit_hcp", suit.c_str(), p.suitHcpMin[s], p.suitHcpMax[s], rejects);
      Range(key + "suit_length", suit.c_str(), p.suitLengthMin[s], p.suitLengthMax[s], rejects);
    }
    for (int k = 0; k < 10; ++k) {
      std::string length = "length " + std::to_string(k) + " ";
      Range(key + "suits_of_length", length.c_str(), p.suitsOfLengthMin[k], p.suitsOfLengthMax[k], rejects);
    }
  }

  void SpecificCards(const std::array<SeatConditions, 4>& seats) {
    // owner holds, for each card index, the first seat that asked for that card, or -1. A later
    // seat flagging the same card gets an error naming the seat that first took its last shared
    // card.
    int owner[kDeckSize];
    for (int& o : owner) o = -1;
    for (int seat = 0; seat < kSeats; ++seat) {
      const tosk::SpecificCards& cards = seats[size_t(seat)].specific;
      if (!cards.InUse()) continue;
      std::string key = std::string(kSeatSectionNames[seat]) + ".specific_cards";
      int count = 0;
      std::string shared;
      int sharedWith = -1;
      for (int i = 0; i < kDeckSize; ++i) {
        if (!cards.flag[i]) continue;
        ++count;
        if (owner[i] >= 0) {
          // Card index i is suit i / kRanks and rank i % kRanks, so index kRanks + 1 is rank 1 of
          // suit 1.
          shared += (shared.empty() ? "" : ", ") + CardText(Card{i / kRanks, i % kRanks});
          sharedWith = owner[i];
        } else {
          owner[i] = seat;
        }
      }
      if (count > kRanks)
        Error(key, std::to_string(count) + " cards, a hand holds 13: the seat would reject every hand");
      if (!shared.empty())
        Error(key, shared + " also given to " + kSeatSectionNames[sharedWith] +
                       ": the seat would reject every hand");
    }
  }

  static std::string Key(SettingsSection section, const char* key) {
    const char* name = section == SettingsSection::kRun ? "run." : section == SettingsSection::kDd ? "dd." : "files.";
    return name + std::string(key);
  }
};

}  // namespace

std::string SettingsMessage::Line() const { return (error ? "" : "warning: ") + key + ": " + text; }

std::vector<SettingsMessage> CheckFileNames(const SettingsSet& s) {
  Checker c;
  c.Names(s);
  return c.messages;
}

std::vector<SettingsMessage> CheckSettings(const SettingsSet& s) {
  Checker c;
  c.Names(s);
  if (s.run.outputBaseName.empty())
    c.Error("run.output_base_name", "empty: the report and the deals need a file name");
  c.Range("dd.ns_tricks", "", s.dd.minTricksNS, s.dd.maxTricksNS, "no deal passes the trick filter");
  c.Range("dd.ew_tricks", "", s.dd.minTricksEW, s.dd.maxTricksEW, "no deal passes the trick filter");
  // seat runs one past the last seat: index kSeats selects the North-South record and the section
  // name that follows the seats' names.
  for (int seat = 0; seat <= kSeats; ++seat) {
    const SeatConditions& conditions = seat < kSeats ? s.seats[size_t(seat)] : s.northSouth;
    c.Rows(kSeatSectionNames[seat], conditions);
    c.Second(kSeatSectionNames[seat], conditions.second);
  }
  c.SpecificCards(s.seats);
  return c.messages;
}

namespace {

// Whether include row (or, in the sixteen-box mode, the group of two rows under
// the first row's ranges) could hold some hand.
bool IncludeRowCanHold(const MainPage& p, int row, int rows) {
  // Only the group's first row gives the ranges. A maximum of -1 under a minimum of 0 or more is
  // inverted, so a switched-off row fails here.
  if (p.hcpMin[row] > p.hcpMax[row] || p.specialMin[row] > p.specialMax[row]) return false;
  bool boxes = false;
  // rows is 2 in the sixteen-box mode. Every set box in the group must be meetable, and at least
  // one must be set, since a row without boxes never counts.
  for (int r = row; r < row + rows; ++r)
    for (int b = 0; b < kBoxesPerRow; ++b) {
      const int32_t n = p.Boxes(r)[b];
      if (n == 0) continue;
      if (ConditionNeverMet(n)) return false;
      boxes = true;
    }
  return boxes;
}

}  // namespace

std::vector<SettingsMessage> CheckSeatsTakeHands(const SettingsSet& s) {
  std::vector<SettingsMessage> messages;
  // In sixteen-box mode the include rows are tested in pairs starting at even indices, each pair
  // under its first row's ranges.
  const int step = s.run.inclusive16Mode ? 2 : 1;
  for (int seat = 0; seat <= kSeats; ++seat) {
    const SeatConditions& c = seat < kSeats ? s.seats[size_t(seat)] : s.northSouth;
    // Only mode reject is tested, because in it a hand is taken only through an include row.
    if (c.second.mode != kRejectRest) continue;
    bool canHold = false;
    for (int row = 0; row < kRowsPerKind && !canHold; row += step) canHold = IncludeRowCanHold(c.main, row, step);
    if (!canHold)
      messages.push_back({true, std::string(kSeatSectionNames[seat]) + ".second.mode",
                          "\"reject\" and no include row can hold a hand: no hand is ever found, the run is refused"});
  }
  return messages;
}

bool HasError(const std::vector<SettingsMessage>& messages) {
  for (const SettingsMessage& m : messages)
    if (m.error) return true;
  return false;
}

// Bytes are read unsigned, so every byte from 0x80 up passes; only 0x00 to 0x1F and DEL are
// refused.
const char* FileNameFault(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "holds a control character";
  return nullptr;
}

std::string QuotedName(const std::string& s) {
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

}  // namespace tosk
