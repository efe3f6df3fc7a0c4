// The double-dummy solver of `tosk solve`: the DDS library's batch table call
// (CalcAllTables), which spreads a batch of deals over the library's threads.
#pragma once
#include <string>

#include "solve/deal_text.h"
#include "dealfiles/trick_table.h"

struct ddTableDeals;
struct ddTablesRes;

namespace tosk {

// Deals per batch call: the most the library takes with all five denominations.
constexpr int kSolveBatchDeals = 40;

class DdsSolver {
 public:
  // threads: the library's thread count (0: the library's own choice, all cores
  // memory permitting).
  explicit DdsSolver(int threads);
  ~DdsSolver();
  DdsSolver(const DdsSolver&) = delete;
  DdsSolver& operator=(const DdsSolver&) = delete;

  // Solves count (1..kSolveBatchDeals) valid deals into tables (group order of
  // the record layouts). Returns 0 on success, else the library's error code.
  int Solve(const SolveDeal* deals, int count, DdTrickTable* tables);

  // The threads the library actually runs (it may take fewer than asked when
  // memory is short); known after the first Solve.
  int threadsUsed() const { return threadsUsed_; }

 private:
  int threads_;
  int threadsUsed_ = 0;
  ddTableDeals* in_;
  ddTablesRes* out_;
};

// The library's text for an error code.
std::string DdsErrorText(int code);

}  // namespace tosk
