#include "dealfiles/pbb_record.h"

namespace tosk {

RecordStatus DecodePbb(const PbbRecord& record, DealMasks* deal, DdTrickTable* tricks) {
  DealMasks m;
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) m.mask[h][s] = record.Word(4 * h + s);
  RecordStatus status = CheckDealMasks(m);
  if (status != RecordStatus::kOk) return status;
  DdTrickTable t;
  for (int d = 0; d < kDenominations; ++d) {
    uint16_t w = record.Word(16 + d);
    for (int g = 0; g < kTrickGroups; ++g) {
      int v = TrickFromWord(w, g);
      if (v > 13) return RecordStatus::kTrickOutOfRange;
      t.tricks[g][d] = uint8_t(v);
    }
  }
  *deal = m;
  *tricks = t;
  return RecordStatus::kOk;
}

void EncodePbb(const DealMasks& deal, const DdTrickTable& tricks, PbbRecord* record) {
  for (int h = 0; h < kRecordHands; ++h)
    for (int s = 0; s < 4; ++s) record->SetWord(4 * h + s, deal.mask[h][s]);
  for (int d = 0; d < kDenominations; ++d) record->SetWord(16 + d, TrickWord(tricks, d));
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
      for (int r = 0; r < 13; ++r)
        if (m & (1u << r)) text += "AKQJT98765432"[r];
    }
  }
  text += '!';
  for (int g = 0; g < kTrickGroups; ++g)
    for (int d = 0; d < kDenominations; ++d)
      text += TrickDigit(TrickFromWord(record.Word(16 + d), g));
  return text;
}

}  // namespace tosk
