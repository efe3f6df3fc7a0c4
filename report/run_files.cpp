/*
 * Writes the files left at the end of a run and records each one's outcome in a RunResult.
 * SaveRunReport and PbnNotCreated handle the early exit when the deal file cannot be created.
 * FinishRunFiles completes the deal, JSON and report temporaries. It commits them only when all
 * three completed, and otherwise abandons all three.
 */
#include "report/run_files.h"

#include "run/atomic_file.h"

namespace tosk {

bool SaveRunReport(const ReportBuffer& report, const std::string& reportPath, RunResult& result) {
  Status saved = report.SaveToTextFile(reportPath);
  if (saved.ok()) {
    result.Wrote(reportPath);
    return true;
  }
  result.FileFailed(std::move(saved));
  return false;
}

void PbnNotCreated(const PbnWriter& pbn, ReportBuffer& report, const std::string& reportPath,
                   const std::string& pbnPath, RunResult& result) {
  // The error line goes in first, so that the saved report names the deal file that failed.
  WriteFileErrorLine(report, FileAction::kCreate, pbnPath);
  SaveRunReport(report, reportPath, result);
  result.FileFailed(pbnPath, pbn.error());
}

void FinishRunFiles(PbnWriter& pbn, const std::vector<DealCards>& deals, size_t count, const char* date,
                    ReportBuffer& report, const std::string& reportPath, const std::string& pbnPath,
                    RunResult& result, const std::string& jsonPath, const std::string& jsonText) {
  const bool pbnComplete = pbn.WriteFirstAndComplete(deals, count, date);
  // Failure lines are added before the report's text is taken, so a report that does get written
  // names a failed deal or JSON file.
  if (!pbnComplete) WriteFileErrorLine(report, FileAction::kWrite, pbnPath);
  AtomicFile json;
  bool jsonComplete = true;
  if (!jsonPath.empty()) {
    jsonComplete = json.Open(jsonPath) && json.Write(jsonText) && json.Close();
    if (!jsonComplete) WriteFileErrorLine(report, FileAction::kWrite, jsonPath);
  }
  AtomicFile text;
  const bool reportComplete = text.Open(reportPath) && text.Write(report.Text()) && text.Close();
  // This line reaches only the in-memory report shown on screen, because the report file itself
  // failed.
  if (!reportComplete) WriteFileErrorLine(report, FileAction::kCreate, reportPath);

  if (pbnComplete && jsonComplete && reportComplete) {
    // The report last: one that is there tells of the files beside it.
    const bool jsonReplaced = jsonPath.empty() || json.Commit();
    const bool pbnReplaced = pbn.Close();
    const bool reportReplaced = text.Commit();
    // A failed commit is recorded for its own file only. Files committed before it stay replaced.
    if (!jsonPath.empty()) jsonReplaced ? result.Wrote(jsonPath) : result.FileFailed(jsonPath, json.error());
    reportReplaced ? result.Wrote(reportPath) : result.FileFailed(reportPath, text.error());
    pbnReplaced ? result.Wrote(pbnPath) : result.FileFailed(pbnPath, pbn.error());
    return;
  }
  pbn.Abandon();
  json.Abandon();
  text.Abandon();
  // For example, the JSON write fails on a full disk. JSON is then recorded with its errno, while
  // the report and deal file, though complete, get this message.
  const std::string notReplaced = "not replaced: another file of the run could not be written";
  if (!jsonPath.empty())
    jsonComplete ? result.FileFailed(jsonPath, notReplaced) : result.FileFailed(jsonPath, json.error());
  reportComplete ? result.FileFailed(reportPath, notReplaced) : result.FileFailed(reportPath, text.error());
  pbnComplete ? result.FileFailed(pbnPath, notReplaced) : result.FileFailed(pbnPath, pbn.error());
}

}  // namespace tosk
