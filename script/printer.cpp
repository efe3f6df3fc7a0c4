/*
 * Turns dealt hands, held as 64-bit masks with one 16-bit field per suit, into the text of each
 * print action and of the closing figures. Every function appends to a string the caller owns and
 * writes nothing itself. SuitOf cuts one suit's rank bits out of a hand, SpacedSuit and
 * CompactHand render them, and the per-deal printers lay those renderings out in 20-character
 * columns with PadTo. The frequency printers read count vectors whose first and last slots hold
 * the values below low and above high.
 */
#include "script/printer.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "hand/card.h"

namespace tosk::script {
namespace {

// Suit s sits in bits 16 s .. 16 s + 12, so suit 2 is shifted down 32 bits; the mask keeps its 13
// rank bits and drops the three spare bits above them.
inline uint32_t SuitOf(uint64_t hand, int suit) { return uint32_t(hand >> (16 * suit)) & 0x1FFF; }

void Append(std::string& out, const char* format, auto... args) {
  char buffer[128];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  // snprintf returns the length it wanted rather than what it wrote, so a result of 128 or more is
  // cut to the 127 characters the buffer holds, and an error result appends nothing.
  out.append(buffer, size_t(n < 0 ? 0 : n < int(sizeof buffer) ? n : int(sizeof buffer) - 1));
}

// Starts a column of text at its place in the line: the line padded to it.
void PadTo(std::string& line, size_t column) {
  // A line already at or past the column is left alone, so an overlong column pushes the next one
  // right instead of being cut.
  if (line.size() < column) line.append(column - line.size(), ' ');
}

// Indexed by int(Vulnerability), whose values run kNone, kNS, kEW, kAll in this order.
constexpr const char* kVulnerableNames[4] = {"None", "NS", "EW", "All"};
// The vulnerability of boards 1 .. 16, repeated.
constexpr Vulnerability kBoardVulnerability[16] = {
    Vulnerability::kNone, Vulnerability::kNS,   Vulnerability::kEW,   Vulnerability::kAll,
    Vulnerability::kNS,   Vulnerability::kEW,   Vulnerability::kAll,  Vulnerability::kNone,
    Vulnerability::kEW,   Vulnerability::kAll,  Vulnerability::kNone, Vulnerability::kNS,
    Vulnerability::kAll,  Vulnerability::kNone, Vulnerability::kNS,   Vulnerability::kEW};

}  // namespace

// Ranks are printed from mask bit 0 upward, each letter followed by a space, so every suit, void
// included, ends in the space the columns rely on.
std::string SpacedSuit(uint32_t mask) {
  if (!mask) return "- ";
  std::string text;
  for (int rank = 0; rank < kRanks; ++rank)
    if (mask >> rank & 1) {
      text += kRankLetters[rank];
      text += ' ';
    }
  return text;
}

// Suits are joined by dots even when empty, so a hand with a void in hearts gives something like
// "AK2..QJ5.T9".
std::string CompactHand(uint64_t hand) {
  std::string text;
  for (int suit = 0; suit < kSuits; ++suit) {
    if (suit) text += '.';
    const uint32_t mask = SuitOf(hand, suit);
    for (int rank = 0; rank < kRanks; ++rank)
      if (mask >> rank & 1) text += kRankLetters[rank];
  }
  return text;
}

void PrintAll(std::string& out, const DealMasks& deal, int64_t number) {
  // The deal number is right-aligned in four characters, then a period.
  Append(out, "%4" PRId64 ".\n", number);
  for (int suit = 0; suit < kSuits; ++suit) {
    std::string line;
    for (int seat = 0; seat < kCompasses; ++seat) {
      // North, East, South and West start at columns 0, 20, 40 and 60 of each suit line.
      PadTo(line, size_t(20 * seat));
      line += SpacedSuit(SuitOf(deal.hand[seat], suit));
    }
    out += line;
    out += '\n';
  }
  out += '\n';
}

void PrintEw(std::string& out, const DealMasks& deal) {
  for (int suit = 0; suit < kSuits; ++suit) {
    std::string line = SpacedSuit(SuitOf(deal.hand[kW], suit));
    PadTo(line, 20);
    line += SpacedSuit(SuitOf(deal.hand[kE], suit));
    out += line;
    out += '\n';
  }
  out += '\n';
}

void PrintPbn(std::string& out, const Script& script, const DealMasks& deal, int64_t board, uint64_t seed,
              const std::string& date) {
  out += "[Event \"Hand simulated by dealer with file " + script.fileName + ", seed " + std::to_string(seed) +
         "\"]\n[Site \"-\"]\n[Date \"" + date + "\"]\n";
  Append(out, "[Board \"%" PRId64 "\"]\n", board);
  out += "[West \"-\"]\n[North \"-\"]\n[East \"-\"]\n[South \"-\"]\n";
  // A dealer or vulnerability set in the script overrides the one the board number implies.
  const Compass dealer = script.dealerGiven ? script.dealer : DealerOfBoard(board);
  // Board must be at least 1; the index repeats every 16 boards, so board 17 reads slot 0 like
  // board 1.
  const Vulnerability vulnerable = script.vulnerableGiven ? script.vulnerable : kBoardVulnerability[(board - 1) % 16];
  out += std::string("[Dealer \"") + kCompassLetters[dealer] + "\"]\n";
  out += std::string("[Vulnerable \"") + kVulnerableNames[int(vulnerable)] + "\"]\n";
  out += "[Deal \"N:";
  // Hands follow Compass order starting at North, matching the "N:" prefix.
  for (int seat = 0; seat < kCompasses; ++seat) {
    if (seat) out += ' ';
    out += CompactHand(deal.hand[seat]);
  }
  out += "\"]\n[Declarer \"?\"]\n[Contract \"?\"]\n[Result \"?\"]\n\n";
}

void PrintCompact(std::string& out, const DealMasks& deal, const int32_t* value) {
  for (int seat = 0; seat < kCompasses; ++seat) {
    out += kScriptCompassLetters[seat];
    out += ' ';
    out += CompactHand(deal.hand[seat]);
    out += '\n';
  }
  // A null value means the action has no expression, so only the four seat lines are printed.
  if (value) Append(out, "%d\n", *value);
}

void PrintOneLine(std::string& out, const DealMasks& deal, const int32_t* value) {
  for (int seat = 0; seat < kCompasses; ++seat) {
    out += kScriptCompassLetters[seat];
    out += ' ';
    out += CompactHand(deal.hand[seat]);
    out += ' ';
  }
  if (value) Append(out, "%d", *value);
  out += '\n';
}

void PrintPages(std::string& out, uint8_t seats, const std::vector<DealMasks>& deals) {
  static constexpr const char* kNames[kCompasses] = {"North", "East", "South", "West"};
  constexpr size_t kPerRow = 4;
  for (int seat = 0; seat < kCompasses; ++seat) {
    // seats holds one bit per compass; each chosen seat gets its own header and ends with a form
    // feed.
    if (!(seats >> seat & 1)) continue;
    out += "\n\n";
    out += kNames[seat];
    out += " hands:\n\n\n\n";
    for (size_t first = 0; first < deals.size(); first += kPerRow) {
      const size_t last = std::min(deals.size(), first + kPerRow);
      // Four characters of number, a period and fifteen padded spaces make each heading exactly 20
      // columns wide, matching the PadTo steps below.
      for (size_t d = first; d < last; ++d) Append(out, "%4d.%15c", int(d + 1), ' ');
      out += '\n';
      for (int suit = 0; suit < kSuits; ++suit) {
        std::string line;
        for (size_t d = first; d < last; ++d) {
          PadTo(line, 20 * (d - first));
          line += SpacedSuit(SuitOf(deals[d].hand[seat], suit));
        }
        out += line;
        out += '\n';
      }
      out += '\n';
    }
    out += '\f';
  }
}

void PrintAverage(std::string& out, const std::string& label, int64_t sum, int64_t count) {
  const double average = double(sum) / double(count);
  if (!label.empty()) out += label + ": ";
  // %g picks fixed or exponential form, printing e.g. 12.5 or 1e+07.
  Append(out, "%g\n", average);
}

void PrintFrequency(std::string& out, const std::string& label, int32_t low, int32_t high,
                    const std::vector<int64_t>& counts) {
  out += "Frequency " + label + ":\n";
  // The Low and High rows appear only when nonzero; value v reads slot v - low + 1, so with low 5
  // the value 5 is slot 1.
  if (counts.front()) Append(out, "Low\t%8" PRId64 "\n", counts.front());
  for (int32_t v = low; v <= high; ++v) Append(out, "%5d\t%8" PRId64 "\n", v, counts[size_t(v - low + 1)]);
  if (counts.back()) Append(out, "High\t%8" PRId64 "\n", counts.back());
}

void PrintFrequency2(std::string& out, const Action& a, const std::vector<int64_t>& counts) {
  // One column per value plus Low and High: low2 0 and high2 2 give 5 columns.
  const size_t columns = size_t(a.high2 - a.low2) + 3;
  const size_t rows = size_t(a.high - a.low) + 3;
  out += "Frequency " + a.label + ":\n";
  out += "        Low";
  for (int32_t v = a.low2; v <= a.high2; ++v) Append(out, " %6d", v);
  out += "   High    Sum\n";
  std::vector<int64_t> columnSum(columns, 0);
  int64_t total = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (r == 0) out += "Low ";
    else if (r == rows - 1) out += "High";
    else Append(out, "%4d", int(a.low + int32_t(r) - 1));
    int64_t rowSum = 0;
    for (size_t c = 0; c < columns; ++c) {
      // Counts are stored row by row, each row holding columns entries.
      const int64_t n = counts[r * columns + c];
      Append(out, " %6" PRId64, n);
      rowSum += n;
      columnSum[c] += n;
    }
    Append(out, " %6" PRId64 "\n", rowSum);
    total += rowSum;
  }
  out += "Sum ";
  for (size_t c = 0; c < columns; ++c) Append(out, " %6" PRId64, columnSum[c]);
  Append(out, " %6" PRId64 "\n\n", total);
}

void PrintClosing(std::string& out, int64_t generated, int64_t produced, uint64_t seed, double seconds) {
  Append(out, "Generated %" PRId64 " hands\nProduced %" PRId64 " hands\nInitial random seed %" PRIu64
              "\nTime needed %8.3f sec\n", generated, produced, seed, seconds);
}

std::string TodayPbnDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[16];
  // "YYYY.MM.DD" needs 10 characters plus the terminator, which fits the 16-byte buffer.
  std::strftime(buffer, sizeof buffer, "%Y.%m.%d", &local);
  return buffer;
}

}  // namespace tosk::script
