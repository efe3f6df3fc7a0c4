#include "shell/chart_run.h"

#include "shell/tosk_doc.h"

namespace tosk {

bool DealsRandomHands(const SettingsSet& settings) {
  // Specific cards preset some of a seat's hands.
  for (const SeatConditions& seat : settings.seats)
    if (!AcceptsEveryHand(seat) || seat.specific.InUse()) return false;
  return AcceptsEveryHand(settings.northSouth);
}

const ChartRun* FindChartRun(const CTosk1Doc& doc) { return doc.chartRun().get(); }

}  // namespace tosk
