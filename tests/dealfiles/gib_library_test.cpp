// "Convert gdd to pdd" on GIB's library text form: LF and CR LF line ends, a
// last line without its line end, and trick digits in lower case.
#include <gtest/gtest.h>

#include "dealfiles/file_operation.h"
#include "deal_file_helpers.h"

namespace tosk {
namespace {

using namespace tosk::testing;

// The first line of Ginsberg's library: hands West, North, East, South; North-South
// tricks with South, East, North, West on lead, NT, S, H, D, C.
const std::string kGibLine =
    "JT852.93.KQ7.J82 AQ97.JT654.T6.A5 43.AK8.A542.7643 K6.Q72.J983.KQT9:88887777A9A977778888";
// The same as a text record: declarer groups North, West, South, East. North makes
// 9 in hearts (NS take 9 when East leads), West 3.
const std::string kPddLine =
    "JT852.93.KQ7.J82 AQ97.JT654.T6.A5 43.AK8.A542.7643 K6.Q72.J983.KQT9!87978563658797856365\n";

std::string LowerCaseDigits(std::string line) {
  for (size_t i = line.find(':'); i < line.size(); ++i)
    if (line[i] >= 'A' && line[i] <= 'D') line[i] = char(line[i] - 'A' + 'a');
  return line;
}

struct GibCase {
  const char* name;
  std::string file;
  int deals;
};

class GibLibraryText : public ::testing::TestWithParam<GibCase> {};

TEST_P(GibLibraryText, EveryLineBecomesOneTextRecord) {
  TempDir dir;
  WriteFile(dir / "gib.GDD", GetParam().file);
  FileUtilityNames n;
  n.input3 = dir / "gib";
  n.output3 = dir / "gib";
  ReportBuffer report;
  RunControl control;
  FileRunResult r = RunFileOperation(FileOperation::kConvertGddToPdd, n, report, control);
  EXPECT_EQ(r.runStatus, RunStatus::kCompleted);
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
  std::string expected;
  for (int i = 0; i < GetParam().deals; ++i) expected += kPddLine;
  EXPECT_EQ(ReadFile(dir / "gib.PDD"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, GibLibraryText,
    ::testing::Values(GibCase{"lf", kGibLine + "\n" + kGibLine + "\n", 2},
                      GibCase{"crlf", kGibLine + "\r\n" + kGibLine + "\r\n" + kGibLine + "\r\n", 3},
                      GibCase{"lf_last_line_open", kGibLine + "\n" + kGibLine, 2},
                      GibCase{"crlf_last_line_open", kGibLine + "\r\n" + kGibLine, 2},
                      GibCase{"lower_case_digits", LowerCaseDigits(kGibLine) + "\n", 1}),
    [](const ::testing::TestParamInfo<GibCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tosk
