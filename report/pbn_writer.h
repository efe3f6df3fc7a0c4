// Writes deals as PBN records ("\r\n" lines, fifteen tags and a blank line).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "report/deal_cards.h"
#include "run/atomic_file.h"

namespace tosk {

constexpr const char* kStatsPbnDate = "2002.01.26";
constexpr const char* kDdPbnDate = "2002.02.20";

// The file is written under a temporary name and replaces the old one only on
// Close(), so that an aborted or failed run leaves the previous deals in place
// (a writer destroyed or reopened unclosed removes its temporary file).
class PbnWriter {
 public:
  PbnWriter() = default;
  PbnWriter(const PbnWriter&) = delete;
  PbnWriter& operator=(const PbnWriter&) = delete;

  // Prepares to replace the file; false when it cannot be created (error()).
  bool Open(const std::string& path);
  // The deal's seats in order North, South, East, West; the record lists them N E S W.
  bool WriteDeal(int board, const DealCards& deal, const char* date);
  // Completes the file in place of the old one; false when it could not be
  // written (error()), the old file then untouched.
  bool Close();
  // Completes the temporary file without replacing the old one yet, for a run
  // whose files are all replaced together; Close() then replaces it, Abandon()
  // drops it. False when it could not be written (error()).
  bool Complete();
  void Abandon() { file_.Abandon(); }
  // Boards 1, 2, ... from the first count deals, then Complete().
  bool WriteFirstAndComplete(const std::vector<DealCards>& deals, size_t count, const char* date);
  // Boards 1, 2, ... from the first count deals, then Close(); false when the
  // file could not be written.
  bool WriteFirstAndClose(const std::vector<DealCards>& deals, size_t count, const char* date);
  bool IsOpen() const { return file_.IsOpen(); }
  int error() const { return file_.error(); }

 private:
  AtomicFile file_;
  bool ok_ = true;
};

// The record text of one deal (exposed for tests and for writers that batch).
std::string PbnRecord(int board, const DealCards& deal, const char* date);

}  // namespace tosk
