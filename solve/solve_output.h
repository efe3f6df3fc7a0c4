// Where `tosk solve` puts its text. A fresh run writes under a temporary name
// next to the output (OUTPUT + kSolvePartSuffix) and renames it over the output
// at the end, so that an older output stays whole until the new one is
// complete or stopped. A resumed run works in the output itself: it keeps the
// part that is exactly what this run would write, cuts the rest (a block cut
// short by a kill, or deals of another input) and appends. Every batch is
// flushed, so a run killed outright leaves all the batches it finished.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "solve/pbn_blocks.h"

namespace tosk {

constexpr const char* kSolvePartSuffix = ".part";

class SolveOutput {
 public:
  ~SolveOutput();

  // Fresh: creates path + kSolvePartSuffix. Resume: opens path to read what it
  // holds (creating it when it does not exist). False with errno() on failure.
  bool Open(const std::string& path, bool resume);
  int errorNumber() const { return errno_; }
  const std::string& writePath() const { return writePath_; }

  // While resuming: the next block of the old output (for its solution line),
  // and whether its next bytes are exactly text (then they are kept).
  bool resuming() const { return resuming_; }
  bool NextKeptBlock(PbnBlock* block) { return kept_.Next(block); }
  bool KeepIfSame(const std::string& text);
  // Ends resuming: the output is cut after the bytes kept and opened to append.
  bool StopResuming();

  // Writes and flushes text. False once anything failed.
  bool Append(const std::string& text);
  // Nothing kept or appended yet: the next text opens the file.
  bool atStart() const { return keptSize_ == 0 && appended_ == 0; }

  // Closes; a fresh run's file replaces the output (ReplaceFile: a link stays a
  // link, the permissions stay). False when writing, closing or renaming failed:
  // the old output stays, and a fresh run's file stays when it holds what was
  // written before the failure (partKept()), else it is removed. A
  // resumed output that matched to the end of the input is cut after what was
  // kept when inputDone; a run stopped before that leaves the rest of it
  // untouched for the next resume.
  bool Finish(bool inputDone);
  // Closes and removes a fresh run's temporary file.
  void Abandon();
  // After a failed Finish of a fresh run: writePath() holds every block written.
  bool partKept() const { return fresh_ && !ok_ && appended_ > 0; }

 private:
  std::string path_;
  std::string writePath_;
  std::FILE* file_ = nullptr;
  bool fresh_ = false;
  bool ok_ = true;
  int errno_ = 0;

  bool resuming_ = false;
  PbnBlockReader kept_;
  std::FILE* keptBytes_ = nullptr;
  int64_t keptSize_ = 0;
  int64_t appended_ = 0;
  std::string compare_;
};

}  // namespace tosk
