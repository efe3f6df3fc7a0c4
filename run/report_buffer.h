// The report: a fixed list of text lines that every run writes, the document
// keeps and the view shows. Lines are composed in currentLine and then added.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "run/status.h"

namespace tosk {

class ReportBuffer {
 public:
  explicit ReportBuffer(int capacity = 2600, int linesPerPage = 93);

  // Appends printf-formatted text to currentLine (the formats are the output).
  void Append(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendV(const char* format, va_list args);
  void AppendText(std::string_view text) { currentLine.append(text); }

  // Stores currentLine in the next slot and empties it. On a full buffer the line
  // replaces the last slot, so nothing is ever written past the capacity.
  void AddLine();
  // Appends formatted text and adds the line in one go.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Pads with empty lines so that a block of n lines does not cross a page.
  void KeepLinesTogether(int n);
  void Clear();
  void CopyFrom(const ReportBuffer& other);

  // Every slot (capacity lines), each followed by "\r\n", written under a
  // temporary name and renamed over path once complete. An IOError when the
  // file cannot be created or written, the old file then untouched.
  Status SaveToTextFile(const std::string& path) const;
  // The text SaveToTextFile writes.
  std::string Text() const;

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  int linesPerPage() const { return linesPerPage_; }
  const std::string& line(int i) const { return lines_[i]; }
  const std::vector<std::string>& lines() const { return lines_; }
  // For loaders (the document file): replaces the content.
  void Assign(const std::vector<std::string>& lines, int count);

  std::string currentLine;

 private:
  std::vector<std::string> lines_;
  int count_ = 0;
  int capacity_;
  int linesPerPage_;
};

// How the report names a file that could not be read or written.
enum class FileErrorForm {
  kFileError,         // "File error"
  kMissingNotFound,   // "File not found" when the file does not exist, else "File error"
  kWithReason,        // "File error", then the reason on a line of its own
};
// The report's block for a failed file: an empty line, then label and the full
// path name of status.path() (no such line when label is empty), then the line
// form says. Every run kind writes its file failures through here.
void WriteFileErrorLines(ReportBuffer& report, const std::string& label, const Status& status,
                         FileErrorForm form = FileErrorForm::kFileError);
// The one-line form the deal-generating runs write under their summary:
// "File error: cannot create PATH" or "File error: cannot write PATH", the path
// as the user named it.
enum class FileAction { kCreate, kWrite };
void WriteFileErrorLine(ReportBuffer& report, FileAction action, const std::string& path);

}  // namespace tosk
