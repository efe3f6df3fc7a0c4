/*
 * Turns dealer-script source into tokens one at a time and tracks the line and column of each.
 * Next skips blanks and the three comment forms, then reads a number, word, quoted string or one-
 * or two-character operator. RawWord skips the same blanks but gathers any run of letters, digits
 * and underscores as one word. Both share the cursor pos_, line_ and column_, which only Advance
 * moves. TokenName gives the parser a readable name for a token kind.
 */
#include "script/lexer.h"

#include <cctype>

namespace tosk::script {

// Reads src_[pos_] unchecked, so callers only call it while pos_ is inside the source. A newline
// starts column 1 of the next line.
void Lexer::Advance() {
  if (src_[pos_] == '\n') {
    ++line_;
    column_ = 1;
  } else {
    ++column_;
  }
  ++pos_;
}

void Lexer::SkipBlanks() {
  while (pos_ < src_.size()) {
    const char c = Peek();
    // A line comment stops before its newline. The next pass consumes that newline as a blank, so
    // Advance still counts the line.
    if (c == '#' || (c == '/' && Peek(1) == '/')) {
      while (pos_ < src_.size() && Peek() != '\n') Advance();
    } else if (c == '/' && Peek(1) == '*') {
      Advance();
      Advance();
      while (pos_ < src_.size() && !(Peek() == '*' && Peek(1) == '/')) Advance();
      // An unterminated block comment silently runs to the end of the source.
      if (pos_ < src_.size()) {
        Advance();
        Advance();
      }
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      Advance();
    } else {
      return;
    }
  }
}

static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

Token Lexer::RawWord() {
  SkipBlanks();
  Token t;
  t.line = line_;
  t.column = column_;
  while (pos_ < src_.size() && IsWordChar(Peek())) {
    t.text += Peek();
    Advance();
  }
  // An empty run means the source is used up (kEnd) or that a non-word character stands here
  // (kBad).
  t.kind = t.text.empty() ? (pos_ < src_.size() ? Tok::kBad : Tok::kEnd) : Tok::kWord;
  // The bad character is reported but not consumed.
  if (t.kind == Tok::kBad) t.text = std::string(1, Peek());
  return t;
}

Token Lexer::Next() {
  SkipBlanks();
  Token t;
  t.line = line_;
  t.column = column_;
  // At the end of the source, t keeps its default kind kEnd.
  if (pos_ >= src_.size()) return t;
  const char c = Peek();
  if (std::isdigit(static_cast<unsigned char>(c))) {
    // Digits followed by letters form one word ("5xxx", "2C"); the parser decides.
    while (IsWordChar(Peek())) {
      t.text += Peek();
      Advance();
    }
    bool digits = true;
    for (char d : t.text) digits = digits && std::isdigit(static_cast<unsigned char>(d));
    // Nine digits at most keeps the value inside int32, which the parser narrows to. "1234567890"
    // is therefore kBad, while "5xxx" and "2C" fall to kWord.
    if (digits && t.text.size() <= 9) {
      t.kind = Tok::kNumber;
      t.number = std::stoll(t.text);
    } else {
      t.kind = digits ? Tok::kBad : Tok::kWord;
    }
    return t;
  }
  if (IsWordChar(c)) {
    while (IsWordChar(Peek())) {
      t.text += Peek();
      Advance();
    }
    t.kind = Tok::kWord;
    return t;
  }
  // There are no escapes. An unterminated string gives kBad with the text "\"" and leaves pos_ at
  // the end.
  if (c == '"') {
    Advance();
    while (pos_ < src_.size() && Peek() != '"') {
      t.text += Peek();
      Advance();
    }
    if (pos_ >= src_.size()) {
      t.kind = Tok::kBad;
      t.text = "\"";
      return t;
    }
    Advance();
    t.kind = Tok::kString;
    return t;
  }
  // Consumes c, then also consumes the next character if it equals second. For example "<=" gives
  // kLe, while "<5" gives kLt and leaves the 5.
  auto two = [&](char second, Tok both, Tok one) {
    Advance();
    if (Peek() == second) {
      Advance();
      return both;
    }
    return one;
  };
  t.text = std::string(1, c);
  switch (c) {
    case '(': t.kind = Tok::kLParen; Advance(); break;
    case ')': t.kind = Tok::kRParen; Advance(); break;
    case ',': t.kind = Tok::kComma; Advance(); break;
    case '+': t.kind = Tok::kPlus; Advance(); break;
    case '-': t.kind = Tok::kMinus; Advance(); break;
    case '*': t.kind = Tok::kStar; Advance(); break;
    case '/': t.kind = Tok::kSlash; Advance(); break;
    case '%': t.kind = Tok::kPercent; Advance(); break;
    case '?': t.kind = Tok::kQuestion; Advance(); break;
    case ':': t.kind = Tok::kColon; Advance(); break;
    case '=': t.kind = two('=', Tok::kEq, Tok::kAssign); break;
    case '!': t.kind = two('=', Tok::kNe, Tok::kNot); break;
    case '<': t.kind = two('=', Tok::kLe, Tok::kLt); break;
    case '>': t.kind = two('=', Tok::kGe, Tok::kGt); break;
    case '&':
      t.kind = two('&', Tok::kAnd, Tok::kBad);
      break;
    case '|':
      t.kind = two('|', Tok::kOr, Tok::kBad);
      break;
    // An unknown character is consumed, so the lexer still makes progress.
    default:
      t.kind = Tok::kBad;
      Advance();
      return t;
  }
  // t.text still holds only the first character, so each two-character kind has its text rewritten
  // here.
  if (t.kind != Tok::kBad) {
    // keep the operator's text for messages
    if (t.kind == Tok::kEq) t.text = "==";
    else if (t.kind == Tok::kNe) t.text = "!=";
    else if (t.kind == Tok::kLe) t.text = "<=";
    else if (t.kind == Tok::kGe) t.text = ">=";
    else if (t.kind == Tok::kAnd) t.text = "&&";
    else if (t.kind == Tok::kOr) t.text = "||";
  }
  return t;
}

// Only the kinds the parser names in its messages get their own text. Every other kind reads as
// "operator".
const char* TokenName(Tok kind) {
  switch (kind) {
    case Tok::kEnd: return "end of file";
    case Tok::kNumber: return "number";
    case Tok::kWord: return "word";
    case Tok::kString: return "string";
    case Tok::kLParen: return "'('";
    case Tok::kRParen: return "')'";
    case Tok::kComma: return "','";
    case Tok::kAssign: return "'='";
    case Tok::kColon: return "':'";
    default: return "operator";
  }
}

}  // namespace tosk::script
