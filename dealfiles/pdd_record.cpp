#include "dealfiles/pdd_record.h"

#include <cstring>

#include "hand/card.h"

namespace tosk {
namespace {

// Rank code + 1 per byte; 0 for anything that is not a rank letter.
struct RankTable {
  uint8_t code[256] = {};
  constexpr RankTable() {
    for (int r = 0; r < 13; ++r) code[uint8_t(kRankLetters[r])] = uint8_t(r + 1);
  }
};
constexpr RankTable kRankTable;

constexpr int kHandTextStride = 17;  // 16 characters and a space
constexpr int kHandChars = 16;

}  // namespace

RecordStatus DecodeHandText(const char* text, DealMasks* out) {
  DealMasks deal{};
  for (int h = 0; h < kRecordHands; ++h) {
    const char* p = text + kHandTextStride * h;
    if (h < 3 && p[kHandChars] != ' ') return RecordStatus::kBadSeparator;
    int suit = 0;
    for (int i = 0; i < kHandChars; ++i) {
      uint8_t c = uint8_t(p[i]);
      if (c == '.') {
        if (++suit > 3) return RecordStatus::kBadSeparator;
        continue;
      }
      int code = kRankTable.code[c];
      if (code == 0) return RecordStatus::kBadCharacter;
      uint16_t bit = uint16_t(1u << (code - 1));
      if (deal.mask[h][suit] & bit) return RecordStatus::kDuplicateCard;
      deal.mask[h][suit] |= bit;
    }
    if (suit != 3) return RecordStatus::kBadSeparator;
  }
  RecordStatus status = CheckDealMasks(deal);
  if (status == RecordStatus::kOk) *out = deal;
  return status;
}

void EncodeHandText(const DealMasks& deal, char* text) {
  char* p = text;
  for (int h = 0; h < kRecordHands; ++h) {
    for (int s = 0; s < 4; ++s) {
      if (s > 0) *p++ = '.';
      for (int r = 0; r < 13; ++r)
        if (deal.mask[h][s] & (1u << r)) *p++ = kRankLetters[r];
    }
    if (h < 3) *p++ = ' ';
  }
}

RecordStatus DecodeTrickDigits(const char* digits, DdTrickTable* out) {
  DdTrickTable t;
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d) {
      int v = TrickFromDigit(digits[5 * g + d]);
      if (v < 0) return RecordStatus::kBadTrickDigit;
      t.tricks[g][d] = uint8_t(v);
    }
  *out = t;
  return RecordStatus::kOk;
}

void EncodeTrickDigits(const DdTrickTable& tricks, char* digits) {
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d) digits[5 * g + d] = TrickDigit(tricks.tricks[g][d]);
}

RecordStatus DecodePdd(const PddRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  DealMasks m;
  DdTrickTable t;
  RecordStatus status = DecodeHandText(record.bytes, &m);
  if (status != RecordStatus::kOk) return status;
  status = DecodeTrickDigits(record.bytes + kTrickDigitsOffset, &t);
  if (status != RecordStatus::kOk) return status;
  *deal = m;
  *tricks = t;
  return RecordStatus::kOk;
}

void EncodePdd(const DealMasks& deal, const DdTrickTable& tricks, PddRecord* record) {
  EncodeHandText(deal, record->bytes);
  record->bytes[kHandTextSize] = '!';
  EncodeTrickDigits(tricks, record->bytes + kTrickDigitsOffset);
  record->bytes[kPddRecordSize - 1] = '\n';
}

}  // namespace tosk
