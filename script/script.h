// A dealer script once read: its settings, its expressions as a flat array of
// small nodes, its condition and its actions. Built by ParseScript, read-only
// while dealing, so every worker thread shares one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hand/types.h"
#include "script/shape_set.h"

namespace tosk::script {

// Seats are Compass seats, the order dealer prints them in; the language's
// own letters for them are lower case.
constexpr char kScriptCompassLetters[] = "nesw";  // by Compass

// The count tables a script can redefine: the pointcount one (hcp) and pt0..pt9.
constexpr int kHcpTable = 0;
constexpr int kAltTables = 10;
constexpr int kCountTables = 1 + kAltTables;

enum class Op : uint8_t {
  kConst,       // value
  kLength,      // seat, suit
  kCount,       // seat, table, suit (suit 4: whole hand)
  kControl,     // seat, suit (4: whole hand)
  kLoser,       // seat, suit (4: whole hand)
  kQuality,     // seat, suit
  kCccc,        // seat
  kShape,       // seat, shape set index
  kHasCard,     // seat, card bit (suit * 16 + rank code)
  kTricks,      // seat, strain (in suit)
  kScore,       // vulnerable, level (value) and strain (suit), tricks expression in a
  kImps,        // a
  kNeg, kNot,   // a
  kAdd, kSub, kMul, kDiv, kMod,        // a, b
  kAnd, kOr,                           // a, b (short-circuit)
  kEq, kNe, kLt, kLe, kGt, kGe,        // a, b
  kSelect,      // a ? b : c
};

struct Node {
  Op op;
  uint8_t seat = 0;
  uint8_t suit = 0;   // a Suit, or a Strain (4: notrump or the whole hand)
  uint8_t extra = 0;  // count table, vulnerability
  int32_t value = 0;  // constant, card bit, shape set, contract level
  int32_t a = -1, b = -1, c = -1;  // operand nodes
  int32_t line = 0;   // for a division by zero
};

enum class ActionKind : uint8_t {
  kPrintAll, kPrintEw, kPrintPbn, kPrintCompact, kPrintOneLine, kPrintEs, kPrint,
  kAverage, kFrequency, kFrequency2,
};

// One item of printes: a string or an expression.
struct EsItem {
  std::string text;
  int32_t expr = -1;  // -1: the text
};

struct Action {
  ActionKind kind;
  std::string label;
  int32_t expr = -1;   // printcompact/printoneline (optional), average, frequency
  int32_t low = 0, high = 0;
  int32_t expr2 = -1, low2 = 0, high2 = 0;
  uint8_t seats = 0;   // print(...): bit per compass
  std::vector<EsItem> items;  // printes
};

enum class Vulnerability : uint8_t { kNone, kNS, kEW, kAll };

// Predealt suit length ("spades(north) == 3"): -1 where none is given.
struct Predeal {
  uint64_t cards[kCompasses] = {0, 0, 0, 0};  // suit s in bits 16 s .., rank code bits
  int8_t length[kCompasses][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}};
  bool Any() const;
};

// A count table split in two so that a suit needs two small look-ups: the
// ranks ace..eight (mask bits 0..6) and seven..two (bits 7..12).
struct CountTable {
  int32_t high[128];
  int32_t low[64];
  int32_t rankValue[13];
  void Set(const int32_t (&values)[13]);
  int32_t Suit(uint32_t mask) const { return high[mask & 127] + low[(mask >> 7) & 63]; }
};

struct Script {
  std::string fileName;  // as the messages and the PBN event line name it
  int64_t generate = 10000000;
  int64_t produce = -1;  // -1: 40 when something prints each deal, else 10000000 (generate decides)
  bool dealerGiven = false;
  bool vulnerableGiven = false;
  Compass dealer = kN;
  Vulnerability vulnerable = Vulnerability::kNone;
  Predeal predeal;
  CountTable tables[kCountTables];
  std::vector<ShapeSet> shapes;
  std::vector<Node> nodes;
  int32_t condition = -1;  // -1: every deal
  std::vector<Action> actions;
  bool usesTricks = false;
  uint8_t seatsUsed = 0;  // bit per compass the expressions look at

  bool PrintsEachDeal() const;
};

// The default tables: hcp 4 3 2 1; pt0 tens .. pt8 top5, pt9 c13.
void DefaultTables(CountTable (&tables)[kCountTables]);

}  // namespace tosk::script
