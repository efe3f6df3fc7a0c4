// Buffered files of fixed-size records, for every deal file. Lengths, counts and
// offsets are 64-bit. A reader counts length / record size records when it opens
// the file and never returns the trailing partial record. Records move through
// large buffers: no system call per record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "run/atomic_file.h"

namespace tosk {

constexpr size_t kFileBufferBytes = size_t(1) << 20;

// A plain binary file descriptor that closes itself.
class BinaryFile {
 public:
  BinaryFile() = default;
  ~BinaryFile() { Abandon(); }
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  enum class Mode {
    kRead,    // read only; the file must exist
    kCreate,  // write; created, or emptied if it exists
    kUpdate,  // read and write without truncation; created if missing
    kReplace, // a new file under a temporary name beside path: Commit() puts it in place
  };
  // False on failure; lastErrno() then tells why (ENOENT: no such file). A
  // kUpdate or kReplace output that exists must be a regular file
  // (kErrNotRegularFile); no open waits for a FIFO's other end.
  bool Open(const std::string& path, Mode mode);
  bool Close();  // false when closing reported an error
  // kReplace: renames the closed temporary over path (a link's target); false
  // with lastErrno() when that fails (the temporary is then removed).
  bool Commit();
  // kReplace: closes and removes the temporary; path stays as it was.
  void Abandon();
  // The file written: the temporary of kReplace, else the path opened.
  const std::string& writePath() const { return writePath_; }
  bool isOpen() const { return fd_ >= 0; }
  // kUpdate: the file did not exist before this open made it.
  bool created() const { return created_; }
  int fd() const { return fd_; }
  int lastErrno() const { return errno_; }

  // Current length in bytes (0 when unknown).
  uint64_t Length() const;
  // Reads until size bytes or the end; returns the bytes read.
  size_t Read(void* data, size_t size);
  // Reads until size bytes or the end from offset, leaving the file position as
  // it was, so that several threads may read one file at once. On a failure
  // *error receives its errno (else 0).
  size_t ReadAt(void* data, size_t size, uint64_t offset, int* error) const;
  bool WriteAll(const void* data, size_t size);
  bool Seek(uint64_t offset);
  bool SeekEnd(uint64_t* length);
  bool Truncate(uint64_t length);

 private:
  int fd_ = -1;
  int errno_ = 0;
  bool created_ = false;
  std::string writePath_;
  TemporaryFile temporary_;  // kReplace: the file written until Commit()
};

class RecordReader {
 public:
  explicit RecordReader(int recordSize, size_t bufferBytes = kFileBufferBytes);

  bool Open(const std::string& path);
  void Close() { file_.Close(); }
  bool isOpen() const { return file_.isOpen(); }
  int lastErrno() const { return file_.lastErrno(); }

  int recordSize() const { return recordSize_; }
  uint64_t fileLength() const { return fileLength_; }
  uint64_t recordCount() const { return recordCount_; }
  uint64_t recordsRead() const { return recordsRead_; }

  // The next whole record, valid until the next call; nullptr at the end.
  const uint8_t* Next() {
    if (bufferPos_ == bufferEnd_ && !Fill()) return nullptr;
    const uint8_t* p = buffer_.get() + bufferPos_;
    bufferPos_ += size_t(recordSize_);
    ++recordsRead_;
    return p;
  }
  // Copies up to maxRecords whole records into out; returns how many.
  size_t Read(void* out, size_t maxRecords);
  // Back to the first record (the count stays the one taken at opening).
  bool Rewind() { return SeekRecord(0); }
  bool SeekRecord(uint64_t index);
  // Copies up to maxRecords whole records from record index on into out, without
  // the buffer or the file position; any number of threads at once. Reads only
  // the records counted at opening. *error as for BinaryFile::ReadAt.
  size_t ReadAt(uint64_t index, void* out, size_t maxRecords, int* error) const;

 private:
  bool Fill();

  int recordSize_;
  BinaryFile file_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t bufferSize_;   // a multiple of the record size
  size_t bufferPos_ = 0;
  size_t bufferEnd_ = 0;
  uint64_t fileLength_ = 0;
  uint64_t recordCount_ = 0;
  uint64_t recordsRead_ = 0;     // handed out
  uint64_t recordsBuffered_ = 0; // read from the file so far
};

class RecordWriter {
 public:
  explicit RecordWriter(size_t bufferBytes = kFileBufferBytes);
  ~RecordWriter() { Close(); }

  // kCreate, kUpdate or kReplace of BinaryFile::Mode; writing starts at offset 0.
  bool Open(const std::string& path, BinaryFile::Mode mode);
  bool Close();  // flushes; false when anything failed to be written
  // kReplace, after Close(): the new file takes the place of the old one.
  bool Commit();
  // Drops what was written: a kReplace temporary is removed; a kUpdate file
  // is cut back to length (its length before the run appended) and closed.
  void Abandon(uint64_t length = 0);
  bool replacing() const { return mode_ == BinaryFile::Mode::kReplace; }
  const std::string& writePath() const { return file_.writePath(); }
  bool isOpen() const { return file_.isOpen(); }
  int lastErrno() const { return file_.lastErrno(); }

  void Write(const void* data, size_t size) {
    if (size <= bufferSize_ - used_) {
      std::memcpy(buffer_.get() + used_, data, size);
      used_ += size;
      position_ += size;
    } else {
      WriteSlow(data, size);
    }
  }
  bool Flush();
  // A failed move (a pipe, say) is a failure of the writer like a failed write:
  // ok() and Close() turn false, lastErrno() says why.
  // Moves to the end of the file; returns its length (after a flush), or the
  // position held before when the move failed.
  uint64_t SeekEnd();
  bool SeekStart();
  // Flushes and moves to offset.
  bool Seek(uint64_t offset);
  // Flushes and sets the length of the file.
  bool Truncate(uint64_t length);
  uint64_t position() const { return position_; }
  // The file's length after a flush.
  uint64_t Length();
  bool ok() const { return ok_; }

 private:
  void WriteSlow(const void* data, size_t size);

  BinaryFile file_;
  BinaryFile::Mode mode_ = BinaryFile::Mode::kCreate;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t bufferSize_;
  size_t used_ = 0;
  uint64_t position_ = 0;
  bool ok_ = true;
};

// A file's first length bytes mapped read-only, for passes that read work files
// straight from the page cache.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Unmap(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // length 0 maps nothing and succeeds. sequential: read front to back once;
  // otherwise every page is mapped at once, for reads in any order.
  bool Map(const std::string& path, uint64_t length, bool sequential = true);
  void Unmap();
  const uint8_t* data() const { return data_; }
  uint64_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
};

}  // namespace tosk
