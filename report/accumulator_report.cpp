// The hand statistics report: the blocks printed from a seat or partnership
// accumulator. Totals, percentages, averages and variances are taken over the
// printed buckets only.
#include <cmath>

#include "report/accumulator.h"
#include "report/histogram_moments.h"

namespace tosk {
namespace {

// Fixed texts shared by the blocks below; each count format takes its total as a double, so
// callers pass double(total).
constexpr const char* kNoPercentage = " *** no percentage , no hands found";
constexpr const char* kNoAverage = " *** no average , no hands found";
constexpr const char* kNoCumulative = " *** no cumulative percentage, no hands found";
constexpr const char* kTotalCount = " total count is %6.0f ";
constexpr const char* kLosingCount = " losing trick count is %6.0f ";
constexpr const char* kLosingFitCount = " losing trick count for suit fit only is %6.0f ";
constexpr const char* kControlCount = " control count is %6.0f ";

// n entries, perLine to a line: the line under construction is emitted before
// entries 0, perLine, 2 perLine, ... and after the last.
template <class WriteEntry>
void Entries(ReportBuffer& r, int n, int perLine, WriteEntry entry) {
  // With n 10 and perLine 8, AddLine fires before entries 0 and 8 and once after the loop, giving
  // lines of 8 and 2 entries. The first AddLine flushes whatever was appended before the call (a
  // heading or a total) as its own line. With n 0 only the closing AddLine runs.
  for (int i = 0; i < n; ++i) {
    if (i % perLine == 0) r.AddLine();
    entry(i);
  }
  r.AddLine();
}

// Every caller keeps total nonzero here: SuitBlock and LabelledBlock return early on zero,
// WriteBlock only reaches it in its nonzero branch, and StrainBlock substitutes 0.0.
double Percent(int64_t count, int64_t total) { return double(count) * 100.0 / double(total); }

// One suit's HCP or length block. The heading and the average share one line, then five entries
// per line give each value's percentage and running percentage, both over the printed buckets
// only.
void SuitBlock(ReportBuffer& r, const char* heading, const char* averageFormat,
               const int32_t* counts, int printed) {
  const HistogramMoments m = ComputeMoments(counts, printed);
  r.AppendText(heading);
  // With no hands in the printed range, both notices follow the heading on the same line and no
  // entries are written.
  if (m.total == 0) {
    r.AppendText(kNoAverage);
    r.AppendText(kNoPercentage);
    r.AddLine();
    return;
  }
  r.Append(averageFormat, m.mean);
  // The running sum feeds the cumulative column: counts 2, 3 and 5 in buckets 0..2 print 20% 20%,
  // 30% 50% and 50% 100%.
  int64_t running = 0;
  Entries(r, printed, 5, [&](int v) {
    running += counts[v];
    r.Append(" %2d = %6.2f%% %6.2f%%  ", v, Percent(counts[v], m.total), Percent(running, m.total));
  });
}

// All four HCP blocks come before all four length blocks, each group in spade, heart, diamond,
// club order.
void SuitBlocks(ReportBuffer& r, const StatsAccumulator& acc) {
  static const char* const kHcpHeadings[4] = {
      "** spade high card point ", "** heart high card point ", "** diamond high card point ",
      "** club high card point "};
  static const char* const kLengthHeadings[4] = {
      "** space suit length ", "**  heart suit length ", "**  diamond suit length ",
      "**  club suit length "};
  for (int s = 0; s < 4; ++s)
    SuitBlock(r, kHcpHeadings[s], "   average HCP is %6.3f ", acc.suitHcp[s], kSuitHcpPrinted);
  for (int s = 0; s < 4; ++s)
    SuitBlock(r, kLengthHeadings[s], "   average length is %6.3f ", acc.suitLength[s],
              kSuitLengthPrinted);
  r.AddLine();
}

// Bit flags for a block's optional parts: kP the percentage lines, kC the cumulative lines, kV the
// closing line with variance and standard deviation.
enum Parts : int { kP = 1, kC = 2, kV = 4 };

// One histogram block described as data, so the seat and partnership reports differ only in their
// tables. printed is how many leading buckets are shown and enter the moments.
struct HistogramBlock {
  const char* heading;
  const char* averageFormat;
  const int32_t* counts;
  int printed;
  int parts;
  // The defaults let most table entries stop after parts; the losing trick and control blocks name
  // their own total text.
  const char* totalFormat = kTotalCount;
  bool blankAfter = true;
};

// Line order: the heading, then the counts eight per line. Next comes the total text, whose line
// is emitted by the percentage Entries or a bare AddLine. The average follows, emitted the same
// way by the cumulative Entries or a bare AddLine, and last the optional variance line.
void WriteBlock(ReportBuffer& r, const HistogramBlock& b) {
  r.AppendText(b.heading);
  Entries(r, b.printed, 8, [&](int v) { r.Append("%2d = %8d ", v, b.counts[v]); });
  const HistogramMoments m = ComputeMoments(b.counts, b.printed);
  r.Append(b.totalFormat, double(m.total));
  // With no hands, the total line is closed at once and each requested part is replaced by its
  // notice. The average notice is always given, and a requested variance line below is still
  // written, with zeros.
  if (m.total == 0) {
    r.AddLine();
    if (b.parts & kP) r.Line("%s", kNoPercentage);
    r.Line("%s", kNoAverage);
    if (b.parts & kC) r.Line("%s", kNoCumulative);
  } else {
    if (b.parts & kP)
      Entries(r, b.printed, 8,
              [&](int v) { r.Append("%2d = %6.2f%% ", v, Percent(b.counts[v], m.total)); });
    else
      r.AddLine();
    r.Append(b.averageFormat, m.mean);
    // The cumulative column reaches 100.00% at the last printed bucket, because the total is the
    // sum of exactly these buckets.
    if (b.parts & kC) {
      int64_t running = 0;
      Entries(r, b.printed, 8, [&](int v) {
        running += b.counts[v];
        r.Append("%2d = %6.2f%% ", v, Percent(running, m.total));
      });
    } else {
      r.AddLine();
    }
  }
  // The standard deviation is the square root of ComputeMoments' variance, whose divisor is the
  // total.
  if (b.parts & kV)
    r.Line(" total count is %10.0d  average is %6.2f  variance is %12.2f  standard deviation is %8.2f ",
           int(m.total), m.mean, m.variance, std::sqrt(m.variance));
  if (b.blankAfter) r.AddLine();
}

// Strains 0..4, one per line, each with its share. The total covers only the five strain buckets
// and not the overflow slot; a zero total prints 0.00% instead of dividing.
void StrainBlock(ReportBuffer& r, const char* heading, const int32_t* counts) {
  int64_t total = 0;
  for (int s = 0; s < kStrainBuckets; ++s) total += counts[s];
  r.Line("%s", heading);
  for (int s = 0; s < kStrainBuckets; ++s)
    r.Line("%2d = %8d %6.2f%%", s, counts[s], total ? Percent(counts[s], total) : 0.0);
  r.Line(kTotalCount, double(total));
  r.AddLine();
}

// A block of labelled counts and percentages without averages (patterns, tricks).
void LabelledBlock(ReportBuffer& r, const char* heading, const int32_t* counts, int n,
                   const int* labels, int perLine, const char* countFormat,
                   const char* percentFormat) {
  // Unlike WriteBlock, this sums the n buckets directly and takes no moments. The lines show
  // labels[i] rather than the index i.
  r.AppendText(heading);
  int64_t total = 0;
  for (int i = 0; i < n; ++i) total += counts[i];
  Entries(r, n, perLine, [&](int i) { r.Append(countFormat, labels[i], counts[i]); });
  r.Append(kTotalCount, double(total));
  // On a zero total, the total line is closed and one notice replaces the percentage lines.
  if (total == 0) {
    r.AddLine();
    r.Line("%s", kNoPercentage);
    return;
  }
  Entries(r, n, perLine,
          [&](int i) { r.Append(percentFormat, labels[i], Percent(counts[i], total)); });
}

}  // namespace

// Seat report: the suit blocks, the eleven histogram blocks in table order, then the distribution
// patterns six to a line.
void WriteHandStatistics(ReportBuffer& r, const StatsAccumulator& acc) {
  SuitBlocks(r, acc);
  // The plain special point block asks only for the variance line. The long and short suit point
  // blocks run on without the extra closing AddLine.
  const HistogramBlock blocks[] = {
      {"****  total HCP ", " average HCP is %6.3f ", acc.hcp, kSeatHcpPrinted, kP | kC | kV},
      {"****  Long suit point ", " average long suit point is %6.3f ", acc.longSuitPoints,
       kSeatLongPrinted, kP, kTotalCount, false},
      {"****  total short suit point ", " average short suit point is %6.3f ", acc.shortSuitPoints,
       kSeatShortPrinted, kP, kTotalCount, false},
      {"****  total HCL high card plus length point ",
       " average HCL (high card plus length point) is %6.3f ", acc.hcl, kSeatHclPrinted,
       kP | kC | kV},
      {"****  total point include HCP long suit and short suit point ",
       " average total point is %6.3f ", acc.totalPoints, kSeatTotalPrinted, kP | kC | kV},
      {"****  special point count", " average special point is %6.3f ",
       acc.special[kSpecialPoints], kSeatSpecialPrinted, kV},
      {"****  special point with adjustment ", " average special point with adjustment is %6.3f ",
       acc.special[kSpecialWithAdj], kSeatSpecialPrinted, kP | kV},
      {"****  special point with adjustment and long suit point ", " average SPL is %6.3f ",
       acc.special[kSpl], kSeatSpecialPrinted, kP | kC | kV},
      {"****  Special point with adjustment and long suit and short suit point ",
       " average SPLS is %6.3f ", acc.special[kSpls], kSeatSpecialPrinted, kP | kC | kV},
      {"****  Losing trick count ", " average losing trick count is %6.3f ", acc.losingTricks,
       kSeatLosersPrinted, kP | kC | kV, kLosingCount},
      {"****  Control count (A = 2, K = 1)", " average control count is %6.3f ", acc.controls,
       kControlsPrinted, kP | kC, kControlCount},
  };
  for (const HistogramBlock& b : blocks) WriteBlock(r, b);
  LabelledBlock(r, "**** total distribution ", acc.pattern, kPatternBuckets, kPatternLabels, 6,
                "%6d = %8d ", "%6d = %8.2f%%");
}

// Partnership report: the suit blocks, the two strain tables, fourteen histogram blocks, then the
// total-trick table.
void WritePartnershipStatistics(ReportBuffer& r, const StatsAccumulator& acc) {
  SuitBlocks(r, acc);
  StrainBlock(r,
              "****  (longest) Trump suit 0 = spade, 1 = heart, 2 = diamond, 3 = club, 4 = none",
              acc.fitStrain);
  StrainBlock(r, "****  DD Trump suit 0 = spade, 1 = heart, 2 = diamond, 3 = club, 4 = none",
              acc.ddStrain);
  const HistogramBlock blocks[] = {
      {"****  total HCP ", " average HCP is %8.3f ", acc.hcp, kPairHcpPrinted, kP | kC | kV},
      {"****  Long suit point ", " average long suit point is %6.3f ", acc.longSuitPoints,
       kPairLongPrinted, kP, kTotalCount, false},
      {"****  total short suit point ", " average short suit point is %6.3f ", acc.shortSuitPoints,
       kPairShortPrinted, kP, kTotalCount, false},
      {"****  total HCL high card plus length point ",
       " average HCL (high card plus length point) is %6.3f ", acc.hcl, kPairHclPrinted,
       kP | kC | kV},
      {"****  total point include HCP long suit and short suit point ",
       " average total point is %6.3f ", acc.totalPoints, kPairTotalPrinted, kP | kC | kV},
      {"****  special point count", " average special point is %6.3f ",
       acc.special[kSpecialPoints], kPairSpecialPrinted, kP | kC | kV},
      {"****  special point with adjustment ", " average special point with adjustment is %6.3f ",
       acc.special[kSpecialWithAdj], kPairSpecialPrinted, kP | kC | kV},
      {"****  Special Long suit point ", " average special long suit point is %6.3f ",
       acc.longSuitAdj, kPairAdjPrinted, kP | kV},
      {"****  total special short suit point ", " average special short suit point is %6.3f ",
       acc.shortSuitAdj, kPairAdjPrinted, kP | kV},
      {"****  special point with adjustment and long suit point ", " average SPL is %6.3f ",
       acc.special[kSpl], kPairSpecialPrinted, kP | kC | kV},
      {"****  Special point with adjustment and long suit and short suit point ",
       " average SPLS is %6.3f ", acc.special[kSpls], kPairSpecialPrinted, kP | kC | kV},
      {"****  Losing trick count ", " average losing trick count is %6.3f ", acc.losingTricks,
       kPairLosersPrinted, kP | kC | kV, kLosingCount},
      {"****  Losing trick count for suit fit hands only",
       " average losing trick count for suit fit only is %6.3f ", acc.losingTricksFit,
       kPairLosersPrinted, kP | kC, kLosingFitCount},
      {"****  control count (A = 2, K = 1)", " average control count is %6.3f ", acc.controls,
       kControlsPrinted, kP | kC | kV, kControlCount},
  };
  for (const HistogramBlock& b : blocks) WriteBlock(r, b);
  // Seven to a line matches the label layout: line k holds the partnership's longest suit 7 + k
  // against the opponents' 7..13.
  LabelledBlock(r, "**** total trick distribution ", acc.totalTricks, kTotalTrickBuckets,
                kTotalTrickLabels.data(), 7, "%4d = %8d ", "%4d = %8.2f%%");
}

// Seats are written in the engine's Seat order, North, South, East, West, matching the headings.
// blankAfterEach adds one AddLine after each seat.
void WriteSeatStatistics(ReportBuffer& r, const StatsAccumulator (&seats)[kSeats], bool blankAfterEach) {
  static const char* const kSeatHeadings[kSeats] = {  // by Seat
      "**************** North hand statistic ****************",
      "**************** South hand statistic ****************",
      "**************** East hand statistic ****************",
      "**************** West hand statistic ****************"};
  for (int seat = 0; seat < kSeats; ++seat) {
    r.Line("%s", kSeatHeadings[seat]);
    WriteHandStatistics(r, seats[seat]);
    if (blankAfterEach) r.AddLine();
  }
}

}  // namespace tosk
