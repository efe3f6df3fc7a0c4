/*
 * Wraps POSIX file descriptors for files of fixed-size records. BinaryFile owns one descriptor and
 * keeps the last errno; in kReplace mode it writes a temporary file that Commit renames over the
 * target and Abandon removes. RecordReader and RecordWriter each own a BinaryFile and move records
 * through one large heap buffer, so most per-record calls only copy memory. The writer's ok_ flag
 * is sticky: once a flush, write, seek or truncate fails, later Close and Commit calls report
 * failure. MappedFile maps the first bytes of a file read-only and keeps no descriptor once Map
 * returns.
 */
#include "dealfiles/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tosk {

bool BinaryFile::Open(const std::string& path, Mode mode) {
  // Abandon first, so reopening an object closes the old descriptor and discards any uncommitted
  // temporary.
  Abandon();
  writePath_ = path;
  created_ = false;
  if (mode == Mode::kReplace) {
    // In kReplace mode the target is never opened here. The descriptor and writePath_ both come
    // from the temporary.
    errno_ = CreateTemporary(path, &temporary_);
    if (errno_ != 0) return false;
    fd_ = temporary_.fd;
    temporary_.fd = -1;  // closed by Close()
    writePath_ = temporary_.path;
    return true;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kRead: flags |= O_RDONLY; break;
    case Mode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::kUpdate: flags |= O_RDWR | O_CREAT; break;
    case Mode::kReplace: break;
  }
  // A file read or appended to must be a regular file, and is opened without
  // waiting on a FIFO. (kCreate is left to work files, which the operation
  // names itself.)
  if (mode == Mode::kRead || mode == Mode::kUpdate) {
    struct stat st;
    // created_ is true only when stat reports that the path does not exist before this open.
    // Unlink in RecordWriter::Abandon relies on this flag.
    created_ = mode == Mode::kUpdate && ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
    Status opened;
    fd_ = OpenRegularFile(path, flags, mode == Mode::kRead ? kErrNotRegularInput : kErrNotRegularFile, &opened);
    errno_ = opened.errorNumber();
  } else {
    fd_ = ::open(path.c_str(), flags, 0666);
    errno_ = fd_ < 0 ? errno : 0;
  }
  return fd_ >= 0;
}

bool BinaryFile::Close() {
  if (fd_ < 0) return true;
  // fd_ is reset even when close fails, so a second Close returns true and never closes the number
  // again.
  bool ok = ::close(fd_) == 0;
  if (!ok) errno_ = errno;
  fd_ = -1;
  return ok;
}

bool BinaryFile::Commit() {
  Close();
  // Without a temporary, Commit returns false if any earlier call recorded an errno, not just the
  // close.
  if (temporary_.path.empty()) return errno_ == 0;
  const int err = ReplaceFile(temporary_.path, temporary_.target);
  // ForgetTemporary is told to delete the file only when the rename failed.
  ForgetTemporary(&temporary_, err != 0);
  if (err != 0) errno_ = err;
  return err == 0;
}

void BinaryFile::Abandon() {
  Close();
  if (!temporary_.path.empty()) ForgetTemporary(&temporary_, true);
}

uint64_t BinaryFile::Length() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return uint64_t(st.st_size);
}

size_t BinaryFile::Read(void* data, size_t size) {
  size_t done = 0;
  auto* p = static_cast<uint8_t*>(data);
  while (done < size) {
    ssize_t n = ::read(fd_, p + done, size - done);
    // A read interrupted by a signal is retried. A return of 0 (end of file) ends the loop, so the
    // caller sees a short count.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) errno_ = errno;
      break;
    }
    done += size_t(n);
  }
  return done;
}

size_t BinaryFile::ReadAt(void* data, size_t size, uint64_t offset, int* error) const {
  size_t done = 0;
  auto* p = static_cast<uint8_t*>(data);
  *error = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, p + done, size - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) *error = errno;
      break;
    }
    done += size_t(n);
  }
  return done;
}

bool BinaryFile::WriteAll(const void* data, size_t size) {
  auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 is treated as EIO. Retrying it could loop forever.
      errno_ = n < 0 ? errno : EIO;
      return false;
    }
    p += n;
    size -= size_t(n);
  }
  return true;
}

