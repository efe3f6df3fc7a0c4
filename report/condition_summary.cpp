#include "report/condition_summary.h"

#include <cstdio>

#include "report/accumulator_record.h"

namespace tosk {
namespace {

const char* const kOpeningWords[27] = {
    nullptr,
    "1.NT no 5+ Major",
    "2. use HCP only",
    "3. at least 5 + 5 in C and D with NT hand ",
    "4. one minor D or C 5+ cards with NT hand",
    "5. 1C with NT hand (no 5 card Major)",
    "6. 1D with NT hand (no 5 card Major)",
    "7. one or more 5 or 6 card suits",
    "8. exactly one suit 0 or 1 long for splinter",
    "9.1S 5+ (If H >= S and HCP >=17 open 1H)(has longer m)",
    "10. 1H 5+ (If S = 5+ HCP <17 open 1S)(has longer m)",
    "11. 1C with NT hand, C > major(5 card) ",
    "12. 1D with NT hand, D > major(5 card) ",
    "13. NT no 5 card major  and no two nonstop doubletons",
    "14. NT with 5 card major ",
    "15. NT with 5 card Major and no two nonstop doubletons",
    "16. Flannery 4 S and 5 H",
    "17. Flannery 4 S and 5 or 6 H",
    "18. One six card suit",
    "19. One seven card suit",
    "20. One eight card suit",
    "21. mini Roman 4441 or 5440",
    "22. mini Roman 4441 only",
    "23.1S 5+ (If H >= S and HCP >=17 open 1H)(no longer m)",
    "24. 1H 5+ (If S = 5+ HCP <17 open 1S)(no longer m)",
    "25. NT no 5 card major  and no nonstop doubletons",
    "26. NT with 5 card Major and no nonstop doubletons",
};

const char* const kStrainWords[23] = {
    "140. spade trump",    "141. heart trump",    "142. diamond trump",   "143. club trump",
    "144. no trump",       "145. rule of 18",     "146. rule of 19",      "147. rule of 20",
    "148. rule of 21",     "149. rule of 22",     "150. DD spade trump",  "151. DD heart trump",
    "152. DD diamond trump", "153. DD club trump", "154. DD no trump",     "155. rule of 13",
    "156. rule of 14",     "157. rule of 15",     "158. rule of 16",      "159. rule of 17",
    "160. balance",        "161. balance",        "162. balance",
};

const char* const kStopperWords[10] = {
    " 190. no unstopped",      " 191. one unstopped",       " 192. no unstopped",
    " 193. one unstopped",     " 194. no unstopped",        " 195. one unstopped",
    " 196. 1st round stopped", " 197. 1st round unstopped", " 198. 2nd round stopped",
    " 199. 2nd round unstopped",
};

struct NumericRange {
  int first, last;
  const char* prefix;
};
const NumericRange kNumericRanges[] = {
    {200, 224, "Losing trick count = "},   {230, 254, "Losing trick count <= "},
    {260, 284, "Losing trick count >= "},  {300, 312, "Control count = "},
    {330, 342, "Control count <= "},       {360, 372, "Control count >= "},
    {1000, 1099, "Total point = "},        {1100, 1199, "Total point <= "},
    {1200, 1299, "Total point >= "},       {1300, 1399, "HCL = "},
    {1400, 1499, "HCL <= "},               {1500, 1599, "HCL >= "},
    {1600, 1619, "Long suit point = "},    {1620, 1639, "Long suit point <= "},
    {1640, 1659, "Long suit point >= "},   {1700, 1719, "short suit point = "},
    {1720, 1739, "short suit point <= "},  {1740, 1759, "short suit point >= "},
    {2000, 2099, "Special point = "},      {2100, 2199, "Special point <= "},
    {2200, 2299, "Special point >= "},     {2300, 2399, "Special with adj = "},
    {2400, 2499, "Special with adj <= "},  {2500, 2599, "Special with adj >= "},
    {2600, 2699, "SPL = "},                {2700, 2799, "SPL <= "},
    {2800, 2899, "SPL >= "},               {3000, 3099, "SPLS = "},
    {3100, 3199, "SPLS <= "},              {3200, 3299, "SPLS >= "},
};

const char* const kSuitNames[5] = {"spade suit", "heart suit", "diamond suit", "club suit",
                                   "any one suit"};

const char* const kHonourWords[24] = {
    " QJ",     " K",     " KJ",     " A",     " KQ",     " AJ",  " KQJ",       " AQ",
    " AQJ",    " AK",    " All top 3", " 2 of top 3", " 1 of top 2", " 2 of top 2", " has A", " no A",
    " has K",  " no K",  " has Q",  " no Q",  " has J",  " no J", " has T",     " no T",
};

const char* const kSuitStopperWords[10] = {
    " a no unstopped",   " a one unstopped",     " b no unstopped",    " b one unstopped",
    " c no unstopped",   " c one unstopped",     " 1st round stopped", " 1st round unstopped",
    " 2nd round stopped", " 2nd round unstopped",
};

// Sub-code ranges of the suit conditions whose words carry a number.
struct SuitRange {
  int first, last;
  const char* format;
};
const SuitRange kSuitRanges[] = {
    {0, 13, " length == %d"},      {20, 33, " length <= %d"},     {40, 53, " length >= %d"},
    {60, 70, " Hcp == %d"},        {80, 90, " Hcp <= %d"},        {100, 110, " Hcp >= %d"},
    {150, 155, " <= %d of top 5"}, {160, 164, " <= %d of top 4"}, {165, 168, " <= %d of top 3"},
    {170, 175, " >= %d of top 5"}, {180, 184, " >= %d of top 4"}, {185, 188, " >= %d of top 3"},
    {200, 205, " = %d of top 5"},  {210, 214, " = %d of top 4"},  {215, 218, " = %d of top 3"},
};

void AppendFormatted(std::string& target, const char* format, int v) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, format, v);
  if (n > 0) target.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

bool SuitWords(std::string& target, int n) {
  target += kSuitNames[n / 1000 - 4];
  int m = n % 1000;
  for (const SuitRange& r : kSuitRanges)
    if (m >= r.first && m <= r.last) {
      AppendFormatted(target, r.format, m - r.first);
      return true;
    }
  if (m >= 120 && m <= 143) {
    target += kHonourWords[m - 120];
    return true;
  }
  if (m >= 190 && m <= 199) {
    target += kSuitStopperWords[m - 190];
    return true;
  }
  return false;
}

bool Words(std::string& target, int n) {
  if (n >= 1 && n <= 26) {
    target += kOpeningWords[n];
    return true;
  }
  if (n >= 100 && n <= 138) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d. hand pattern %d", n, kPatternLabels[n - 100]);
    target += buf;
    return true;
  }
  if (n >= 140 && n <= 162) {
    target += kStrainWords[n - 140];
    return true;
  }
  if (n >= 190 && n <= 199) {
    target += kStopperWords[n - 190];
    return true;
  }
  for (const NumericRange& r : kNumericRanges)
    if (n >= r.first && n <= r.last) {
      target += r.prefix;
      AppendFormatted(target, "%2d ", n - r.first);
      return true;
    }
  if (n >= 400 && n <= 499) {
    static const char* const kRelations[5] = {"=", "<", ">", "<=", ">="};
    static const char* const kLetters[4] = {"S", "H", "D", "C"};
    int k = n - 400, first = k / 25, side = k % 25 / 5, op = k % 5;
    const char* other;
    if (side == 3) {
      other = "any";
    } else if (side == 4) {
      other = "all";
    } else {
      int s = side < first ? side : side + 1;  // the three other suits, in suit order
      other = kLetters[s];
    }
    target += " ";
    target += kLetters[first];
    target += " ";
    target += kRelations[op];
    target += " ";
    target += other;
    target += " ";
    return true;
  }
  if (n >= 4000 && n <= 8999) return SuitWords(target, n);
  return false;
}

