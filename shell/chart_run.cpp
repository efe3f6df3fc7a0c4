#include "shell/chart_run.h"

#include "shell/tosk_doc.h"

namespace tosk {
namespace {

// A child object of the document, so that the data lives and dies with it.
class ChartRunHolder : public QObject {
  Q_OBJECT
 public:
  ChartRunHolder(ChartRun run, QObject* parent) : QObject(parent), run_(std::move(run)) {}
  const ChartRun& run() const { return run_; }

 private:
  ChartRun run_;
};

}  // namespace

bool DealsRandomHands(const SettingsSet& settings) {
  // Specific cards preset some of a seat's hands.
  for (const SeatConditions& seat : settings.seats)
    if (!AcceptsEveryHand(seat) || seat.specific.InUse()) return false;
  return AcceptsEveryHand(settings.northSouth);
}

void SetChartRun(CTosk1Doc& doc, ChartRun run) {
  for (ChartRunHolder* old : doc.findChildren<ChartRunHolder*>(QString(), Qt::FindDirectChildrenOnly))
    delete old;
  if (!run.data.is_null()) new ChartRunHolder(std::move(run), &doc);
}

const ChartRun* FindChartRun(const CTosk1Doc& doc) {
  const auto* holder = doc.findChild<const ChartRunHolder*>(QString(), Qt::FindDirectChildrenOnly);
  return holder ? &holder->run() : nullptr;
}

}  // namespace tosk

#include "chart_run.moc"
