/* A solver library whose first batch never ends: it says so on standard error,
   then waits for signals for ever. A run that calls it cannot reach its next
   checkpoint, whatever the machine's speed, so a test can signal it twice
   without racing the run's end. Built with the tests; the command-line tests
   name it in TOSK_DDS_LIBRARY. */
#include <dds/dll.h>
#include <string.h>
#include <unistd.h>

void SetMaxThreads(int userThreads) { (void)userThreads; }

void GetDDSInfo(struct DDSInfo* info) {
  memset(info, 0, sizeof *info);
  info->noOfThreads = 1;
}

int CalcAllTables(struct ddTableDeals* deals, int mode, int trumpFilter[5],
                  struct ddTablesRes* results, struct allParResults* par) {
  (void)deals, (void)mode, (void)trumpFilter, (void)results, (void)par;
  static const char kHolding[] = "holding dds: solving for ever\n";
  ssize_t ignored = write(2, kHolding, sizeof kHolding - 1);
  (void)ignored;
  for (;;) pause();
}

int DealerParBin(struct ddTableResults* table, struct parResultsMaster* par, int dealer,
                 int vulnerable) {
  (void)table, (void)par, (void)dealer, (void)vulnerable;
  return RETURN_NO_FAULT;
}

void ErrorMessage(int code, char line[80]) {
  (void)code;
  strcpy(line, "never");
}
