/*
 * Checks, decodes and encodes the 42-byte records, maps pdd records to them and renders them as
 * text. CheckPbb tries the quick test where the processor has POPCNT and otherwise, or on a failed
 * quick test, runs the full check, which names the first fault it finds. DecodePbb checks before
 * writing anything, so a faulty record leaves deal and tricks unset, and PddToPbb encodes only
 * after DecodePdd succeeds.
 */
#include "dealfiles/pbb_record.h"

#include <bit>
#include <cstring>

namespace tosk {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool IsSoundPbbPopcnt(const uint8_t* record);  // pbb_check_popcnt.cpp
#endif

namespace {

// The full check, step by step: the first fault found is the one named.
RecordStatus CheckPbbFully(const uint8_t* record) {
  DealMasks m;
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < kSuits; ++s) {
      // Word index, hand by hand then suit, the same order DecodePbb and EncodePbb use.
      const int w = kSuits * h + s;
      m.ListedHand(h)[s] = uint16_t(record[2 * w] | record[2 * w + 1] << 8);
    }
  // The masks are checked before any trick nibble, so a record faulty in both is reported by its
  // mask fault.
  const RecordStatus status = CheckDealMasks(m);
  if (status != RecordStatus::kOk) return status;
  for (int d = 0; d < kDenominations; ++d) {
    const uint16_t w = uint16_t(record[32 + 2 * d] | record[33 + 2 * d] << 8);
    for (int g = 0; g < kTrickGroups; ++g)
      if (TrickFromWord(w, g) > 13) return RecordStatus::kTrickOutOfRange;
  }
  return RecordStatus::kOk;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Read once at static initialization; where false, every record goes to the full check.
const bool kQuickTest = __builtin_cpu_supports("popcnt");
#endif

}  // namespace

// The passes over millions of records (sort-10m) check each one: a sound record
// passes the quick test where the processor counts bits in one instruction.
RecordStatus CheckPbb(const uint8_t* record) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // Failing the quick test does not make a record bad: the full check decides and names the fault.
  if (kQuickTest && IsSoundPbbPopcnt(record)) return RecordStatus::kOk;
#endif
  return CheckPbbFully(record);
}

RecordStatus DecodePbb(const PbbRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  const RecordStatus status = CheckPbb(record.bytes);
  if (status != RecordStatus::kOk) return status;
  // The masks are the record's first 16 little-endian words, in the same order.
  static_assert(sizeof deal->mask == 32);
  // On a little-endian host the record bytes already are the 16 words in memory order, so one copy
  // fills every mask.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(deal->mask, record.bytes, sizeof deal->mask);
  } else {
    for (int h = 0; h < kRecordHands; ++h)
      for (int s = 0; s < 4; ++s) deal->mask[h][s] = record.Word(4 * h + s);
  }
  for (int d = 0; d < kDenominations; ++d) {
    const uint16_t w = record.Word(16 + d);
    for (int g = 0; g < kTrickGroups; ++g) tricks->tricks[g][d] = uint8_t(TrickFromWord(w, g));
  }
  return RecordStatus::kOk;
}

void EncodePbb(const DealMasks& deal, const DdTrickTable& tricks, PbbRecord* record) {
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) record->SetWord(4 * h + s, deal.mask[h][s]);
  for (int d = 0; d < kDenominations; ++d) record->SetWord(16 + d, TrickWord(tricks, Denomination(d)));
}

RecordStatus PddToPbb(const PddRecord& in, PbbRecord* out) {
  DealMasks m;
  DdTrickTable t;
  RecordStatus status = DecodePdd(in, &m, &t);
  if (status != RecordStatus::kOk) return status;
  EncodePbb(m, t, out);
  return RecordStatus::kOk;
}

std::string PbbToText(const PbbRecord& record) {
  std::string text;
  text.reserve(kPddRecordSize);
  for (int h = 0; h < kRecordHands; ++h) {
    if (h > 0) text += ' ';
    for (int s = 0; s < 4; ++s) {
      if (s > 0) text += '.';
      uint16_t m = record.Word(4 * h + s);
      // Bit r is the r-th rank from the ace down: a mask of 0x0005 prints "AQ", and bits above 12
      // never print.
      for (int r = 0; r < 13; ++r)
        if (m & (1u << r)) text += "AKQJT98765432"[r];
    }
  }
  text += '!';
  // Digits run group by group, and within a group over the five denominations.
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d)
      text += TrickDigit(TrickFromWord(record.Word(16 + d), g));
  return text;
}

}  // namespace tosk
