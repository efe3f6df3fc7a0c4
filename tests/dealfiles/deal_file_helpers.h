// Helpers of the deal-file tests: a temporary directory, random valid records,
// file reading and writing.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dealfiles/deal_key.h"
#include "tests/common/temp_dir.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/pdd_record.h"
#include "run/report_buffer.h"

namespace tosk::testing {

namespace fs = std::filesystem;

inline fs::path Fixtures() { return fs::path(TOSK_FIXTURES); }

// A fresh directory under the system temp dir, removed at the end of the test.
// Paths as strings, for report lines built with +.
class TempDir : public tosk::test::TempDir {
 public:
  std::string operator/(const std::string& name) const { return Path(name); }
  // Copies a fixture in under name, writable.
  void Copy(const fs::path& from, const std::string& name) const {
    fs::copy_file(from, path() / name, fs::copy_options::overwrite_existing);
    fs::permissions(path() / name, fs::perms::owner_write, fs::perm_options::add);
  }
};

// The report's lines without "total time is", whose figure varies.
inline std::vector<std::string> ReportWithoutTime(const ReportBuffer& report) {
  std::vector<std::string> lines;
  for (int i = 0; i < report.count(); ++i)
    if (report.line(i).rfind("total time is    ", 0) != 0) lines.push_back(report.line(i));
  return lines;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The record of deal with random trick counts (0..13).
inline PbbRecord WithRandomTricks(const DealMasks& deal, std::mt19937_64& rng) {
  DdTrickTable t;
  for (auto& g : t.tricks)
    for (auto& d : g) d = uint8_t(rng() % 14);
  PbbRecord r;
  EncodePbb(deal, t, &r);
  return r;
}

// A random valid deal with random trick counts.
inline PbbRecord RandomRecord(std::mt19937_64& rng) {
  std::array<int, 52> cards;
  for (int i = 0; i < 52; ++i) cards[size_t(i)] = i;
  std::shuffle(cards.begin(), cards.end(), rng);
  DealMasks deal{};
  for (int i = 0; i < 52; ++i) deal.mask[i / 13][cards[size_t(i)] / 13] |= uint16_t(1u << (cards[size_t(i)] % 13));
  return WithRandomTricks(deal, rng);
}

// The same deal with other trick words (equal under the deal key).
inline PbbRecord WithTricks(PbbRecord r, uint16_t word) {
  for (int d = 0; d < 5; ++d) r.SetWord(16 + d, word);
  return r;
}

// A trick word of four counts 0..13 that spell i in base 14: distinct words for
// distinct i below 14^4, each a valid count.
inline uint16_t CountsWord(int i) {
  return uint16_t(i % 14 | (i / 14 % 14) << 4 | (i / 196 % 14) << 8 | (i / 2744 % 14) << 12);
}

inline std::string Bytes(const std::vector<PbbRecord>& records) {
  std::string s;
  for (const PbbRecord& r : records) s.append(reinterpret_cast<const char*>(r.bytes), kPbbRecordSize);
  return s;
}
inline std::vector<PbbRecord> Records(const std::string& bytes) {
  std::vector<PbbRecord> v(bytes.size() / kPbbRecordSize);
  for (size_t i = 0; i < v.size(); ++i) std::memcpy(v[i].bytes, bytes.data() + i * kPbbRecordSize, kPbbRecordSize);
  return v;
}
inline bool operator==(const PbbRecord& a, const PbbRecord& b) {
  return std::memcmp(a.bytes, b.bytes, kPbbRecordSize) == 0;
}
inline bool KeyLess(const PbbRecord& a, const PbbRecord& b) { return CompareDealKey(a, b) < 0; }
inline bool BytesLess(const PbbRecord& a, const PbbRecord& b) {
  return std::memcmp(a.bytes, b.bytes, kPbbRecordSize) < 0;
}
inline std::vector<PbbRecord> RandomRecords(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<PbbRecord> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i) v.push_back(RandomRecord(rng));
  return v;
}
// The .TMP file that goes with a .PBB file's records.
inline std::string TmpItems(const std::vector<PbbRecord>& records) {
  std::string s;
  for (const PbbRecord& r : records) s.append(reinterpret_cast<const char*>(r.bytes), 4);
  return s;
}

}  // namespace tosk::testing
