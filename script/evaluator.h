// Evaluates a script's expressions on one deal, straight from its suit masks:
// each node computes only the seat and suit it names, && || ?: stop as soon as
// their value is known.
#pragma once
#include <cstdint>

#include "script/script.h"

namespace tosk::script {

// Suit and hand figures.
// Suit lengths by two small look-ups (the ace .. eight bits, then seven .. two):
// no population-count instruction is assumed of the processor.
struct LengthTables {
  uint8_t high[128], low[64];
  constexpr LengthTables() : high(), low() {
    for (int m = 0; m < 128; ++m)
      for (int b = 0; b < 7; ++b) high[m] = uint8_t(high[m] + (m >> b & 1));
    for (int m = 0; m < 64; ++m)
      for (int b = 0; b < 6; ++b) low[m] = uint8_t(low[m] + (m >> b & 1));
  }
};
inline constexpr LengthTables kLengths;
inline int SuitLength(uint32_t mask) { return kLengths.high[mask & 127] + kLengths.low[(mask >> 7) & 63]; }
// Losers of a suit by its length and its ace, king and queen.
struct LoserTable {
  uint8_t losers[14][8];
  constexpr LoserTable() : losers() {
    for (int length = 0; length < 14; ++length)
      for (int top = 0; top < 8; ++top) {
        const int ace = top & 1, king = top >> 1 & 1, queen = top >> 2 & 1;
        losers[length][top] = uint8_t(length == 0   ? 0
                                      : length == 1 ? 1 - ace
                                      : length == 2 ? 2 - ace - king
                                                    : 3 - ace - king - queen);
      }
  }
};
inline constexpr LoserTable kLosers;
inline int SuitLosers(uint32_t mask) { return kLosers.losers[SuitLength(mask)][mask & 7]; }
inline int SuitControls(uint32_t mask) { return int(mask & 1) * 2 + int(mask >> 1 & 1); }

// A deal as the evaluator reads it: per compass the four suit masks, suit s
// (spades 0 .. clubs 3) in bits 16 s .. 16 s + 12, bit 0 the ace.
struct DealMasks {
  uint64_t hand[kCompasses];
};

// Double-dummy tricks for one deal, asked at most once per seat and strain.
class TrickSource {
 public:
  virtual ~TrickSource() = default;
  // Tricks for declarer in strain; -1: failed.
  virtual int Tricks(const DealMasks& deal, Compass declarer, Strain strain) = 0;
};

class Evaluator {
 public:
  explicit Evaluator(const Script& script, TrickSource* tricks = nullptr)
      : s_(script), nodes_(script.nodes.data()), tables_(script.tables), trickSource_(tricks) {}

  // Starts a deal: forgets the tricks of the last one.
  void Begin(const DealMasks& deal) {
    deal_ = &deal;
    trickCacheValid_ = 0;
  }
  // The value of an expression; the plain counts most actions ask for are
  // computed here, inline, the rest by walking the nodes.
  int32_t Value(int32_t node) {
    const Node& n = nodes_[node];
    const uint64_t hand = deal_->hand[n.seat];
    auto suitMask = [hand](int s) { return uint32_t(hand >> (16 * s)) & 0x1FFF; };
    switch (n.op) {
      case Op::kCount: {
        const CountTable& t = tables_[n.extra];
        if (n.suit < 4) return t.Suit(suitMask(n.suit));
        return t.Suit(suitMask(0)) + t.Suit(suitMask(1)) + t.Suit(suitMask(2)) + t.Suit(suitMask(3));
      }
      case Op::kLength: return SuitLength(suitMask(n.suit));
      default: return Eval(node);
    }
  }
  // The line of a division by zero met since Begin (0: none); the value was 0.
  int divisionByZeroLine = 0;
  int trickFailures = 0;

 private:
  int32_t Eval(int32_t index);
  int32_t Tricks(Compass seat, Strain strain);
  const Script& s_;
  const Node* nodes_;         // s_.nodes, read-only while dealing
  const CountTable* tables_;  // s_.tables
  TrickSource* trickSource_;
  const DealMasks* deal_ = nullptr;
  uint32_t trickCacheValid_ = 0;
  int8_t trickCache_[kCompasses * kStrains] = {};
};

// Suit and hand figures shared with the tests.
int SuitQuality(uint32_t mask);
int HandCccc(uint64_t hand);
// Duplicate score of an undoubled contract: positive made, negative down.
int ContractScore(bool vulnerable, int level, Strain strain, int tricks);
int ImpsOfScore(int difference);

}  // namespace tosk::script
