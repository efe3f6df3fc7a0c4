/*
 * Keeps a fixed number of report lines. Text is formatted into currentLine, and AddLine moves it
 * into the next free slot, or over the last slot once all are used. Page padding, copying and
 * saving work on the same slots. Text joins every slot, used or not, with CRLF and hands the
 * result to the atomic writer.
 */
#include "run/report_buffer.h"

#include <cerrno>
#include <cstdio>

#include "run/atomic_file.h"
#include "run/paths.h"

namespace tosk {

ReportBuffer::ReportBuffer(int capacity, int linesPerPage)
    : lines_(capacity), capacity_(capacity), linesPerPage_(linesPerPage) {}

void ReportBuffer::AppendV(const char* format, va_list args) {
  char buf[512];
  va_list copy;
  // The first vsnprintf consumes args, so a copy is kept for the second pass that text too long
  // for buf needs.
  va_copy(copy, args);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  if (n < 0) {
    va_end(copy);
    return;
  }
  if (size_t(n) < sizeof buf) {
    currentLine.append(buf, size_t(n));
  } else {
    // n excludes the terminator. A 600-character result formats into 601 bytes and is then cut
    // back to 600.
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    big.resize(size_t(n));
    currentLine += big;
  }
  va_end(copy);
}

void ReportBuffer::Append(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendV(format, args);
  va_end(args);
}

void ReportBuffer::Line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendV(format, args);
  va_end(args);
  AddLine();
}

void ReportBuffer::AddLine() {
  if (capacity_ <= 0) {
    currentLine.clear();
    return;
  }
  // With capacity 3 and three lines stored, count stays 3 and each further line overwrites slot 2.
  int slot = count_ < capacity_ ? count_ : capacity_ - 1;
  lines_[slot].swap(currentLine);
  currentLine.clear();
  if (count_ < capacity_) ++count_;
}

void ReportBuffer::KeepLinesTogether(int n) {
  if (linesPerPage_ <= 0) return;  // a document that says nothing of pages
  int free = linesPerPage_ - (count_ % linesPerPage_);
  if (n <= free) return;
  // Padding stops at capacity, since AddLine would otherwise keep overwriting the last slot.
  for (int i = 0; i < free && count_ < capacity_; ++i) {
    currentLine.clear();
    AddLine();
  }
}

void ReportBuffer::Clear() {
  for (std::string& s : lines_) s.clear();
  count_ = 0;
  currentLine.clear();
}

// currentLine stays as it was; only the stored lines and the sizes are taken.
void ReportBuffer::CopyFrom(const ReportBuffer& other) {
  lines_ = other.lines_;
  count_ = other.count_;
  capacity_ = other.capacity_;
  linesPerPage_ = other.linesPerPage_;
}

void ReportBuffer::Assign(const std::vector<std::string>& lines, int count) {
  // At most capacity lines are taken, missing ones become empty, and count is clamped to
  // 0..capacity.
  for (int i = 0; i < capacity_; ++i) lines_[i] = i < int(lines.size()) ? lines[i] : std::string();
  count_ = count < 0 ? 0 : (count > capacity_ ? capacity_ : count);
}

std::string ReportBuffer::Text() const {
  std::string out;
  out.reserve(size_t(capacity_) * 16);
  for (const std::string& s : lines_) {
    out += s;
    out += "\r\n";
  }
  return out;
}

Status ReportBuffer::SaveToTextFile(const std::string& path) const { return WriteFileAtomically(path, Text()); }

void WriteFileErrorLines(ReportBuffer& report, const std::string& label, const Status& status, FileErrorForm form) {
  report.AddLine();
  if (!label.empty()) {
    report.AppendText(label);
    report.AppendText(FullPathName(status.path()));
    report.AddLine();
  }
  // Only an IOError carrying ENOENT counts as missing, and only kMissingNotFound words it
  // differently.
  const bool missing = status.code() == Status::Code::kIOError && status.errorNumber() == ENOENT;
  report.Line("%s", form == FileErrorForm::kMissingNotFound && missing ? "File not found" : "File error");
  if (form == FileErrorForm::kWithReason) report.Line("%s", status.reason().c_str());
}

void WriteFileErrorLine(ReportBuffer& report, FileAction action, const std::string& path) {
  report.Line("File error: cannot %s %s", action == FileAction::kCreate ? "create" : "write", path.c_str());
}

}  // namespace tosk
