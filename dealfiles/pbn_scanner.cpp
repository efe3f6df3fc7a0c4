#include "dealfiles/pbn_scanner.h"

#include <emmintrin.h>

#include <cstring>

namespace tosk {
namespace {

constexpr char kDealTag[] = "[Deal \"";   // 7 bytes
constexpr char kEventTag[] = "[Event ";   // 7 bytes
constexpr char kSolution[] = "%%!R ";     // 5 bytes
constexpr size_t kTagLength = 7;
constexpr size_t kSolutionLength = 5;

bool IsSeatLetter(uint8_t c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; }

bool At(const uint8_t* p, const char* text, size_t n) { return std::memcmp(p, text, n) == 0; }

// The first i >= from where data[i], data[i + 1] is "[D" or, with solutions set,
// "[E" or "%%": the places where a tag or comment that matters can start. size when
// there is none (a lone byte at the end is left for the caller's checks). Sixteen
// positions at a time: most of a PBN file is skipped here.
size_t FindCandidate(const uint8_t* data, size_t from, size_t size, bool solutions) {
  const __m128i bracket = _mm_set1_epi8('['), dealD = _mm_set1_epi8('D');
  const __m128i eventE = _mm_set1_epi8('E'), percent = _mm_set1_epi8('%');
  size_t i = from;
  for (; i + 17 <= size; i += 16) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
    __m128i second = _mm_cmpeq_epi8(next, dealD);
    if (solutions) second = _mm_or_si128(second, _mm_cmpeq_epi8(next, eventE));
    __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(here, bracket), second);
    if (solutions) hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpeq_epi8(here, percent), _mm_cmpeq_epi8(next, percent)));
    int mask = _mm_movemask_epi8(hit);
    if (mask) return i + size_t(__builtin_ctz(unsigned(mask)));
  }
  for (; i + 1 < size; ++i) {
    uint8_t a = data[i], b = data[i + 1];
    if ((a == '[' && (b == 'D' || (solutions && b == 'E'))) || (solutions && a == '%' && b == '%')) return i;
  }
  return size;
}

}  // namespace

void PbnScanner::Malformed(size_t at, RecordStatus status) {
  ++malformed_;
  sink_.OnMalformed(consumed_ + at, status);
}

size_t PbnScanner::Scan(const uint8_t* data, size_t size, bool atEnd) {
  size_t pos = 0;
  while (pos < size) {
    const bool awaiting = state_ == State::kAwaitingSolution;
    size_t i = FindCandidate(data, pos, size, awaiting);
    if (i >= size) {
      // Nothing starts before the last byte, which may begin a tag that goes on in
      // the next piece.
      uint8_t last = data[size - 1];
      pos = !atEnd && (last == '[' || last == '%') ? size - 1 : size;
      break;
    }
    if (state_ == State::kSeekingDeal) {
      if (size - i < kPbnLookahead && !atEnd) {
        pos = i;
        break;
      }
      if (size - i < kTagLength || !At(data + i, kDealTag, kTagLength)) {
        pos = i + 1;
        continue;
      }
      // A deal tag: the seat letter and colon, then the hand part.
      size_t p = i + kTagLength;
      if (p >= size || !IsSeatLetter(data[p])) {
        pos = p + 1 <= size ? p + 1 : size;
        continue;
      }
      ++p;
      if (p >= size || data[p] != ':') {
        pos = p + 1 <= size ? p + 1 : size;
        continue;
      }
      ++p;
      if (size - p < size_t(kHandTextSize)) {  // the file ends inside the hand part
        Malformed(i, RecordStatus::kTruncated);
        pos = p;
        continue;
      }
      DealMasks deal;
      RecordStatus status = DecodeHandText(reinterpret_cast<const char*>(data + p), &deal);
      if (status != RecordStatus::kOk) {
        Malformed(i, status);
        pos = p;
        continue;
      }
      std::memcpy(pending_.bytes, data + p, kHandTextSize);
      pendingDeal_ = deal;
      state_ = State::kAwaitingSolution;
      pos = p + kHandTextSize;
      continue;
    }

    // Awaiting the solution: the next deal tag, event tag or solution comment decides.
    if (size - i < kSolutionLength + kTrickDigitCount && !atEnd) {
      pos = i;
      break;
    }
    size_t left = size - i;
    if (data[i] == '[') {
      if (left >= kTagLength && At(data + i, kEventTag, kTagLength)) {
        state_ = State::kSeekingDeal;  // a deal without solution
        pos = i + kTagLength;
      } else if (left >= kTagLength && At(data + i, kDealTag, kTagLength)) {
        state_ = State::kSeekingDeal;  // the new deal replaces the waiting one
        pos = i;
      } else {
        pos = i + 1;
      }
      continue;
    }
    if (left < kSolutionLength || !At(data + i, kSolution, kSolutionLength)) {
      pos = i + 1;
      continue;
    }
    size_t p = i + kSolutionLength;
    state_ = State::kSeekingDeal;
    if (size - p < size_t(kTrickDigitCount)) {  // the file ends inside the digits
      Malformed(i, RecordStatus::kTruncated);
      pos = p;
      continue;
    }
    DdTrickTable tricks;
    RecordStatus status = DecodeTrickDigits(reinterpret_cast<const char*>(data + p), &tricks);
    if (status != RecordStatus::kOk) {
      Malformed(i, status);
      pos = p;
      continue;
    }
    pending_.bytes[kHandTextSize] = '!';
    std::memcpy(pending_.bytes + kTrickDigitsOffset, data + p, kTrickDigitCount);
    pending_.bytes[kPddRecordSize - 1] = '\n';
    ++records_;
    sink_.OnDeal(pending_, pendingDeal_, tricks);
    pos = p + kTrickDigitCount;
  }
  if (atEnd) pos = size;
  consumed_ += pos;
  return pos;
}

}  // namespace tosk
