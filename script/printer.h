// The text of every print action and of the closing figures, byte for byte as
// dealer scripts have always printed them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "script/evaluator.h"
#include "script/script.h"

namespace tosk::script {

// "A Q 8 " for a suit in the columns of printall, "- " for a void.
std::string SpacedSuit(uint32_t mask);
// "AQ8" (empty for a void); a hand "2.T98.K752.KJT84".
std::string CompactHand(uint64_t hand);

void PrintAll(std::string& out, const DealMasks& deal, int64_t number);
void PrintEw(std::string& out, const DealMasks& deal);
// board is 1-based; date as "YYYY.MM.DD".
void PrintPbn(std::string& out, const Script& script, const DealMasks& deal, int64_t board, uint64_t seed,
              const std::string& date);
void PrintCompact(std::string& out, const DealMasks& deal, const int32_t* value);
void PrintOneLine(std::string& out, const DealMasks& deal, const int32_t* value);
// The pages of print(north, ...) over every deal it kept.
void PrintPages(std::string& out, uint8_t seats, const std::vector<DealMasks>& deals);

void PrintAverage(std::string& out, const std::string& label, int64_t sum, int64_t count);
// counts: [below low, low .. high, above high]
void PrintFrequency(std::string& out, const std::string& label, int32_t low, int32_t high,
                    const std::vector<int64_t>& counts);
// counts: (rows + 2) x (columns + 2), rows from expr (low .. high), Low and High at the ends.
void PrintFrequency2(std::string& out, const Action& action, const std::vector<int64_t>& counts);

void PrintClosing(std::string& out, int64_t generated, int64_t produced, uint64_t seed, double seconds);

// Today's date in the local time zone, as PBN writes it.
std::string TodayPbnDate();

}  // namespace tosk::script
