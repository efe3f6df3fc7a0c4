// The words of a dealer script: numbers, words (keywords and identifiers),
// strings and operators, each with its line and column. Comments (#, //, /* */)
// are skipped here.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tosk::script {

enum class Tok : uint8_t {
  kEnd, kNumber, kWord, kString,
  kLParen, kRParen, kComma, kAssign, kEq, kNe, kLt, kLe, kGt, kGe,
  kPlus, kMinus, kStar, kSlash, kPercent, kNot, kAnd, kOr, kQuestion, kColon,
  kBad,
};

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // as written (a string without its quotes)
  int64_t number = 0;
  int line = 1, column = 1;
};

class Lexer {
 public:
  explicit Lexer(std::string_view source) : src_(source) {}
  Token Next();
  // The letters and digits that follow (after blanks and comments), as one word:
  // shape patterns ("5xxx") and cards ("2C") that would otherwise split.
  Token RawWord();
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  void SkipBlanks();
  char Peek(size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }
  void Advance();
  std::string_view src_;
  size_t pos_ = 0;
  int line_ = 1, column_ = 1;
};

const char* TokenName(Tok kind);

}  // namespace tosk::script
