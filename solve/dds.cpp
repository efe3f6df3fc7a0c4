#include "solve/dds.h"

#include <dds/dll.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace tosk {

static_assert(kSolveBatchDeals * DDS_STRAINS <= MAXNOOFBOARDS,
              "a batch must fit the library's batch table call with all five denominations");

namespace {

// The library keeps its threads, memory and the parameters of a batch call in
// its own process-wide state, so only one call may run at a time and the thread
// count is the library's, not a caller's. This is the one lock of a solve run:
// taken once per batch of deals, never per deal.
std::mutex g_ddsMutex;
int g_ddsThreads = -1;  // what SetMaxThreads was last given; guarded by g_ddsMutex

// Our denomination order (NT, S, H, D, C) to the library's strain (S, H, D, C, NT).
constexpr int kDdsStrain[kDenominations] = {4, 0, 1, 2, 3};

// Rank-code mask (bit 0 ace .. bit 12 two) to the library's (bit 14 ace .. bit 2 two).
struct DdsMaskTable {
  uint16_t bits[1 << 13] = {};
  constexpr DdsMaskTable() {
    for (int m = 0; m < (1 << 13); ++m) {
      unsigned out = 0;
      for (int r = 0; r < 13; ++r)
        if (m & (1 << r)) out |= 1u << (14 - r);
      bits[m] = uint16_t(out);
    }
  }
};
constexpr DdsMaskTable kDdsMask;

}  // namespace

DdsSolver::DdsSolver(int threads)
    : threads_(threads < 0 ? 0 : threads), in_(new ddTableDeals), out_(new ddTablesRes) {}

DdsSolver::~DdsSolver() {
  delete in_;
  delete out_;
}

int DdsSolver::Solve(const SolveDeal* deals, int count, DdTrickTable* tables) {
  if (count < 1 || count > kSolveBatchDeals) return RETURN_TOO_MANY_TABLES;
  in_->noOfTables = count;
  for (int i = 0; i < count; ++i) {
    const SolveDeal& d = deals[i];
    for (int h = 0; h < 4; ++h) {
      unsigned* dst = in_->deals[i].cards[(d.firstSeat + h) & 3];
      for (int s = 0; s < 4; ++s) dst[s] = kDdsMask.bits[d.hands.mask[h][s] & 0x1FFF];
    }
  }
  int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
  int rc;
  {
    std::lock_guard<std::mutex> lock(g_ddsMutex);
    if (g_ddsThreads != threads_) {
      SetMaxThreads(threads_);
      g_ddsThreads = threads_;
    }
    if (threadsUsed_ == 0) {
      DDSInfo info;
      GetDDSInfo(&info);
      threadsUsed_ = info.noOfThreads;
    }
    rc = CalcAllTables(in_, -1, filter, out_, nullptr);
  }
  if (rc != RETURN_NO_FAULT) return rc;
  for (int i = 0; i < count; ++i) {
    const SolveDeal& d = deals[i];
    const ddTableResults& r = out_->results[i];
    for (int g = 0; g < kTrickGroups; ++g) {
      int seat = GroupSeat(d, g);
      for (int den = 0; den < kDenominations; ++den)
        tables[i].tricks[g][den] = uint8_t(r.resTable[kDdsStrain[den]][seat]);
    }
  }
  return 0;
}

std::string DdsErrorText(int code) {
  char line[80] = {};
  ErrorMessage(code, line);
  line[79] = '\0';
  return line;
}

}  // namespace tosk
