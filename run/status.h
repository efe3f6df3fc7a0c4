// What a reader or writer of files reports: success, or a failure with the file
// it concerns and the system's reason. Cheap to copy; ToString() gives the one
// line every front end prints, "PATH: reason".
#pragma once
#include <string>
#include <utility>

namespace tosk {

// An error number beside the system's: an output that exists and is not a
// regular file (a FIFO, device, socket), which tosk never writes into.
constexpr int kErrNotRegularFile = 0x10001;
// A deal file to read that is not a regular file: records are mapped and
// sought, and a FIFO would hold the run until some writer came.
constexpr int kErrNotRegularInput = 0x10002;
// The reason for an error number: strerror, or tosk's own text for its own
// numbers; 0 (a failure that left no number) reads "input/output error".
std::string ErrorText(int err);

class Status {
 public:
  enum class Code {
    kOk,
    kIOError,   // the system refused: reason is strerror of the errno
    kCorrupt,   // the file's content is not what it should be
    kBusy,      // another run holds the file
    kRefused,   // a check before the run: nothing was touched
  };

  Status() = default;
  static Status OK() { return Status(); }
  // err 0 (a failure that left no errno) reads as "input/output error".
  static Status IOError(std::string path, int err);
  static Status IOError(std::string path, std::string reason) {
    return Status(Code::kIOError, std::move(path), std::move(reason), 0);
  }
  static Status Corrupt(std::string path, std::string reason) {
    return Status(Code::kCorrupt, std::move(path), std::move(reason), 0);
  }
  static Status Busy(std::string path, std::string reason) {
    return Status(Code::kBusy, std::move(path), std::move(reason), 0);
  }
  static Status Refused(std::string path, std::string reason) {
    return Status(Code::kRefused, std::move(path), std::move(reason), 0);
  }

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  int errorNumber() const { return errno_; }  // 0 unless an IOError from an errno
  // "PATH: reason" ("OK" when ok(); the reason alone when no path is known).
  std::string ToString() const;

 private:
  Status(Code code, std::string path, std::string reason, int err)
      : code_(code), path_(std::move(path)), reason_(std::move(reason)), errno_(err) {}

  Code code_ = Code::kOk;
  std::string path_;
  std::string reason_;
  int errno_ = 0;
};

}  // namespace tosk
