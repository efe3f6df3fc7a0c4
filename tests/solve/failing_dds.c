/* A solver library that solves its first batch (every trick 0, every deal
   passed out) and fails every later one: a run that breaks off part way, with
   some deals already written. Built with the tests; the solve tests name it in
   TOSK_DDS_LIBRARY. */
#include <dds/dll.h>
#include <string.h>

static int calls;

void SetMaxThreads(int userThreads) { (void)userThreads; }

void GetDDSInfo(struct DDSInfo* info) {
  memset(info, 0, sizeof *info);
  info->noOfThreads = 1;
}

int CalcAllTables(struct ddTableDeals* deals, int mode, int trumpFilter[5],
                  struct ddTablesRes* results, struct allParResults* par) {
  (void)deals, (void)mode, (void)trumpFilter, (void)results, (void)par;
  return ++calls == 1 ? RETURN_NO_FAULT : RETURN_UNKNOWN_FAULT;
}

int DealerParBin(struct ddTableResults* table, struct parResultsMaster* par, int dealer,
                 int vulnerable) {
  (void)table, (void)par, (void)dealer, (void)vulnerable;
  return RETURN_NO_FAULT;
}

void ErrorMessage(int code, char line[80]) {
  (void)code;
  strcpy(line, "the second batch fails");
}
