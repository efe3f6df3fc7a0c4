// The checked text decoder on arbitrary 89-byte records: a record it accepts holds
// four hands of 13 cards with each card once and tricks 0..13, and encodes back to
// the same deal. The hand check agrees with a plain reading of the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"

namespace {

// The hand part read the plain way: true and the masks when it is a valid deal.
bool ReferenceHands(const char* text, tosk::DealMasks* out) {
  tosk::DealMasks deal{};
  for (int h = 0; h < 4; ++h) {
    const char* p = text + 17 * h;
    if (h < 3 && p[16] != ' ') return false;
    int suit = 0, cards = 0;
    for (int i = 0; i < 16; ++i) {
      if (p[i] == '.') {
        if (++suit > 3) return false;
        continue;
      }
      const char* at = std::strchr("AKQJT98765432", p[i]);
      if (p[i] == 0 || at == nullptr) return false;
      deal.mask[h][suit] |= uint16_t(1u << (at - "AKQJT98765432"));
      ++cards;
    }
    if (suit != 3) return false;
  }
  for (int s = 0; s < 4; ++s) {
    int total = 0;
    uint16_t all = 0;
    for (int h = 0; h < 4; ++h) total += __builtin_popcount(deal.mask[h][s]), all |= deal.mask[h][s];
    if (total != __builtin_popcount(all)) return false;
  }
  int cards = 0;
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < 4; ++s) cards += __builtin_popcount(deal.mask[h][s]);
  if (cards != 52) return false;
  *out = deal;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < tosk::kPddRecordSize) return 0;
  tosk::PddRecord record;
  std::memcpy(record.bytes, data, tosk::kPddRecordSize);
  tosk::DealMasks reference{}, hands{};
  bool referenceOk = ReferenceHands(record.bytes, &reference);
  bool handsOk = tosk::DecodeHandText(record.bytes, &hands) == tosk::RecordStatus::kOk;
  if (referenceOk != handsOk) std::abort();
  if (handsOk && std::memcmp(&reference, &hands, sizeof hands)) std::abort();
  tosk::DealMasks deal;
  tosk::DdTrickTable tricks;
  if (tosk::DecodePdd(record, &deal, &tricks) != tosk::RecordStatus::kOk) return 0;
  if (tosk::CheckDealMasks(deal) != tosk::RecordStatus::kOk) std::abort();
  for (auto& group : tricks.tricks)
    for (uint8_t t : group)
      if (t > 13) std::abort();
  tosk::PddRecord again;
  tosk::EncodePdd(deal, tricks, &again);
  tosk::DealMasks deal2;
  tosk::DdTrickTable tricks2;
  if (tosk::DecodePdd(again, &deal2, &tricks2) != tosk::RecordStatus::kOk) std::abort();
  if (std::memcmp(&deal, &deal2, sizeof deal) || std::memcmp(&tricks, &tricks2, sizeof tricks)) std::abort();
  if (std::memcmp(again.bytes + tosk::kTrickDigitsOffset, record.bytes + tosk::kTrickDigitsOffset,
                  tosk::kTrickDigitCount))
    std::abort();
  tosk::PbbRecord pbb;
  if (tosk::PddToPbb(record, &pbb) != tosk::RecordStatus::kOk) std::abort();
  return 0;
}
