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

// Trick digit values 0..13; 0x80 for anything else.
struct DigitTable {
  uint8_t value[256] = {};
  constexpr DigitTable() {
    for (auto& v : value) v = 0x80;
    for (int i = 0; i < 14; ++i) value[uint8_t("0123456789ABCD"[i])] = uint8_t(i);
  }
};
constexpr DigitTable kDigitTable;

constexpr int kHandTextStride = 17;  // 16 characters and a space
constexpr int kHandChars = 16;

// Per byte: the rank's bit (bits 0..12), kDot for ".", kInvalid for anything else.
constexpr uint16_t kDot = 0x4000;
constexpr uint16_t kInvalid = 0x8000;
struct CharTable {
  uint16_t entry[256] = {};
  constexpr CharTable() {
    for (auto& e : entry) e = kInvalid;
    for (int r = 0; r < 13; ++r) entry[uint8_t(kRankLetters[r])] = uint16_t(1u << r);
    entry[uint8_t('.')] = kDot;
  }
};
constexpr CharTable kCharTable;

inline int CardCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((x * 0x0101010101010101ull) >> 56);
}

// The step-by-step decoder: finds which fault a hand part has.
RecordStatus DecodeHandTextSlowly(const char* text, DealMasks* out);

}  // namespace

// Valid text takes a branch-free path over its 64 hand characters; any fault is
// then located by the step-by-step decoder. Each character's suit comes from the
// positions of the dots, so the characters do not wait on each other.
RecordStatus DecodeHandText(const char* text, DealMasks* out) {
  uint64_t all = 0, fault = 0;
  uint64_t hands[kRecordHands];
  for (int h = 0; h < kRecordHands; ++h) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(text) + kHandTextStride * h;
    if (h < 3) fault |= p[kHandChars] ^ uint8_t(' ');
    uint32_t dots = 0;
    for (int i = 0; i < kHandChars; ++i) dots |= uint32_t(p[i] == '.') << i;
    // Exactly three dots, or a fault (a missing dot reads as position 16).
    uint32_t rest = dots;
    uint32_t d1 = uint32_t(__builtin_ctz(rest | 0x10000));
    rest &= rest - 1;
    uint32_t d2 = uint32_t(__builtin_ctz(rest | 0x10000));
    rest &= rest - 1;
    uint32_t d3 = uint32_t(__builtin_ctz(rest | 0x10000));
    rest &= rest - 1;
    fault |= rest | uint32_t(d3 == 16);
    uint64_t hand = 0;
    for (uint32_t i = 0; i < uint32_t(kHandChars); ++i) {
      uint32_t e = kCharTable.entry[p[i]];
      fault |= e & kInvalid;
      uint32_t suit = uint32_t(i > d1) + uint32_t(i > d2) + uint32_t(i > d3);
      hand |= uint64_t(e & 0x1FFF) << (16 * suit);
    }
    // Thirteen rank characters make 13 different cards unless one is given twice.
    fault |= uint64_t(CardCount(hand) ^ 13);
    fault |= all & hand;
    all |= hand;
    hands[h] = hand;
  }
  if (fault) return DecodeHandTextSlowly(text, out);
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) out->mask[h][s] = uint16_t(hands[h] >> (16 * s));
  return RecordStatus::kOk;
}

namespace {

RecordStatus DecodeHandTextSlowly(const char* text, DealMasks* out) {
  DealMasks deal{};
  uint16_t seen[4] = {0, 0, 0, 0};
  for (int h = 0; h < kRecordHands; ++h) {
    const char* p = text + kHandTextStride * h;
    if (h < 3 && p[kHandChars] != ' ') return RecordStatus::kBadSeparator;
    uint16_t* mask = deal.mask[h];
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
      if (mask[suit] & bit) return RecordStatus::kDuplicateCard;
      mask[suit] |= bit;
    }
    if (suit != 3) return RecordStatus::kBadSeparator;
    // Sixteen characters with exactly three dots are 13 cards, distinct within the
    // hand; no overlap with the other hands makes the 52 cards each held once.
    for (int s = 0; s < 4; ++s) {
      if (seen[s] & mask[s]) return RecordStatus::kDuplicateCard;
      seen[s] |= mask[s];
    }
  }
  *out = deal;
  return RecordStatus::kOk;
}

}  // namespace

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
  // The 20 digits are the table in its own order: group-major, 5 per group.
  static_assert(sizeof(DdTrickTable) == kTrickDigitCount);
  uint8_t v[kTrickDigitCount];
  uint8_t fault = 0;
  for (int i = 0; i < kTrickDigitCount; ++i) {
    v[i] = kDigitTable.value[uint8_t(digits[i])];
    fault |= v[i];
  }
  if (fault & 0x80) return RecordStatus::kBadTrickDigit;
  std::memcpy(out->tricks, v, sizeof v);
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
