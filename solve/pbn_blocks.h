// Reading a PBN file as `tosk solve` needs it: block by block, every line kept as
// it was. A block is a run of lines up to a blank line (PBN's game separator); a
// blank line inside a {commentary} does not end a block. Lines lose their line
// end (LF or CR LF); a byte-order mark at the start of the file is set aside.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tosk {

struct PbnLine {
  uint32_t start;     // offset in PbnBlock::text
  uint32_t size;
  bool inCommentary;  // begins inside a {commentary}: not a tag, whatever it looks like
};

struct PbnBlock {
  std::string text;  // the block's lines, concatenated without line ends
  std::vector<PbnLine> lines;
  int64_t firstLine = 0;  // 1-based line number of the first line in the file

  int lineCount() const { return int(lines.size()); }
  std::string_view Line(int i) const {
    return std::string_view(text).substr(lines[i].start, lines[i].size);
  }
  void Clear() {
    text.clear();
    lines.clear();
  }
};

// A tag pair line: [Name "value"]. Value quotes escaped with a backslash stay
// escaped in value.
struct PbnTag {
  std::string_view name;
  std::string_view value;
};
bool ParseTagLine(std::string_view line, PbnTag* tag);

class PbnBlockReader {
 public:
  PbnBlockReader();
  ~PbnBlockReader();
  PbnBlockReader(const PbnBlockReader&) = delete;
  PbnBlockReader& operator=(const PbnBlockReader&) = delete;

  // False when the file cannot be opened; lastErrno() tells why.
  bool Open(const std::string& path);
  int lastErrno() const { return errno_; }
  bool hadByteOrderMark() const { return bom_; }

  // The next block (reusing block's storage); false at the end of the file or on
  // a read error (readError()).
  bool Next(PbnBlock* block);
  bool readError() const { return readError_; }

 private:
  bool ReadLine();  // into line_; false at the end

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0, pos_ = 0;
  bool eof_ = false;
  bool readError_ = false;
  bool bom_ = false;
  bool first_ = true;
  int errno_ = 0;
  int64_t lineNumber_ = 0;
  bool inCommentary_ = false;  // the state at the start of the next line
  std::string line_;
  bool pending_ = false;  // line_ holds a line read but not yet taken
};

// Counts the lines that start with "[Deal " (white space before it allowed): the
// deals a solve run will meet, for its progress total. -1 when the file cannot be read.
int64_t CountDealTags(const std::string& path);

}  // namespace tosk
