// Every example script of Debian's dealer package runs and prints in dealer's
// layout: the same lines as its reference output once the cards and figures,
// which differ with the deals, are taken out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/script/script_test_util.h"

namespace tosk::test {
namespace {

namespace fs = std::filesystem;
const fs::path kExamples = "/usr/share/doc/dealer/examples";

// The words of each line without cards, numbers and blanks; lines left empty,
// and the Low and High rows that only appear when counted, are dropped.
std::vector<std::string> Layout(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* volatileLine : {"Time needed", "Initial random seed", "[Date", "[Event"})
      if (line.rfind(volatileLine, 0) == 0) line.clear();
    std::string kept;
    for (char c : line)
      if (std::string_view("-AKQJT0123456789. \t:\f").find(c) == std::string_view::npos) kept += c;
    if (!kept.empty() && kept != "Low" && kept != "High") lines.push_back(kept);
  }
  return lines;
}

std::vector<std::string> Examples() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kExamples, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("Descr.", 0) == 0) names.push_back(name.substr(6));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DescrExamples : public ::testing::TestWithParam<std::string> {};

TEST_P(DescrExamples, RunsAndPrintsInDealersLayout) {
  const std::string name = GetParam();
  // At most a million deals: the largest example asks for ten million.
  const Output r = RunIn(kExamples, Tosk() + " -s 1 -g 1000000 Descr." + name);
  ASSERT_EQ(r.status, 0) << name;
  ASSERT_NE(r.out.find("Generated "), std::string::npos) << name;
  const fs::path reference = kExamples / ("Refer." + name);
  if (!fs::exists(reference)) return;
  EXPECT_EQ(Layout(r.out), Layout(ReadFile(reference))) << name;
}

INSTANTIATE_TEST_SUITE_P(Debian, DescrExamples, ::testing::ValuesIn(Examples()),
                         [](const auto& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DescrExamples);

}  // namespace
}  // namespace tosk::test
