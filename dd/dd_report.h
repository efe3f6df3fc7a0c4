// The report of a double-dummy run, from its first line to the diagram page.
#pragma once
#include <cstdint>

#include "dd/dd_examiner.h"
#include "dd/dd_input.h"
#include "dd/dd_variant.h"
#include "report/deal_grid.h"
#include "run/report_buffer.h"
#include "settings/settings_set.h"

namespace tosk {

void WriteDdReport(ReportBuffer& report, const DdVariantInfo& variant, const SettingsSet& settings,
                   const DdInput& input, const DdTotals& totals, const DealGrid& grid,
                   int64_t elapsedSeconds);

}  // namespace tosk
