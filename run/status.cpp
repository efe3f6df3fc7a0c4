/*
 * Turns errno values and the program's own not-regular codes into message text, and formats a
 * status as path, then reason.
 */
#include "run/status.h"

#include <cstring>

namespace tosk {

std::string ErrorText(int err) {
  if (err == kErrNotRegularFile) return "not a regular file (a FIFO, device or socket): tosk writes only files";
  if (err == kErrNotRegularInput) return "not a regular file (a FIFO, device or socket): tosk reads deal files only from files";
  // An error number of 0 still yields a message, so an IOError never has an empty reason.
  return err != 0 ? std::strerror(err) : "input/output error";
}

Status Status::IOError(std::string path, int err) {
  return Status(Code::kIOError, std::move(path), ErrorText(err), err);
}

std::string Status::ToString() const {
  if (ok()) return "OK";
  return path_.empty() ? reason_ : path_ + ": " + reason_;
}

}  // namespace tosk
