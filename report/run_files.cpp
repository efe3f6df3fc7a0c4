#include "report/run_files.h"

namespace tosk {

bool SaveRunReport(const ReportBuffer& report, const std::string& reportPath, RunResult& result) {
  int err = 0;
  if (report.SaveToTextFile(reportPath, &err)) {
    result.Wrote(reportPath);
    return true;
  }
  result.FileFailed(reportPath, err);
  return false;
}

void PbnNotCreated(const PbnWriter& pbn, ReportBuffer& report, const std::string& reportPath,
                   const std::string& pbnPath, RunResult& result) {
  report.Line("File error: cannot create %s", pbnPath.c_str());
  SaveRunReport(report, reportPath, result);
  result.FileFailed(pbnPath, pbn.error());
}

void FinishRunFiles(PbnWriter& pbn, const std::vector<DealCards>& deals, size_t count, const char* date,
                    ReportBuffer& report, const std::string& reportPath, const std::string& pbnPath,
                    RunResult& result) {
  const bool pbnWritten = pbn.WriteFirstAndClose(deals, count, date);
  if (!pbnWritten) report.Line("File error: cannot write %s", pbnPath.c_str());
  if (!SaveRunReport(report, reportPath, result))
    report.Line("File error: cannot create %s", reportPath.c_str());
  if (pbnWritten)
    result.Wrote(pbnPath);
  else
    result.FileFailed(pbnPath, pbn.error());
}

}  // namespace tosk
