// Reading figures back out of report text, to hold them against a run's JSON
// document: the lines of a report file, the block under a heading, and the
// "v = n" entries, percentages, averages and variances of a block.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace tosk::jsontest {

inline std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// Index of the first line equal to text at or after from, or -1.
inline int FindExactLine(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = from; i < int(lines.size()); ++i)
    if (lines[i] == text) return i;
  return -1;
}

// The lines after heading up to an empty line or the next "**" heading.
inline std::vector<std::string> BlockAfter(const std::vector<std::string>& lines, int heading) {
  std::vector<std::string> block;
  for (int i = heading + 1; i < int(lines.size()) && !lines[i].empty() && lines[i].rfind("**", 0) != 0; ++i)
    block.push_back(lines[i]);
  return block;
}

struct BlockFigures {
  std::vector<int64_t> counts;          // "v = n" entries
  std::vector<std::string> percents;    // "v = x.xx%" entries, as printed
  std::vector<std::string> averages;    // "average ... is x", as printed
  std::vector<std::string> variances;   // "variance is x", as printed
};

inline BlockFigures ReadFigures(const std::vector<std::string>& block) {
  static const std::regex entry(R"((\d+) = +(-?[0-9.]+)(%?))");
  static const std::regex average(R"(average[^=%]*? is +(-?[0-9.]+))");
  static const std::regex variance(R"(variance is +(-?[0-9.]+))");
  BlockFigures f;
  for (const std::string& line : block) {
    for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it) {
      if ((*it)[3].length())
        f.percents.push_back((*it)[2]);
      else
        f.counts.push_back(std::stoll((*it)[2]));
    }
    std::smatch m;
    if (std::regex_search(line, m, average)) f.averages.push_back(m[1]);
    if (std::regex_search(line, m, variance)) f.variances.push_back(m[1]);
  }
  return f;
}

inline std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

inline int Decimals(const std::string& printed) {
  const size_t dot = printed.find('.');
  return dot == std::string::npos ? 0 : int(printed.size() - dot - 1);
}

// Percentages of each count and the running percentages, as the report rounds them.
inline void PercentsOf(const nlohmann::json& counts, double total, std::vector<std::string>& each,
                       std::vector<std::string>& running) {
  double sum = 0;
  for (const auto& c : counts) {
    sum += c.get<double>();
    each.push_back(Fixed(c.get<double>() * 100.0 / total, 2));
    running.push_back(Fixed(sum * 100.0 / total, 2));
  }
}

// A value block of the hand statistics report against its JSON histogram: the
// printed counts are the JSON counts, and every percentage, average and variance
// the block prints follows from them.
inline void ExpectValueBlockMatches(const std::vector<std::string>& block, const nlohmann::json& h) {
  const BlockFigures f = ReadFigures(block);
  ASSERT_EQ(f.counts.size(), h["counts"].size());
  for (size_t v = 0; v < f.counts.size(); ++v) EXPECT_EQ(f.counts[v], h["counts"][v].get<int64_t>()) << "value " << v;
  const double total = h["total"].get<double>();
  if (total == 0) return;
  std::vector<std::string> each, running;
  PercentsOf(h["counts"], total, each, running);
  const size_t n = each.size();
  // A block prints the percentages, the cumulative ones, or both in that order.
  if (f.percents.size() == 2 * n) {
    EXPECT_EQ(std::vector<std::string>(f.percents.begin(), f.percents.begin() + long(n)), each);
    EXPECT_EQ(std::vector<std::string>(f.percents.begin() + long(n), f.percents.end()), running);
  } else if (f.percents.size() == n) {
    EXPECT_TRUE(f.percents == each || f.percents == running);
  } else {
    EXPECT_TRUE(f.percents.empty()) << f.percents.size() << " percentages for " << n << " values";
  }
  ASSERT_FALSE(f.averages.empty());
  for (const std::string& a : f.averages) EXPECT_EQ(a, Fixed(h["mean"].get<double>(), Decimals(a)));
  for (const std::string& v : f.variances) EXPECT_EQ(v, Fixed(h["variance"].get<double>(), 2));
}

}  // namespace tosk::jsontest
