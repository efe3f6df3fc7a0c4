// Feeds arbitrary bytes to the double-dummy runs' record path: the checked
// decoders of ".PDD" and ".PBB" records, then, for every record they accept, the
// four orientations through matching, scoring, the statistics and the report
// blocks. Nothing may index a table out of range, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dd/dd_examiner.h"
#include "dd/dd_input.h"
#include "dd/dd_moments.h"
#include "dd/dd_statistics.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"
#include "run/report_buffer.h"

namespace {

struct State {
  tosk::SettingsSet settings[2];
  std::unique_ptr<tosk::DdJudge> judge[2];
  std::unique_ptr<tosk::DdExaminer> examiner[2];
  tosk::DdTotals totals;
  tosk::DealCards capture[4];
  tosk::ReportBuffer report;

  State() {
    for (int form = 0; form < 2; ++form) {
      // Both hand forms; scoring options on for one of them.
      settings[form].dd.noSmallSlam = form;
      const auto& variant = tosk::GetDdVariantInfo(form ? tosk::DdVariant::kBridge5 : tosk::DdVariant::kBridge3);
      judge[form] = std::make_unique<tosk::DdJudge>(tosk::MakeDdJudge(settings[form], variant));
      examiner[form] = std::make_unique<tosk::DdExaminer>(*judge[form]);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static State* state = new State;
  if (size < 1) return 0;
  const bool text = data[0] & 1;
  const int form = data[0] >> 1 & 1;
  const size_t recordSize = text ? tosk::kPddRecordSize : tosk::kPbbRecordSize;
  ++data;
  --size;
  tosk::ResetDdTotals(state->totals);
  int64_t accepted = 0;
  for (size_t at = 0; at + recordSize <= size; at += recordSize) {
    tosk::DdDealRecord record;
    if (tosk::DecodeDealRecord(data + at, text, record) != tosk::RecordStatus::kOk) continue;
    ++accepted;
    int captured = 0;
    state->examiner[form]->Examine(record, 0, 4, state->totals, state->capture, captured, 4);
    if (captured != 4) std::abort();  // no conditions: every orientation matches
  }
  if (state->totals.examined != 4 * accepted || state->totals.found != 4 * accepted) std::abort();
  if (accepted > 0) {
    state->report.Clear();
    tosk::WriteDdResults(state->report, state->totals.dd, tosk::PartnershipMetricMoments(state->totals.northSouth));
  }
  return 0;
}