bool BinaryFile::Seek(uint64_t offset) {
  if (::lseek(fd_, off_t(offset), SEEK_SET) >= 0) return true;
  errno_ = errno;
  return false;
}

bool BinaryFile::SeekEnd(uint64_t* length) {
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end >= 0) {
    *length = uint64_t(end);
    return true;
  }
  errno_ = errno;
  return false;
}

bool BinaryFile::Truncate(uint64_t length) {
  if (::ftruncate(fd_, off_t(length)) == 0) return true;
  errno_ = errno;
  return false;
}

RecordReader::RecordReader(int recordSize, size_t bufferBytes)
    : recordSize_(recordSize),
      bufferSize_(std::max<size_t>(1, bufferBytes / size_t(recordSize)) * size_t(recordSize)) {
  buffer_.reset(new uint8_t[bufferSize_]);
}

bool RecordReader::Open(const std::string& path) {
  // Counters are cleared before the open, so a failed open leaves a reader that returns no
  // records.
  bufferPos_ = bufferEnd_ = 0;
  recordsRead_ = recordsBuffered_ = 0;
  fileLength_ = recordCount_ = 0;
  if (!file_.Open(path, BinaryFile::Mode::kRead)) return false;
  fileLength_ = file_.Length();
  // Integer division drops a trailing partial record. For example, 200 bytes of 89-byte records
  // counts as 2.
  recordCount_ = fileLength_ / uint64_t(recordSize_);
  return true;
}

bool RecordReader::Fill() {
  uint64_t left = recordCount_ - recordsBuffered_;
  if (left == 0) return false;
  size_t want = size_t(std::min<uint64_t>(left, bufferSize_ / size_t(recordSize_)));
  // Dividing by the record size discards any partial record read at a shrunken end.
  size_t got = file_.Read(buffer_.get(), want * size_t(recordSize_)) / size_t(recordSize_);
  bufferPos_ = 0;
  bufferEnd_ = got * size_t(recordSize_);
  recordsBuffered_ += got;
  // A file that shrank under us ends early.
  if (got < want) recordCount_ = recordsBuffered_;
  return got > 0;
}

size_t RecordReader::Read(void* out, size_t maxRecords) {
  auto* dst = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < maxRecords) {
    if (bufferPos_ == bufferEnd_) {
      // Large requests skip the buffer.
      uint64_t left = recordCount_ - recordsBuffered_;
      size_t want = size_t(std::min<uint64_t>(left, maxRecords - done));
      if (want == 0) break;
      // The buffer is empty here. A request of at least a whole buffer is read straight into out,
      // which avoids copying it twice.
      if (want * size_t(recordSize_) >= bufferSize_) {
        size_t got = file_.Read(dst + done * size_t(recordSize_), want * size_t(recordSize_)) /
                     size_t(recordSize_);
        recordsBuffered_ += got;
        recordsRead_ += got;
        done += got;
        if (got < want) {
          recordCount_ = recordsBuffered_;
          break;
        }
        continue;
      }
      if (!Fill()) break;
    }
    // Copies whatever is buffered, up to the number still wanted, then loops to refill.
    size_t n = std::min((bufferEnd_ - bufferPos_) / size_t(recordSize_), maxRecords - done);
    std::memcpy(dst + done * size_t(recordSize_), buffer_.get() + bufferPos_, n * size_t(recordSize_));
    bufferPos_ += n * size_t(recordSize_);
    recordsRead_ += n;
    done += n;
  }
  return done;
}

bool RecordReader::SeekRecord(uint64_t index) {
  if (!file_.isOpen()) return false;
  recordCount_ = file_.Length() / uint64_t(recordSize_);
  // The count is taken again from the current length, and index is clamped to it. The buffer is
  // emptied and both counters are set to index, so Next resumes there.
  if (index > recordCount_) index = recordCount_;
  bufferPos_ = bufferEnd_ = 0;
  recordsRead_ = recordsBuffered_ = index;
  return file_.Seek(index * uint64_t(recordSize_));
}

