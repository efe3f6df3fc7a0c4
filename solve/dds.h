// The double-dummy solver of `tosk solve`: the DDS library, loaded when the first
// deal is solved (not at start-up: every other command would pay for its memory
// and set-up), its batch table call (CalcAllTables), which spreads a batch of
// deals over the library's threads, and its par call (DealerParBin).
#pragma once
#include <memory>
#include <string>

#include "run/status.h"
#include "solve/deal_text.h"
#include "dealfiles/trick_table.h"

namespace tosk {

// Deals per batch call: the most the library takes with all five denominations.
constexpr int kSolveBatchDeals = 40;

// The library file tried first, then kDdsFallbackName; the environment variable
// kDdsPathVariable names another file instead (and only that one).
constexpr const char* kDdsLibraryName = "libdds.so.0";
constexpr const char* kDdsFallbackName = "libdds.so";
constexpr const char* kDdsPathVariable = "TOSK_DDS_LIBRARY";

// Loads the library once per process. An IOError when it cannot be used, its
// reason naming the file ("libdds.so.0: cannot open shared object file: No such
// file or directory", ".../x.so: undefined symbol: DealerParBin"), no path.
Status LoadDds();

// Who makes a par contract, as the library numbers it: one seat (its Compass,
// 0..3), or either seat of a side.
constexpr int kParNorthSouth = kCompasses;
constexpr int kParEastWest = kCompasses + 1;
constexpr int kParSeatsValues = kCompasses + 2;

struct ParContract {
  int level = 0;  // 1..7
  Denomination denomination = kDenomNoTrump;
  int seats = kParNorthSouth;  // a Compass, kParNorthSouth or kParEastWest
  int overTricks = 0;
  int underTricks = 0;   // > 0: a doubled sacrifice
};

constexpr int kMaxParContracts = 10;

struct ParResult {
  int scoreNS = 0;  // North-South's score
  int count = 0;    // 0: the deal is passed out
  ParContract contracts[kMaxParContracts];
};

// Vulnerability as the library numbers it: 0 none, 1 both, 2 NS, 3 EW.
struct ParSetting {
  Compass dealer = kN;
  int vulnerable = 0;
};

struct DdsBatch;

class DdsSolver {
 public:
  // threads: the library's thread count (0: the library's own choice, all cores
  // memory permitting). LoadDds must have succeeded.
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
  std::unique_ptr<DdsBatch> batch_;
};

// The par of a solved deal. Returns 0 on success, else the library's error code.
int DdsPar(const SolveDeal& deal, const DdTrickTable& tricks, ParSetting setting, ParResult* par);

// The library's text for an error code.
std::string DdsErrorText(int code);

}  // namespace tosk
