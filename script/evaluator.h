// Evaluates a script's expressions on one deal, straight from its suit masks:
// each node computes only the seat and suit it names, && || ?: stop as soon as
// their value is known.
#pragma once
#include <cstdint>

#include "script/script.h"

namespace tosk::script {

// A deal as the evaluator reads it: per compass the four suit masks, suit s
// (spades 0 .. clubs 3) in bits 16 s .. 16 s + 12, bit 0 the ace.
struct DealMasks {
  uint64_t hand[kCompasses];
};

// Double-dummy tricks for one deal, asked at most once per seat and strain.
class TrickSource {
 public:
  virtual ~TrickSource() = default;
  // Tricks for declarer (compass) in strain (0..3 spades..clubs, 4 notrump); -1: failed.
  virtual int Tricks(const DealMasks& deal, int declarer, int strain) = 0;
};

class Evaluator {
 public:
  explicit Evaluator(const Script& script, TrickSource* tricks = nullptr) : s_(script), trickSource_(tricks) {}

  // Starts a deal: forgets the tricks of the last one.
  void Begin(const DealMasks& deal) {
    deal_ = &deal;
    trickCacheValid_ = 0;
  }
  int32_t Value(int32_t node) { return Eval(node); }
  // The line of a division by zero met since Begin (0: none); the value was 0.
  int divisionByZeroLine = 0;
  int trickFailures = 0;

 private:
  int32_t Eval(int32_t index);
  int32_t Tricks(int seat, int strain);
  const Script& s_;
  TrickSource* trickSource_;
  const DealMasks* deal_ = nullptr;
  uint32_t trickCacheValid_ = 0;
  int8_t trickCache_[kCompasses * 5] = {};
};

// Suit and hand figures shared with the printing code and the tests.
int SuitLosers(uint32_t mask);
int SuitControls(uint32_t mask);
int SuitQuality(uint32_t mask);
int HandCccc(uint64_t hand);
// Duplicate score of an undoubled contract: positive made, negative down.
int ContractScore(bool vulnerable, int level, int strain, int tricks);
int ImpsOfScore(int difference);

}  // namespace tosk::script