size_t RecordReader::ReadAt(uint64_t index, void* out, size_t maxRecords, int* error) const {
  *error = 0;
  if (index >= recordCount_) return 0;
  const size_t want = size_t(std::min<uint64_t>(maxRecords, recordCount_ - index));
  const size_t size = size_t(recordSize_);
  // Like Fill, this drops a partial record read at the end.
  return file_.ReadAt(out, want * size, index * uint64_t(size), error) / size;
}

// The buffer holds at least 64 bytes.
RecordWriter::RecordWriter(size_t bufferBytes) : bufferSize_(std::max<size_t>(bufferBytes, 64)) {
  buffer_.reset(new uint8_t[bufferSize_]);
}

bool RecordWriter::Open(const std::string& path, BinaryFile::Mode mode) {
  Close();
  mode_ = mode;
  used_ = 0;
  position_ = 0;
  // ok_ is reset by the result of this open, which clears failures from an earlier file.
  ok_ = file_.Open(path, mode);
  return ok_;
}

void RecordWriter::WriteSlow(const void* data, size_t size) {
  // A failed flush leaves this data unwritten and position_ unchanged.
  if (!Flush()) return;
  // Data as large as the buffer goes straight to the file. Smaller data starts the now-empty
  // buffer.
  if (size >= bufferSize_) {
    ok_ = file_.WriteAll(data, size) && ok_;
    position_ += size;
    return;
  }
  std::memcpy(buffer_.get(), data, size);
  used_ = size;
  position_ += size;
}

bool RecordWriter::Flush() {
  if (used_ > 0 && file_.isOpen()) ok_ = file_.WriteAll(buffer_.get(), used_) && ok_;
  // The buffer is emptied even when the write failed or the file is closed, so those bytes are
  // lost and ok_ tells the caller.
  used_ = 0;
  return ok_;
}

bool RecordWriter::Close() {
  if (!file_.isOpen()) return ok_;
  Flush();
  ok_ = file_.Close() && ok_;
  return ok_;
}

bool RecordWriter::Commit() {
  // Commit proceeds only if every flush and the close succeeded.
  if (!Close()) return false;
  ok_ = file_.Commit();
  return ok_;
}

void RecordWriter::Abandon(uint64_t length) {
  used_ = 0;
  if (mode_ == BinaryFile::Mode::kUpdate) {
    // The file is cut back through the open descriptor, or by path after Close.
    if (file_.isOpen())
      file_.Truncate(length);
    else
      ::truncate(file_.writePath().c_str(), off_t(length));
  }
  file_.Abandon();
  // A file this append made goes again: the user had none.
  if (mode_ == BinaryFile::Mode::kUpdate && length == 0 && file_.created()) ::unlink(file_.writePath().c_str());
}

uint64_t RecordWriter::SeekEnd() {
  // Flushing first makes the end include buffered bytes, and the new position follows them.
  Flush();
  ok_ = file_.SeekEnd(&position_) && ok_;
  return position_;
}

bool RecordWriter::SeekStart() { return Seek(0); }

bool RecordWriter::Seek(uint64_t offset) {
  Flush();
  position_ = offset;
  ok_ = file_.Seek(offset) && ok_;
  return ok_;
}

bool RecordWriter::Truncate(uint64_t length) {
  Flush();
  ok_ = file_.Truncate(length) && ok_;
  return ok_;
}

uint64_t RecordWriter::Length() {
  // Buffered bytes are flushed so the reported length counts them.
  Flush();
  return file_.Length();
}

bool MappedFile::Map(const std::string& path, uint64_t length, bool sequential) {
  Unmap();
  // Returns before any open, so an empty length needs no file at all.
  if (length == 0) return true;
  BinaryFile file;
  if (!file.Open(path, BinaryFile::Mode::kRead) || file.Length() < length) return false;
  // A mapping stays valid after its descriptor closes, so file may close when it leaves scope.
  // MAP_POPULATE faults every page in up front for random access.
  void* p = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED | (sequential ? 0 : MAP_POPULATE), file.fd(), 0);
  if (p == MAP_FAILED) return false;
  if (sequential) ::madvise(p, size_t(length), MADV_SEQUENTIAL);
  data_ = static_cast<uint8_t*>(p);
  size_ = length;
  return true;
}

void MappedFile::Unmap() {
  if (data_) ::munmap(data_, size_t(size_));
  data_ = nullptr;
  size_ = 0;
}

}  // namespace tosk
