// The files a statistics or double-dummy run leaves: its report (".txt") and its
// first deals (".PBN"), each listed in the run's result as written or failed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "report/deal_cards.h"
#include "report/pbn_writer.h"
#include "run/report_buffer.h"
#include "run/run_result.h"

namespace tosk {

// Saves the report to reportPath; true when it was saved.
bool SaveRunReport(const ReportBuffer& report, const std::string& reportPath, RunResult& result);

// The deal file could not be created: "File error: cannot create <pbnPath>" in
// the report, which is then saved. The run ends there.
void PbnNotCreated(const PbnWriter& pbn, ReportBuffer& report, const std::string& reportPath,
                   const std::string& pbnPath, RunResult& result);

// The end of a run: the first count deals to the deal file, the JSON document
// to jsonPath (none when it is empty), then the report. All are written under
// temporary names and replace the old files together, only once every one is
// complete: a full disk or a killed run leaves the old set whole, never a new
// report beside old deals. A file that could not be written is named in the
// report (which the screen still shows) and in result; the others of the set
// are then listed as not replaced.
void FinishRunFiles(PbnWriter& pbn, const std::vector<DealCards>& deals, size_t count, const char* date,
                    ReportBuffer& report, const std::string& reportPath, const std::string& pbnPath,
                    RunResult& result, const std::string& jsonPath = std::string(),
                    const std::string& jsonText = std::string());

}  // namespace tosk
