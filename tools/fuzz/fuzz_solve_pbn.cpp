// The PBN reader of `tosk solve` on arbitrary bytes: blocks hold every non-blank
// line of the file once, in order, within their text; tag and deal parsing stay
// inside the line; a deal that parses formats to text that parses back to the
// same deal; a block written as solved, read back, gives its tricks again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "solve/block_text.h"
#include "solve/deal_text.h"
#include "solve/pbn_blocks.h"

namespace {

// Files per process, rewritten for every input: the reader opens files. Removed
// when the fuzzer exits, so that runs do not fill /tmp.
std::string scratchPaths[2];

void RemoveScratch() {
  for (const std::string& path : scratchPaths)
    if (!path.empty()) unlink(path.c_str());
}

const std::string& ScratchPath(int k) {
  if (scratchPaths[k].empty()) {
    char name[] = "/tmp/fuzz_solve_pbn_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    if (scratchPaths[0].empty() && scratchPaths[1].empty()) std::atexit(RemoveScratch);
    scratchPaths[k] = name;
  }
  return scratchPaths[k];
}

void WriteScratch(int k, const std::string& text) {
  std::FILE* f = std::fopen(ScratchPath(k).c_str(), "wb");
  if (!f) std::abort();
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

// A block written as solved and read back: when its last line is a solution
// line (not swallowed by a commentary the block leaves open), it holds tricks.
void CheckWrittenBack(const std::string& written, const tosk::DdTrickTable& tricks) {
  WriteScratch(1, written);
  tosk::PbnBlockReader back;
  if (!back.Open(ScratchPath(1))) std::abort();
  tosk::PbnBlock read, last;
  while (back.Next(&read)) last = read;
  if (last.lineCount() == 0) std::abort();
  int i = last.lineCount() - 1;
  if (!tosk::IsSolutionComment(last, i)) return;
  // That line alone: a line the old tags' commentary hid stands in the open once
  // those tags are rewritten, and ReadSolutionLine reads a block's first one.
  tosk::PbnBlock only;
  only.text = std::string(last.Line(i));
  only.lines.push_back(tosk::PbnLine{0, uint32_t(only.text.size()), false});
  tosk::DdTrickTable again{};
  if (!tosk::ReadSolutionLine(only, &again) || std::memcmp(&again, &tricks, sizeof tricks) != 0)
    std::abort();
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void CheckDeal(std::string_view value) {
  tosk::SolveDeal deal;
  if (tosk::ParseDealTag(value, &deal) != tosk::DealTagStatus::kOk) return;
  char text[tosk::kDealTagTextSize];
  tosk::FormatDealTag(deal, text);
  tosk::SolveDeal again;
  if (tosk::ParseDealTag(std::string_view(text, sizeof text), &again) != tosk::DealTagStatus::kOk ||
      again.firstSeat != deal.firstSeat ||
      std::memcmp(&again.hands, &deal.hands, sizeof deal.hands) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  WriteScratch(0, input);
  tosk::PbnBlockReader reader;
  if (!reader.Open(ScratchPath(0))) std::abort();
  tosk::PbnBlock block;
  int64_t lastLine = 0;
  size_t textBytes = 0;
  std::string firstSolvedBlock;
  while (reader.Next(&block)) {
    if (block.lineCount() == 0 || block.firstLine <= lastLine) std::abort();
    lastLine = block.firstLine + block.lineCount() - 1;
    for (int i = 0; i < block.lineCount(); ++i) {
      std::string_view line = block.Line(i);
      if (!Inside(line, block.text)) std::abort();
      textBytes += line.size();
      tosk::PbnTag tag;
      if (!tosk::ParseTagLine(line, &tag)) continue;
      if (!Inside(tag.name, line) || !Inside(tag.value, line) || tag.name.empty()) std::abort();
      if (tag.name == "Deal") CheckDeal(tag.value);
    }
    if (firstSolvedBlock.empty()) {
      // Written with made-up tricks, as a resumed run reads its own output back.
      tosk::SolveDeal deal{};
      tosk::DdTrickTable tricks{};
      for (int g = 0; g < tosk::kTrickGroups; ++g)
        for (int d = 0; d < tosk::kDenominations; ++d)
          tricks.tricks[g][d] = uint8_t((size + size_t(g * 5 + d)) % 14);
      tosk::ParResult par;
      tosk::SolvedDeal solved{&deal, &tricks, &par};
      tosk::AppendBlockText(block, -1, &solved, &firstSolvedBlock);
      std::string copied;
      tosk::AppendBlockText(block, -1, nullptr, &copied);
      // A copied block is nothing, or its lines and the blank line that ends it.
      if (!copied.empty() && (copied.size() <= 4 || copied.compare(copied.size() - 4, 4, "\r\n\r\n") != 0))
        std::abort();
      CheckWrittenBack(firstSolvedBlock, tricks);
    }
  }
  if (reader.readError()) std::abort();
  if (textBytes > size) std::abort();
  return 0;
}
