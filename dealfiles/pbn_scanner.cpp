#include "dealfiles/pbn_scanner.h"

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

}  // namespace

void PbnScanner::Malformed(size_t at, RecordStatus status) {
  ++malformed_;
  sink_.OnMalformed(consumed_ + at, status);
}

size_t PbnScanner::Scan(const uint8_t* data, size_t size, bool atEnd) {
  size_t pos = 0;
  // Positions of the next "[" and "%" at or after pos (size when none).
  size_t nextBracket = 0, nextPercent = 0;
  bool bracketValid = false, percentValid = false;
  auto findFrom = [&](uint8_t c, size_t from) -> size_t {
    const void* hit = from < size ? std::memchr(data + from, c, size - from) : nullptr;
    return hit ? size_t(static_cast<const uint8_t*>(hit) - data) : size;
  };

  while (pos < size) {
    if (!bracketValid || nextBracket < pos) {
      nextBracket = findFrom('[', pos);
      bracketValid = true;
    }
    if (state_ == State::kSeekingDeal) {
      size_t i = nextBracket;
      if (i >= size) {
        pos = size;
        break;
      }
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

    // Awaiting the solution: the next "[" or "%" decides.
    if (!percentValid || nextPercent < pos) {
      nextPercent = findFrom('%', pos);
      percentValid = true;
    }
    size_t i = nextBracket < nextPercent ? nextBracket : nextPercent;
    if (i >= size) {
      pos = size;
      break;
    }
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
