#include "stats/stats_report.h"

#include "stats/condition_summary.h"

namespace tosk {
namespace {

const char* const kSeatNames[kSeats] = {"North", "South", "East", "West"};

void SeatParameters(ReportBuffer& r, const SettingsSet& settings, const DealerPresets& presets) {
  for (int seat = 0; seat < kSeats; ++seat) {
    const SeatConditions& c = settings.seats[seat];
    r.Line("%s hand parameters", kSeatNames[seat]);
    if (c.specific.InUse() && presets.presetHand[seat].cardCount > 0) {
      AppendSpecificCards(r, presets.presetHand[seat]);
      r.AddLine();
    }
    WriteConditionSummary(r, c.main, c.second);
  }
  r.Line("North and South combined hand parameters");
  WriteConditionSummary(r, settings.northSouth.main, settings.northSouth.second);
}

// "number of ... found" lines of the four seats and of the whole deal.
void FoundCounts(ReportBuffer& r, const StatsTally& t) {
  const int64_t found1 = t.iterations - t.failed[0];
  const int64_t found2 = t.dealsFound + t.failed[3] + t.failed[2];
  const int64_t found3 = t.dealsFound + t.failed[3];
  const int64_t found4 = t.dealsFound;

  r.Append("number of 1st hand found is %d", int(found1));
  r.Append("        number of failure to find 1st hand is %d", int(t.failed[0]));
  r.AddLine();
  if (found1 > 0) {
    const double average = double(t.firstHandTries) / double(found1);
    r.Append("average number of try to get 1st hand is  %7.3f", average);
    r.Append("    percent for 1st hands is %7.3f%%", 100.0 / average);
    r.AddLine();
  } else {
    r.Line("cannot find any 1st hand");
    r.Line("    percent for 1st hands is %7.3f%%", 0.0);
  }

  struct Later {
    const char* found;
    const char* failure;
    const char* average;
    const char* none;
    const char* percent;
    int64_t tried, got, failed;
  };
  const Later later[3] = {
      {"number of 2nd hand found is %d", "   number of failure to find 2nd hand is %d",
       "average number of try to get 2nd hand is  %7.3f", "cannot find any 2nd hand",
       "            percent for 2nd hands is %7.3f%%", found1, found2, t.failed[1]},
      {"number of 3rd hand found is %d", "    number of failure to find 3rd hand is %d",
       "average number of try to get 3rd hand is  %7.3f", "cannot find any 3nd hand",
       "        percent for 3rd hands is %7.3f%%", found2, found3, t.failed[2]},
      {"number of 4th hand found is %d", "    number of failure to find 4th hand is %d",
       "average number of try to get 4th hand is  %7.3f", "cannot find any 4th hand",
       "        percent for 4th hands is %7.3f%%", found3, found4, t.failed[3]},
  };
  for (const Later& l : later) {
    r.Append(l.found, int(l.got));
    r.Append(l.failure, int(l.failed));
    r.AddLine();
    double percent = 0;
    if (l.got > 0) {
      const double average = double(l.tried) / double(l.got);
      r.Append(l.average, average);
      percent = 100.0 / average;
    } else {
      r.AppendText(l.none);
    }
    r.Append(l.percent, percent);
    r.AddLine();
  }

  double percent = 0;
  if (t.dealsFound > 0) {
    const double average = double(t.firstHandTries) / double(t.dealsFound);
    r.Line("average number of try to get all four hands is %7.3f", average);
    percent = 100.0 / average;
  } else {
    r.Line("cannot find any hand");
  }
  r.Line("percent for all four hands is                 %7.3f%%", percent);
  r.AddLine();
}

void TriedHcp(ReportBuffer& r, const char* heading, const int64_t* counts) {
  r.Line("%s", heading);
  double sum = 0;
  for (int h = 0; h < kTriedHcpBuckets; ++h) sum += double(counts[h]);
  if (sum == 0) {
    r.Line("*** no percentages , no hands found ");
    return;
  }
  r.Line("total sum is %9.0f ", sum);
  for (int h = 0; h <= 35; ++h) {
    r.Append("HCP %2d = %8ld %6.2f%% ", h, long(counts[h]), double(counts[h]) * 100.0 / sum);
    if (h % 4 == 3) r.AddLine();
  }
}

}  // namespace

void AppendSpecificCards(ReportBuffer& r, const Hand& preset) {
  uint16_t mask[kSuits];
  SuitMasksOf(preset, mask);
  r.AppendText(" Specific cards chosen are ");
  for (int s = 0; s < kSuits; ++s) {
    if (s) r.AppendText("  ");
    char letters[kRanks];
    r.currentLine += kSuitLetters[s];
    r.currentLine.append(letters, size_t(SuitLetters(mask[s], letters)));
  }
}

void WriteStatsReport(ReportBuffer& r, const SettingsSet& settings, const DealerPresets& presets,
                      const StatsTally& tally, const DealGrid& grid, int64_t elapsedSeconds) {
  r.Line("total time is    %ld seconds ", long(elapsedSeconds));
  SeatParameters(r, settings, presets);
  const RunSettings& run = settings.run;
  r.Line("Hand eval parametes %d , %d , %d , %d ", run.evalMethod, run.specialAdjPercent,
         run.longSuitAdjPercent, run.shortSuitAdjPercent);
  FoundCounts(r, tally);
  TriedHcp(r, "1st hand HCP   statistic", tally.northTriedHcp);
  TriedHcp(r, "2nd hand HCP   statistic", tally.southTriedHcp);

  r.Line("**************** Combine North and South hand statistic ****************");
  WritePartnershipStatistics(r, tally.northSouth);
  r.AddLine();
  r.Line("**************** Combine East and West hand statistic ****************");
  WritePartnershipStatistics(r, tally.eastWest);
  r.AddLine();
  r.AddLine();
  static const char* const kSeatHeadings[kSeats] = {
      "**************** North hand statistic ****************",
      "**************** South hand statistic ****************",
      "**************** East hand statistic ****************",
      "**************** West hand statistic ****************"};
  for (int seat = 0; seat < kSeats; ++seat) {
    r.Line("%s", kSeatHeadings[seat]);
    WriteHandStatistics(r, tally.seat[seat]);
    r.AddLine();
  }
  grid.WriteTo(r);
}

}  // namespace tosk
