/*
 * Writes the statistics report into the buffer in a fixed order. It starts with the time line,
 * which notes a stop, then gives each seat's specific cards and condition summary, the North-South
 * summary and the evaluation settings. After those come the found counts, the two tried-HCP
 * blocks, the partnership and seat statistics and the deal grid. Line writes a whole line; Append,
 * AppendText and edits of currentLine build one up that AddLine ends.
 */
#include "stats/stats_report.h"

#include "report/accumulator_record.h"
#include "report/condition_summary.h"
#include "report/found_counts.h"

namespace tosk {
namespace {

const char* const kSeatNames[kSeats] = {"North", "South", "East", "West"};  // by Seat

// " Specific cards chosen are SAKQ  HT  D  C32": the hand's cards by suit, ace first.
void AppendSpecificCards(ReportBuffer& r, const Hand& preset) {
  uint16_t mask[kSuits];
  SuitMasksOf(preset, mask);
  r.AppendText(" Specific cards chosen are ");
  for (int s = 0; s < kSuits; ++s) {
    if (s) r.AppendText("  ");
    char letters[kRanks];
    r.currentLine += kSuitLetters[s];
    // SuitLetters fills letters with the suit's ranks and returns how many it wrote, so a void
    // suit adds only its suit letter.
    r.currentLine.append(letters, size_t(SuitLetters(mask[s], letters)));
  }
}

void SeatParameters(ReportBuffer& r, const SettingsSet& settings, const DealerPresets& presets) {
  for (int seat = 0; seat < kSeats; ++seat) {
    const SeatConditions& c = settings.seats[seat];
    r.Line("%s hand parameters", kSeatNames[seat]);
    // The specific-cards line needs the preset hand to actually hold cards, not just the option to
    // be on.
    if (c.specific.InUse() && presets.presetHand[seat].cardCount > 0) {
      AppendSpecificCards(r, presets.presetHand[seat]);
      r.AddLine();
    }
    WriteConditionSummary(r, c.main, c.second);
  }
  r.Line("North and South combined hand parameters");
  WriteConditionSummary(r, settings.northSouth.main, settings.northSouth.second);
}

// The total counts every bucket, but only the first kTriedHcpPrinted values are printed, each as a
// share of that total.
void TriedHcp(ReportBuffer& r, const char* heading, const int64_t* counts) {
  r.Line("%s", heading);
  double sum = 0;
  for (int h = 0; h < kTriedHcpBuckets; ++h) sum += double(counts[h]);
  // With no hand counted (for South, when North was never accepted), a notice replaces the
  // division by zero.
  if (sum == 0) {
    r.Line("*** no percentages , no hands found ");
    return;
  }
  r.Line("total sum is %9.0f ", sum);
  for (int h = 0; h < kTriedHcpPrinted; ++h) {
    r.Append("HCP %2d = %8ld %6.2f%% ", h, long(counts[h]), double(counts[h]) * 100.0 / sum);
    // Four entries per line: a line ends after HCP 3, 7, 11 and so on.
    if (h % 4 == 3) r.AddLine();
  }
}

}  // namespace


void WriteStatsReport(ReportBuffer& r, const SettingsSet& settings, const DealerPresets& presets,
                      const StatsTally& tally, const DealGrid& grid, int64_t elapsedSeconds) {
  // Fewer iterations than asked means a stop was heeded, and the first line says how far the run
  // got, e.g. stopped after 4000 of 10000 first hands.
  if (tally.iterations < settings.run.firstHandCount)  // stopped: the first line says so
    r.Line("total time is    %ld seconds  (stopped after %lld of %lld first hands)", long(elapsedSeconds),
           (long long)tally.iterations, (long long)settings.run.firstHandCount);
  else
    r.Line("total time is    %ld seconds ", long(elapsedSeconds));
  SeatParameters(r, settings, presets);
  const RunSettings& run = settings.run;
  r.Line("Hand eval parametes %d , %d , %d , %d ", run.evalMethod, run.specialAdjPercent,
         run.longSuitAdjPercent, run.shortSuitAdjPercent);
  WriteFoundCounts(r, tally.FoundCounts());
  TriedHcp(r, "1st hand HCP   statistic", tally.northTriedHcp);
  TriedHcp(r, "2nd hand HCP   statistic", tally.southTriedHcp);

  r.Line("**************** Combine North and South hand statistic ****************");
  WritePartnershipStatistics(r, tally.northSouth);
  r.AddLine();
  r.Line("**************** Combine East and West hand statistic ****************");
  WritePartnershipStatistics(r, tally.eastWest);
  r.AddLine();
  r.AddLine();
  WriteSeatStatistics(r, tally.seat, /*blankAfterEach=*/true);
  grid.WriteTo(r);
}

}  // namespace tosk
