/*
 * Splits a PBN file into blocks of one game each for the solve command. PbnBlockReader reads
 * through a 1 MB buffer a line at a time, dropping a trailing CR and a leading UTF-8 byte-order
 * mark. Next gathers lines until a blank line outside commentary, or until a repeated Event, Board
 * or Deal tag once a Deal has been seen; that line is held pending to open the next block. The
 * brace-commentary state carries across lines and blocks, and each stored line records whether it
 * began in commentary so tag parsing can skip it. CountDealTags runs the reader over a whole file.
 */
#include "solve/pbn_blocks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/atomic_file.h"
#include "run/status.h"

namespace tosk {
namespace {

constexpr size_t kReadBufferBytes = size_t(1) << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool IsBlank(std::string_view line) {
  for (char c : line)
    if (!IsSpace(c)) return false;
  return true;
}

// The commentary state after line, given the state at its start. A "%" line is
// an escape line; ";" comments out the rest of a line; braces inside a tag's
// quoted value are text.
bool CommentaryAfter(std::string_view line, bool in) {
  // An escape line outside commentary neither opens nor closes commentary, whatever braces it
  // holds.
  if (!in && !line.empty() && line[0] == '%') return false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (in) {
      if (c == '}') in = false;
    } else if (quoted) {
      // A backslash skips the next character, so \" does not end the quoted value.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '{') {
      in = true;
    } else if (c == ';') {
      // After a semicolon nothing more is scanned, so a brace there opens no commentary.
      break;
    }
  }
  // For example, "[Note \"{x}\"] {start" returns true: the quoted brace is text, the last one
  // opens commentary for the next line.
  return in;
}

// Tags that a game holds once: meeting one again means the next game has begun
// without the blank line between games.
bool IsGameStartTag(std::string_view name) {
  return name == "Event" || name == "Board" || name == "Deal";
}

}  // namespace

bool ParseTagLine(std::string_view line, PbnTag* tag) {
  size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  if (i == line.size() || line[i] != '[') return false;
  size_t nameStart = ++i;
  while (i < line.size() && !IsSpace(line[i]) && line[i] != '"' && line[i] != ']') ++i;
  if (i == nameStart) return false;
  std::string_view name = line.substr(nameStart, i - nameStart);
  while (i < line.size() && IsSpace(line[i])) ++i;
  if (i == line.size() || line[i] != '"') return false;
  size_t valueStart = ++i;
  while (i < line.size() && line[i] != '"') {
    if (line[i] == '\\') ++i;
    ++i;
  }
  // An unterminated value, or one ending in a backslash, fails; nothing after the closing quote is
  // examined.
  if (i >= line.size()) return false;
  tag->name = name;
  // Name and value are views into line, valid only while that text is.
  tag->value = line.substr(valueStart, i - valueStart);
  return true;
}

PbnBlockReader::PbnBlockReader() : buffer_(new char[kReadBufferBytes]) {}

PbnBlockReader::~PbnBlockReader() {
  if (file_) std::fclose(file_);
}

bool PbnBlockReader::Open(const std::string& path) {
  Status opened;
  const int fd = OpenRegularFile(path, O_RDONLY, kErrNotRegularInput, &opened);
  errno_ = opened.errorNumber();
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    errno_ = errno;
    ::close(fd);
    return false;
  }
  return true;
}

bool PbnBlockReader::ReadLine() {
  line_.clear();
  bool any = false;
  while (true) {
    // The buffer is refilled only when used up, and never again after end of file.
    if (pos_ == used_) {
      if (eof_) break;
      used_ = std::fread(buffer_.get(), 1, kReadBufferBytes, file_);
      pos_ = 0;
      if (used_ == 0) {
        eof_ = true;
        // A short read at end of file and a failed read look alike here, so ferror tells them
        // apart for readError().
        if (std::ferror(file_)) readError_ = true;
        break;
      }
    }
    const char* start = buffer_.get() + pos_;
    size_t left = used_ - pos_;
    any = true;
    const char* nl = static_cast<const char*>(std::memchr(start, '\n', left));
    if (nl) {
      line_.append(start, size_t(nl - start));
      pos_ += size_t(nl - start) + 1;
      break;
    }
    // A line longer than what remains in the buffer continues with the next fill.
    line_.append(start, left);
    pos_ = used_;
  }
  // A last line with no newline still counts; false comes only when no bytes at all remained.
  if (!any) return false;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  ++lineNumber_;
  if (first_) {
    first_ = false;
    // Only the first line of the file is checked for the byte-order mark.
    if (line_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      bom_ = true;
      line_.erase(0, 3);
    }
  }
  return true;
}

bool PbnBlockReader::Next(PbnBlock* block) {
  block->Clear();
  if (!file_) return false;
  bool seen[3] = {false, false, false};  // Event, Board, Deal
  while (true) {
    if (!pending_ && !ReadLine()) break;
    pending_ = false;
    bool startsIn = inCommentary_;
    // Blank lines inside commentary belong to the block; blank lines before a block's first line
    // are skipped.
    if (!startsIn && IsBlank(line_)) {
      if (block->lines.empty()) continue;
      return true;
    }
    PbnTag tag;
    if (!startsIn && ParseTagLine(line_, &tag) && IsGameStartTag(tag.name)) {
      int k = tag.name == "Event" ? 0 : tag.name == "Board" ? 1 : 2;
      // A repeated Event, Board or Deal splits the block only once a Deal has been seen: Event,
      // Board, Deal, Event gives two blocks, Event, Event with no Deal stays one.
      if (seen[k] && seen[2]) {
        pending_ = true;  // this line opens the next block
        return true;
      }
      seen[k] = true;
    }
    inCommentary_ = CommentaryAfter(line_, startsIn);
    // Line offsets and lengths are stored in 32 bits, so a block's text must stay within
    // UINT32_MAX.
    if (block->text.size() + line_.size() > UINT32_MAX) {
      readError_ = true;  // a "line" of 4 GB is not a PBN file
      return false;
    }
    // firstLine is the file line number of the block's first stored line.
    if (block->lines.empty()) block->firstLine = lineNumber_;
    block->lines.push_back(PbnLine{uint32_t(block->text.size()), uint32_t(line_.size()), startsIn});
    block->text.append(line_);
  }
  // At end of file a block without a closing blank line is still returned.
  return !block->lines.empty();
}

int64_t CountDealTags(const std::string& path) {
  PbnBlockReader reader;
  if (!reader.Open(path)) return -1;
  int64_t count = 0;
  PbnBlock block;
  while (reader.Next(&block)) {
    for (int i = 0; i < block.lineCount(); ++i) {
      PbnTag tag;
      if (!block.lines[i].inCommentary && ParseTagLine(block.Line(i), &tag) && tag.name == "Deal")
        ++count;
    }
  }
  // A read error gives -1 even when deals were already counted, as does a file that cannot be
  // opened.
  return reader.readError() ? -1 : count;
}

}  // namespace tosk
