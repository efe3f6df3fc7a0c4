#include "solve/dds.h"

#include <dlfcn.h>
#include <unistd.h>

// Types and constants only: the functions are resolved at run time.
#include <dds/dll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace tosk {

static_assert(kSolveBatchDeals * DDS_STRAINS <= MAXNOOFBOARDS,
              "a batch must fit the library's batch table call with all five denominations");
static_assert(kMaxParContracts == 10, "parResultsMaster holds ten contracts");
// The library numbers hands as Compass and strains as Strain.
static_assert(DDS_HANDS == kCompasses && DDS_STRAINS == kStrains, "the library's hands and strains");

struct DdsBatch {
  ddTableDeals in;
  ddTablesRes out;
};

namespace {

struct DdsFunctions {
  void (*SetMaxThreads)(int);
  void (*GetDDSInfo)(DDSInfo*);
  int (*CalcAllTables)(ddTableDeals*, int, int*, ddTablesRes*, allParResults*);
  int (*DealerParBin)(ddTableResults*, parResultsMaster*, int, int);
  void (*ErrorMessage)(int, char*);
};

DdsFunctions g_dds{};
std::string g_ddsError;  // set once by the loader

template <typename F>
bool Resolve(void* handle, const char* name, F* slot) {
  void* p = dlsym(handle, name);
  if (!p) return false;
  *slot = reinterpret_cast<F>(p);
  return true;
}

// The library cannot be unloaded cleanly once it was loaded after start-up: its
// global memory pool is destroyed by an exit handler registered when it loads,
// before the loader runs the library's own clean-up (FreeMemory), which then
// walks the destroyed pool and crashes the process at exit. Handlers run last
// registered first, so this one, registered right after the load, runs before
// the pool's: output is flushed and the process ends with its own status
// without the library's clean-up (the system takes the memory back anyway).
void EndBeforeLibraryCleanup(int status, void*) {
  std::fflush(nullptr);
  _exit(status);
}

void LoadOnce() {
  const char* chosen = std::getenv(kDdsPathVariable);
  void* handle = nullptr;
  if (chosen && *chosen) {
    handle = dlopen(chosen, RTLD_NOW | RTLD_LOCAL);
    if (!handle) g_ddsError = dlerror();
  } else {
    handle = dlopen(kDdsLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      g_ddsError = dlerror();  // the usual name's reason is the one to show
      handle = dlopen(kDdsFallbackName, RTLD_NOW | RTLD_LOCAL);
    }
  }
  if (!handle) return;
  on_exit(EndBeforeLibraryCleanup, nullptr);
  dlerror();
  DdsFunctions f{};
  bool ok = Resolve(handle, "SetMaxThreads", &f.SetMaxThreads) &&
            Resolve(handle, "GetDDSInfo", &f.GetDDSInfo) &&
            Resolve(handle, "CalcAllTables", &f.CalcAllTables) &&
            Resolve(handle, "DealerParBin", &f.DealerParBin) &&
            Resolve(handle, "ErrorMessage", &f.ErrorMessage);
  if (!ok) {
    const char* why = dlerror();
    g_ddsError = why ? why : "a function of the solver library is missing";
    dlclose(handle);
    return;
  }
  g_dds = f;
  g_ddsError.clear();
}

// The library keeps its threads, memory and the parameters of a batch call in
// its own process-wide state, so only one call may run at a time and the thread
// count is the library's, not a caller's. This is the one lock of a solve run:
// taken once per batch of deals, never per deal.
std::mutex g_ddsMutex;
int g_ddsThreads = -1;  // what SetMaxThreads was last given; guarded by g_ddsMutex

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

Status LoadDds() {
  static std::once_flag once;
  std::call_once(once, LoadOnce);
  if (g_dds.CalcAllTables) return Status::OK();
  return Status::IOError(std::string(), g_ddsError);
}

DdsSolver::DdsSolver(int threads)
    : threads_(threads < 0 ? 0 : threads), batch_(std::make_unique<DdsBatch>()) {}

DdsSolver::~DdsSolver() = default;

int DdsSolver::Solve(const SolveDeal* deals, int count, DdTrickTable* tables) {
  if (count < 1 || count > kSolveBatchDeals) return RETURN_TOO_MANY_TABLES;
  if (!LoadDds().ok()) return RETURN_UNKNOWN_FAULT;
  ddTableDeals& in = batch_->in;
  ddTablesRes& out = batch_->out;
  in.noOfTables = count;
  for (int i = 0; i < count; ++i) {
    const SolveDeal& d = deals[i];
    for (int h = 0; h < kCompasses; ++h) {
      unsigned* dst = in.deals[i].cards[CompassOfListed(d.firstSeat, h)];
      for (int s = 0; s < kSuits; ++s) dst[s] = kDdsMask.bits[d.hands.mask[h][s] & 0x1FFF];
    }
  }
  int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
  int rc;
  {
    std::lock_guard<std::mutex> lock(g_ddsMutex);
    if (g_ddsThreads != threads_) {
      g_dds.SetMaxThreads(threads_);
      g_ddsThreads = threads_;
    }
    if (threadsUsed_ == 0) {
      DDSInfo info;
      g_dds.GetDDSInfo(&info);
      threadsUsed_ = info.noOfThreads;
    }
    rc = g_dds.CalcAllTables(&in, -1, filter, &out, nullptr);
  }
  if (rc != RETURN_NO_FAULT) return rc;
  for (int i = 0; i < count; ++i) {
    const SolveDeal& d = deals[i];
    const ddTableResults& r = out.results[i];
    for (int g = 0; g < kTrickGroups; ++g) {
      const Compass seat = GroupSeat(d, g);
      for (int den = 0; den < kDenominations; ++den)
        tables[i].tricks[g][den] = uint8_t(r.resTable[StrainOf(Denomination(den))][seat]);
    }
  }
  return 0;
}

int DdsPar(const SolveDeal& deal, const DdTrickTable& tricks, ParSetting setting, ParResult* par) {
  if (!LoadDds().ok()) return RETURN_UNKNOWN_FAULT;
  ddTableResults table{};
  for (int g = 0; g < kTrickGroups; ++g) {
    const Compass seat = GroupSeat(deal, g);
    for (int den = 0; den < kDenominations; ++den)
      table.resTable[StrainOf(Denomination(den))][seat] = tricks.tricks[g][den];
  }
  parResultsMaster master{};
  // The par calls keep no state of the library's: no lock.
  int rc = g_dds.DealerParBin(&table, &master, setting.dealer, setting.vulnerable);
  if (rc != RETURN_NO_FAULT) return rc;
  *par = ParResult{};
  par->scoreNS = master.score;
  int n = master.number < 0 ? 0 : master.number > kMaxParContracts ? kMaxParContracts : master.number;
  for (int i = 0; i < n; ++i) {
    const contractType& c = master.contracts[i];
    if (c.level < 1) continue;  // the pass-out score
    ParContract& p = par->contracts[par->count++];
    p.level = c.level;
    p.denomination = Denomination(c.denom);  // the library's contracts number them as Denomination
    p.seats = c.seats;
    p.overTricks = c.overTricks;
    p.underTricks = c.underTricks;
  }
  return 0;
}

std::string DdsErrorText(int code) {
  char line[80] = {};
  if (LoadDds().ok()) g_dds.ErrorMessage(code, line);
  else std::snprintf(line, sizeof line, "solver error %d", code);
  line[79] = '\0';
  return line;
}

}  // namespace tosk
