// The PBN scanner on arbitrary bytes: every record it emits is a valid deal, and
// cutting the input into pieces (at a point taken from the input) changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dealfiles/pbb_record.h"
#include "dealfiles/pbn_scanner.h"

namespace {

struct Sink : tosk::PbnDealSink {
  std::string records;
  void OnDeal(const tosk::PddRecord& r, const tosk::DealMasks&, const tosk::DdTrickTable&) override {
    tosk::PbbRecord pbb;
    if (tosk::PddToPbb(r, &pbb) != tosk::RecordStatus::kOk) std::abort();
    records.append(r.bytes, tosk::kPddRecordSize);
  }
};

std::string ScanInPieces(const uint8_t* data, size_t size, size_t piece, uint64_t* malformed) {
  Sink sink;
  tosk::PbnScanner scanner(sink);
  std::string window;
  size_t fed = 0;
  do {
    size_t n = std::min(piece, size - fed);
    window.append(reinterpret_cast<const char*>(data) + fed, n);
    fed += n;
    bool atEnd = fed == size;
    size_t used = scanner.Scan(reinterpret_cast<const uint8_t*>(window.data()), window.size(), atEnd);
    if (used > window.size() || (atEnd && used != window.size())) std::abort();
    window.erase(0, used);
    // The scanner never holds back more than one decision's worth of bytes.
    if (!atEnd && window.size() > tosk::kPbnLookahead + piece) std::abort();
  } while (fed < size);
  *malformed = scanner.malformedCount();
  return sink.records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t piece = size > 0 ? 1 + data[0] % 97 : 1;
  uint64_t malformedWhole = 0, malformedPieces = 0;
  std::string whole = ScanInPieces(data, size, size > 0 ? size : 1, &malformedWhole);
  std::string pieces = ScanInPieces(data, size, piece, &malformedPieces);
  if (whole != pieces || malformedWhole != malformedPieces) std::abort();
  return 0;
}
