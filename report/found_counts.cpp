/*
 * Writes the found and failed counts for each step of the hand search, then the figures for whole
 * deals. HandsFoundOf turns failure counts into hands found per step. Each step's average is its
 * tries divided by the hands it found, and its percentage is 100 over that average. A step that
 * found nothing prints a notice and 0%.
 */
#include "report/found_counts.h"

namespace tosk {

void WriteFoundCounts(ReportBuffer& r, const FoundCountsInput& t) {
  const HandsFound found = HandsFoundOf(t);
  const int64_t found1 = found.hand[0], found2 = found.hand[1], found3 = found.hand[2],
                found4 = found.hand[3];

  r.Append("number of 1st hand found is %d", int(found1));
  r.Append("        number of failure to find 1st hand is %d", int(t.failed[0]));
  r.AddLine();
  if (found1 > 0) {
    // 400 tries and 20 first hands found give an average of 20.000 and 5.000%.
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
  // Each later step is tried once for every hand found at the step before, so its tries are the
  // previous step's found count.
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
    // percent stays 0 when the step found nothing, so the line reads 0.000% after the notice.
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
    // Whole deals are averaged over all first-hand tries: 1000 tries and 4 deals give 250.000 and
    // 0.400%.
    const double average = double(t.firstHandTries) / double(t.dealsFound);
    r.Line("average number of try to get all four hands is %7.3f", average);
    percent = 100.0 / average;
  } else {
    r.Line("cannot find any hand");
  }
  r.Line("percent for all four hands is                 %7.3f%%", percent);
  r.AddLine();
}

}  // namespace tosk