void RowLine(ReportBuffer& r, const MainPage& main, int row) {
  r.Append("HCP %2d to %2d special %4d to %4d . ", main.hcpMin[row], main.hcpMax[row],
           main.specialMin[row], main.specialMax[row]);
  const int32_t* boxes = main.Boxes(row);
  for (int i = 0; i < kBoxesPerRow; ++i) {
    int known = 0;
    ConditionWords(r.currentLine, known, boxes[i]);
    if (i < kBoxesPerRow - 1 && known) r.AppendText(" AND ");
    if (i == kBoxesPerRow - 1 && !known) r.AppendText("none");
  }
  r.AddLine();
}

}  // namespace

void ConditionWords(std::string& target, int& counter, int n) {
  if (Words(target, n)) ++counter;
}

void WriteConditionSummary(ReportBuffer& r, const MainPage& main, const SecondPage& second) {
  r.Line("inclusive conditions");
  for (int row = 0; row < 4; ++row) RowLine(r, main, row);
  r.Line("exclusive conditions");
  for (int row = 4; row < 8; ++row) RowLine(r, main, row);
  switch (second.mode) {
    case kUseRanges: {
      static const char* const kHcpLabels[4] = {
          "total HCP   for S is between ", "total HCP   for H is between ",
          "total HCP   for D is between ", "total HCP   for C is between "};
      static const char* const kLengthLabels[4] = {
          "total length for S is between ", "total length for H is between ",
          "total length for D is between ", "total length for C is between "};
      r.Line("take hands with the following specific conditions ");
      for (int s = 0; s < 4; ++s)
        r.Line("%s %2d and %2d", kHcpLabels[s], second.suitHcpMin[s], second.suitHcpMax[s]);
      r.Line("total HCP   is between  %2d and %2d", second.hcpMin, second.hcpMax);
      for (int s = 0; s < 4; ++s)
        r.Line("%s %2d and %2d", kLengthLabels[s], second.suitLengthMin[s],
               second.suitLengthMax[s]);
      for (int k = 0; k < 10; ++k)
        r.Line("number of suits with length %1d is between %2d and %2d", k,
               second.suitsOfLengthMin[k], second.suitsOfLengthMax[k]);
      break;
    }
    case kAcceptRest:
      r.Line("no specific hand conditions , take all remaining hands");
      break;
    case kRejectRest:
      r.Line("no specific hand conditions , reject all remaining hands");
      break;
    default:
      break;
  }
}

}  // namespace tosk
