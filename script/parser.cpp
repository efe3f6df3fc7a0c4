/*
 * Recursive-descent parser that fills a Script from tokens. It handles settings, predeal, count
 * tables, named definitions, the condition and actions. Tokens come through a lookahead deque over
 * the Lexer, and TakeRaw bypasses that deque for shape patterns, cards and contracts. Expression
 * nodes are appended to script.nodes and referred to by index. A named definition stores its root
 * index, and each later use shares that subtree. Errors throw Failure, which ParseScript turns
 * into a ScriptError. CheckPredeal runs only after every statement, so it sees all predealt cards
 * and lengths together.
 */
#include "script/parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hand/card.h"
#include "script/lexer.h"

namespace tosk::script {

std::string ScriptError::Text(const std::string& fileName) const {
  std::string out = fileName;
  out += ':';
  out += std::to_string(line);
  if (column > 0) {
    out += ':';
    out += std::to_string(column);
  }
  out += ": ";
  out += message;
  return out;
}

namespace {

// Thrown inside the parser only; ParseScript turns it into a ScriptError.
struct Failure {
  ScriptError error;
};

// Only lowercase words match, and the lexer keeps case, so "North" is not a seat.
std::optional<Compass> CompassOfWord(const std::string& w) {
  if (w == "north") return kN;
  if (w == "east") return kE;
  if (w == "south") return kS;
  if (w == "west") return kW;
  return std::nullopt;
}

// Suits 0..3 (spades .. clubs, tosk's order); notrump 4 when strains are allowed.
int SuitOfWord(const std::string& w, bool strain) {
  if (w == "spade" || w == "spades") return kSpades;
  if (w == "heart" || w == "hearts") return kHearts;
  if (w == "diamond" || w == "diamonds") return kDiamonds;
  if (w == "club" || w == "clubs") return kClubs;
  if (strain && (w == "notrump" || w == "notrumps")) return kNoTrump;
  return -1;
}

// pt0..pt9 and their synonyms: the table number, or -1.
int AltCountOfWord(const std::string& w) {
  // "pt7" gives 7, and a synonym such as "ace" gives 4. Callers add 1 to get the slot in
  // script.tables.
  if (w.size() == 3 && w[0] == 'p' && w[1] == 't' && std::isdigit(static_cast<unsigned char>(w[2]))) return w[2] - '0';
  static const std::unordered_map<std::string, int> synonyms = {
      {"tens", 0}, {"ten", 0}, {"jacks", 1}, {"jack", 1}, {"queens", 2}, {"queen", 2},
      {"kings", 3}, {"king", 3}, {"aces", 4}, {"ace", 4}, {"top2", 5}, {"top3", 6},
      {"top4", 7}, {"top5", 8}, {"c13", 9}};
  auto it = synonyms.find(w);
  return it == synonyms.end() ? -1 : it->second;
}

// These words cannot be defined as names, and using one to start an expression gets its own error
// message.
const std::unordered_set<std::string>& Keywords() {
  static const std::unordered_set<std::string> words = {
      "generate", "produce", "vulnerable", "dealer", "predeal", "pointcount", "altcount",
      "condition", "action", "north", "east", "south", "west", "club", "clubs", "diamond",
      "diamonds", "heart", "hearts", "spade", "spades", "notrump", "notrumps", "hcp", "hcps",
      "control", "controls", "loser", "losers", "cccc", "quality", "shape", "any", "hascard",
      "trick", "tricks", "score", "imp", "imps", "vul", "nv", "and", "or", "not", "printall",
      "printew", "printpbn", "printcompact", "printoneline", "printes", "print", "average",
      "frequency", "pt0", "pt1", "pt2", "pt3", "pt4", "pt5", "pt6", "pt7", "pt8", "pt9",
      "tens", "ten", "jacks", "jack", "queens", "queen", "kings", "king", "aces", "ace",
      "top2", "top3", "top4", "top5", "c13"};
  return words;
}

class Parser {
 public:
  Parser(std::string_view source, Script& script) : lexer_(source), s_(script) {}

  // Statements are read until end of source. The predeal checks follow last.
  void Run() {
    while (Peek().kind != Tok::kEnd) Statement();
    CheckPredeal();
  }

 private:
  // ---- tokens
  const Token& Peek(size_t ahead = 0) {
    while (buffer_.size() <= ahead) buffer_.push_back(lexer_.Next());
    return buffer_[ahead];
  }
  // A bad token fails only when it is consumed. previous_ keeps its text, with a string requoted,
  // for the "after '...'" part of later messages.
  Token Take() {
    Peek();
    Token t = std::move(buffer_.front());
    buffer_.pop_front();
    if (t.kind == Tok::kBad) Fail(t, "unexpected '" + t.text + "'");
    previous_ = t.kind == Tok::kString ? "\"" + t.text + "\"" : t.text;
    return t;
  }
  // If lookahead has already lexed the next token, that token is returned as it is. Callers
  // therefore accept a number kind as well as a word.
  Token TakeRaw() {
    if (!buffer_.empty()) return Take();  // already split: the caller checks it
    Token t = lexer_.RawWord();
    if (t.kind == Tok::kBad) Fail(t, "unexpected '" + t.text + "'");
    previous_ = t.text;
    return t;
  }
  [[noreturn]] void Fail(const Token& at, const std::string& message) {
    throw Failure{ScriptError{at.line, at.column, message}};
  }
  [[noreturn]] void FailLine(int line, const std::string& message) {
    throw Failure{ScriptError{line, 0, message}};
  }
  // The message points at the token that was found and, when one exists, quotes the token taken
  // before it.
  [[noreturn]] void Expected(const std::string& what) {
    const Token& t = Peek();
    if (t.kind == Tok::kBad) Fail(t, "unexpected '" + t.text + "'");
    if (previous_.empty()) Fail(t, "expected " + what);
    Fail(t, "expected " + what + " after '" + previous_ + "'");
  }
  void Expect(Tok kind, const char* what) {
    if (Peek().kind != kind) Expected(what);
    Take();
  }
  bool IsWord(const char* w) { return Peek().kind == Tok::kWord && Peek().text == w; }
  bool TakeIf(Tok kind) {
    if (Peek().kind != kind) return false;
    Take();
    return true;
  }
  // The lexer's numbers are digit runs of nine digits at most, so the result is never negative and
  // fits int32.
  int64_t Number() {
    if (Peek().kind != Tok::kNumber) Expected("a number");
    return Take().number;
  }
  // The minus sign is a separate token, so "-3" and "- 3" read alike.
  int32_t SignedNumber() {
    const bool negative = TakeIf(Tok::kMinus);
    const int64_t n = Number();
    return int32_t(negative ? -n : n);
  }
  Compass Seat() {
    const std::optional<Compass> seat = Peek().kind == Tok::kWord ? CompassOfWord(Peek().text) : std::nullopt;
    if (!seat) Expected("a seat (north, east, south or west)");
    Take();
    return *seat;
  }
  int Suit(bool strain) {
    const int suit = Peek().kind == Tok::kWord ? SuitOfWord(Peek().text, strain) : -1;
    if (suit < 0) Expected(strain ? "a strain (spades .. clubs or notrump)" : "a suit (spades, hearts, diamonds or clubs)");
    Take();
    return suit;
  }

  // ---- statements
  void Statement() {
    const Token& t = Peek();
    if (t.kind == Tok::kWord) {
      const std::string w = t.text;
      if (w == "generate") { Take(); s_.generate = Number(); return; }
      if (w == "produce") { Take(); s_.produce = Number(); return; }
      if (w == "dealer") { Take(); s_.dealer = Seat(); s_.dealerGiven = true; return; }
      if (w == "vulnerable") { Take(); Vulnerable(); return; }
      if (w == "predeal") { Take(); Predeal(); return; }
      if (w == "pointcount") { Take(); CountList(kHcpTable); return; }
      if (w == "altcount") {
        Take();
        const Token at = Peek();
        const int64_t n = Number();
        // "altcount 3" fills slot 4. pointcount fills kHcpTable.
        if (n < 0 || n >= kAltTables) Fail(at, "altcount number " + std::to_string(n) + " is not 0 .. 9");
        CountList(1 + int(n));
        return;
      }
      if (w == "condition") { Take(); s_.condition = Expression(); return; }
      if (w == "action") { Take(); ActionList(); return; }
      // A definition needs a non-keyword word followed by '='. Any other word falls through and
      // starts a bare condition.
      if (!Keywords().count(w) && Peek(1).kind == Tok::kAssign) { Definition(); return; }
    }
    if (t.kind == Tok::kEnd) return;
    // A condition without its keyword.
    if (t.kind == Tok::kWord || t.kind == Tok::kNumber || t.kind == Tok::kLParen ||
        t.kind == Tok::kNot || t.kind == Tok::kMinus) {
      // An expression with no keyword replaces s_.condition, just as "condition" does.
      s_.condition = Expression();
      return;
    }
    if (t.kind == Tok::kBad) Fail(t, "unexpected '" + t.text + "'");
    Fail(t, "expected a statement, found '" + t.text + "'");
  }

  void Vulnerable() {
    if (Peek().kind != Tok::kWord) Expected("none, NS, EW or all");
    std::string w = Peek().text;
    // The check is case-insensitive, so "NS", "ns" and "Ns" all match, and "both" means the same
    // as "all".
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
    if (w == "none") s_.vulnerable = Vulnerability::kNone;
    else if (w == "ns") s_.vulnerable = Vulnerability::kNS;
    else if (w == "ew") s_.vulnerable = Vulnerability::kEW;
    else if (w == "all" || w == "both") s_.vulnerable = Vulnerability::kAll;
    else Expected("none, NS, EW or all");
    // The word is taken only after it is recognised, so an error points at it.
    Take();
    s_.vulnerableGiven = true;
  }

  void CountList(int table) {
    // Values not given stay 0. For example, "pointcount 4 3 2 1" sets four values and zeroes the
    // other nine.
    int32_t values[13] = {};
    int n = 0;
    // A minus counts as a value only when a number follows it. Otherwise the list ends there.
    while (Peek().kind == Tok::kNumber || (Peek().kind == Tok::kMinus && Peek(1).kind == Tok::kNumber)) {
      const Token at = Peek();
      const int32_t v = SignedNumber();
      // The check runs after reading, so the error points at the 14th value.
      if (n == 13) Fail(at, "more than 13 values in a count");
      values[n++] = v;
    }
    if (n == 0) Expected("the values of the count");
    s_.tables[table].Set(values);
  }

  // predeal north SAQ542, HKJ87, D32, CAK     predeal spades(north) == 3
  void Predeal() {
    // Each pass reads one length form or one seat with its holdings, then decides whether the
    // statement goes on.
    for (;;) {
      if (Peek().kind != Tok::kWord) Expected("a seat or a suit length");
      const int suit = SuitOfWord(Peek().text, false);
      if (suit >= 0) {
        const int line = Peek().line;
        Take();
        Expect(Tok::kLParen, "'('");
        const Compass seat = Seat();
        Expect(Tok::kRParen, "')'");
        Expect(Tok::kEq, "'=='");
        const Token at = Peek();
        const int64_t n = Number();
        if (n > 13) Fail(at, "a suit of " + std::to_string(n) + " cards");
        // A length below zero counts as not given yet, and CheckPredeal reads it the same way.
        int8_t& length = s_.predeal.length[seat][suit];
        if (length >= 0) Fail(at, std::string("the length of ") + kCompassName[seat] + "'s " + kSuitName[suit] + " is given twice");
        length = int8_t(n);
        // predealLine_ ends as the line of the last predeal item, which is where CheckPredeal
        // reports.
        predealLine_ = line;
      } else {
        const Compass seat = Seat();
        predealLine_ = previousLine_ = Peek().line;
        TakeIf(Tok::kComma);
        Holding(seat);
        // Further holdings need a comma followed by a word that is neither a seat nor a suit word.
        // So in "north SAK, HQJ, east ..." the comma before east ends north's holdings.
        while (Peek().kind == Tok::kComma && Peek(1).kind == Tok::kWord &&
               !CompassOfWord(Peek(1).text) && SuitOfWord(Peek(1).text, false) < 0) {
          Take();
          Holding(seat);
        }
      }
      // The next seat follows with or without a comma.
      if (Peek().kind == Tok::kWord && CompassOfWord(Peek().text)) continue;
      // A comma followed by anything other than a seat or suit word ends the statement, and that
      // comma is left for the next statement.
      if (!(Peek().kind == Tok::kComma && Peek(1).kind == Tok::kWord &&
            (CompassOfWord(Peek(1).text) || SuitOfWord(Peek(1).text, false) >= 0)))
        return;
      Take();
    }
  }

  // The first character is the suit letter and the remaining characters are ranks, which are
  // matched case-insensitively. A bare suit letter adds no cards.
  void Holding(Compass seat) {
    if (Peek().kind != Tok::kWord) Expected("a holding such as SAQ5");
    const Token t = Take();
    const int suit = SuitFromLetter(t.text[0]);
    if (suit < 0) Fail(t, "'" + t.text + "' is not a holding (a suit letter S, H, D or C, then its cards)");
    for (size_t i = 1; i < t.text.size(); ++i) {
      const int rank = RankFromLetter(char(std::toupper(static_cast<unsigned char>(t.text[i]))));
      if (rank < 0) Fail(t, std::string("'") + t.text[i] + "' is not a card in '" + t.text + "'");
      // Each suit has a 16-bit lane, and a card is bit 16*suit+rank. HasCard and CheckPredeal use
      // the same layout.
      const uint64_t bit = uint64_t(1) << (16 * suit + rank);
      std::string card = std::string(1, kSuitLetters[suit]) + kRankLetters[rank];
      for (int other = 0; other < kCompasses; ++other)
        if (s_.predeal.cards[other] & bit) Fail(t, "card " + card + " is predealt twice");
      s_.predeal.cards[seat] |= bit;
    }
    predealLine_ = t.line;
  }

  // The check runs per seat and then per suit. The fewest cards implied per suit are the fixed
  // length when one is given, otherwise the cards held. For example, north given SAK with
  // spades(north) == 1 fails, because 2 are held against a length of 1.
  void CheckPredeal() {
    const script::Predeal& p = s_.predeal;
    const int line = predealLine_;
    for (int seat = 0; seat < kCompasses; ++seat) {
      int least = 0;
      bool allFixed = true;
      for (int suit = 0; suit < 4; ++suit) {
        // The 0x1FFF mask keeps the 13 rank bits of the suit's lane.
        const int held = __builtin_popcountll((p.cards[seat] >> (16 * suit)) & 0x1FFF);
        const int length = p.length[seat][suit];
        if (length >= 0 && length < held)
          FailLine(line, std::string(kCompassName[seat]) + " is given " + std::to_string(held) + " " +
                             kSuitName[suit] + " but a length of " + std::to_string(length));
        least += length >= 0 ? length : held;
        allFixed = allFixed && length >= 0;
      }
      if (least > 13) FailLine(line, std::string(kCompassName[seat]) + " is given more than 13 cards");
      // With all four lengths fixed, the lengths must sum to exactly 13. For example, 4+4+4+2
      // fails with 14.
      if (allFixed && least != 13)
        FailLine(line, std::string(kCompassName[seat]) + "'s four suit lengths add up to " + std::to_string(least) + ", not 13");
    }
    for (int suit = 0; suit < 4; ++suit) {
      int least = 0;
      bool allFixed = true;
      for (int seat = 0; seat < kCompasses; ++seat) {
        const int held = __builtin_popcountll((p.cards[seat] >> (16 * suit)) & 0x1FFF);
        const int length = p.length[seat][suit];
        least += length >= 0 ? length : held;
        allFixed = allFixed && length >= 0;
      }
      if (least > 13) FailLine(line, std::string("more than 13 ") + kSuitName[suit] + " are predealt");
      if (allFixed && least != 13)
        FailLine(line, std::string("the four ") + kSuitName[suit] + " lengths add up to " + std::to_string(least) + ", not 13");
    }
  }

  // Statement has already seen the '='. The name is bound only after its expression is parsed, so
  // a definition cannot use itself.
  void Definition() {
    const Token name = Take();
    if (identifiers_.count(name.text)) Fail(name, "'" + name.text + "' is defined twice");
    Take();  // '='
    identifiers_[name.text] = Expression();
  }

  // ---- actions
  static bool IsActionWord(const Token& t) {
    static const std::unordered_set<std::string> words = {
        "printall", "printew", "printpbn", "printcompact", "printoneline", "printes", "print", "average", "frequency"};
    return t.kind == Tok::kWord && words.count(t.text);
  }
  // The loop goes on at any comma that end of source does not follow. An earlier trailing comma
  // therefore leads into Action, which fails on a word that is not an action.
  void ActionList() {
    Action();
    // A comma after the last action is allowed.
    while (Peek().kind == Tok::kComma && (IsActionWord(Peek(1)) || Peek(1).kind != Tok::kEnd)) {
      Take();
      Action();
    }
    TakeIf(Tok::kComma);
  }

  // -1 means no expression was given.
  int32_t OptionalParenExpression() {
    if (Peek().kind != Tok::kLParen) return -1;
    Take();
    const int32_t e = Expression();
    Expect(Tok::kRParen, "')'");
    return e;
  }

  void Action() {
    if (Peek().kind != Tok::kWord) Expected("an action");
    const Token t = Take();
    script::Action a;
    const std::string& w = t.text;
    if (w == "printall") a.kind = ActionKind::kPrintAll;
    else if (w == "printew") a.kind = ActionKind::kPrintEw;
    else if (w == "printpbn") a.kind = ActionKind::kPrintPbn;
    else if (w == "printcompact") { a.kind = ActionKind::kPrintCompact; a.expr = OptionalParenExpression(); }
    else if (w == "printoneline") { a.kind = ActionKind::kPrintOneLine; a.expr = OptionalParenExpression(); }
    else if (w == "printes") {
      a.kind = ActionKind::kPrintEs;
      Expect(Tok::kLParen, "'('");
      do {
        EsItem item;
        if (Peek().kind == Tok::kString) item.text = Take().text;
        else item.expr = Expression();
        a.items.push_back(std::move(item));
      } while (TakeIf(Tok::kComma));
      Expect(Tok::kRParen, "')'");
    } else if (w == "print") {
      a.kind = ActionKind::kPrint;
      Expect(Tok::kLParen, "'('");
      do {
        // Each seat sets bit 1<<seat, so repeating a seat changes nothing.
        a.seats |= uint8_t(1u << Seat());
      } while (TakeIf(Tok::kComma));
      Expect(Tok::kRParen, "')'");
    } else if (w == "average") {
      a.kind = ActionKind::kAverage;
      if (Peek().kind == Tok::kString) a.label = Take().text;
      a.expr = Expression();
    } else if (w == "frequency") {
      a.kind = ActionKind::kFrequency;
      if (Peek().kind == Tok::kString) a.label = Take().text;
      Expect(Tok::kLParen, "'('");
      a.expr = Expression();
      Expect(Tok::kComma, "','");
      a.low = SignedNumber();
      Expect(Tok::kComma, "','");
      a.high = SignedNumber();
      if (TakeIf(Tok::kComma)) {
        a.kind = ActionKind::kFrequency2;
        a.expr2 = Expression();
        Expect(Tok::kComma, "','");
        a.low2 = SignedNumber();
        Expect(Tok::kComma, "','");
        a.high2 = SignedNumber();
      }
      Expect(Tok::kRParen, "')'");
      if (a.high < a.low || a.high2 < a.low2) Fail(t, "a frequency's upper bound is below its lower bound");
      // Each dimension counts as its range plus 3. For example, ranges 0..40 and 0..40 give 43*43
      // = 1849 rows.
      if ((int64_t(a.high) - a.low + 3) * (int64_t(a.high2) - a.low2 + 3) > 1000000)
        Fail(t, "a frequency with too many rows");
    } else {
      Fail(t, "'" + w + "' is not an action");
    }
    s_.actions.push_back(std::move(a));
  }

  // ---- expressions
  // Identifiers share their nodes, so a chain of names can stand for a tree far
  // larger than the text; such a tree is refused rather than walked for hours.
  int32_t Add(Node n) {
    int64_t weight = 1;
    for (int32_t child : {n.a, n.b, n.c})
      if (child >= 0) weight += weights_[size_t(child)];
    if (weight > kMaxExpressionNodes) Fail(Peek(), "expression too large (names within names)");
    weights_.push_back(weight);
    s_.nodes.push_back(n);
    return int32_t(s_.nodes.size() - 1);
  }
  // Only Product passes the operator's line. The other binary operators record 0.
  int32_t Binary(Op op, int32_t a, int32_t b, int line) {
    Node n{op};
    n.a = a;
    n.b = b;
    n.line = line;
    return Add(n);
  }

  // depth_ is shared with Unary, so parentheses, ternaries and unary chains together stop at 200
  // levels. The "no" branch parses a full Expression, so "a ? b : c ? d : e" nests to the right.
  int32_t Expression() {
    if (++depth_ > 200) Fail(Peek(), "expression nested too deeply");
    const int32_t cond = Or();
    int32_t result = cond;
    if (TakeIf(Tok::kQuestion)) {
      const int32_t yes = Expression();
      Expect(Tok::kColon, "':'");
      const int32_t no = Expression();
      Node n{Op::kSelect};
      n.a = cond;
      n.b = yes;
      n.c = no;
      result = Add(n);
    }
    --depth_;
    return result;
  }
  // Accepts the symbol or its word, for example "&&" or "and".
  bool TakeWordOp(Tok symbol, const char* word) {
    if (Peek().kind == symbol || IsWord(word)) {
      Take();
      return true;
    }
    return false;
  }
  // The loop builds left-deep trees: "a or b or c" becomes (a or b) or c.
  int32_t Or() {
    int32_t left = And();
    while (TakeWordOp(Tok::kOr, "or")) left = Binary(Op::kOr, left, And(), 0);
    return left;
  }
  int32_t And() {
    int32_t left = Equality();
    while (TakeWordOp(Tok::kAnd, "and")) left = Binary(Op::kAnd, left, Equality(), 0);
    return left;
  }
  // Chains fold left, so "a == b == c" compares the result of a == b with c.
  int32_t Equality() {
    int32_t left = Relation();
    for (;;) {
      if (TakeIf(Tok::kEq)) left = Binary(Op::kEq, left, Relation(), 0);
      else if (TakeIf(Tok::kNe)) left = Binary(Op::kNe, left, Relation(), 0);
      else return left;
    }
  }
  int32_t Relation() {
    int32_t left = Sum();
    for (;;) {
      if (TakeIf(Tok::kLt)) left = Binary(Op::kLt, left, Sum(), 0);
      else if (TakeIf(Tok::kLe)) left = Binary(Op::kLe, left, Sum(), 0);
      else if (TakeIf(Tok::kGt)) left = Binary(Op::kGt, left, Sum(), 0);
      else if (TakeIf(Tok::kGe)) left = Binary(Op::kGe, left, Sum(), 0);
      else return left;
    }
  }
  int32_t Sum() {
    int32_t left = Product();
    for (;;) {
      if (TakeIf(Tok::kPlus)) left = Binary(Op::kAdd, left, Product(), 0);
      else if (TakeIf(Tok::kMinus)) left = Binary(Op::kSub, left, Product(), 0);
      else return left;
    }
  }
  int32_t Product() {
    int32_t left = Unary();
    for (;;) {
      // The line is read before the operator is taken, so it is the operator's own line.
      const int line = Peek().line;
      if (TakeIf(Tok::kStar)) left = Binary(Op::kMul, left, Unary(), line);
      else if (TakeIf(Tok::kSlash)) left = Binary(Op::kDiv, left, Unary(), line);
      else if (TakeIf(Tok::kPercent)) left = Binary(Op::kMod, left, Unary(), line);
      else return left;
    }
  }
  // Unary binds tighter than every binary operator: "not a == b" is (not a) == b, and "- -3" nests
  // two kNeg nodes.
  int32_t Unary() {
    if (++depth_ > 200) Fail(Peek(), "expression nested too deeply");
    int32_t result;
    if (TakeWordOp(Tok::kNot, "not")) {
      Node n{Op::kNot};
      n.a = Unary();
      result = Add(n);
    } else if (TakeIf(Tok::kMinus)) {
      Node n{Op::kNeg};
      n.a = Unary();
      result = Add(n);
    } else {
      result = Primary();
    }
    --depth_;
    return result;
  }

  // Suit 4 means no suit was given. With suitOptional the suit is read only when a comma follows,
  // while suitRequired always demands it. extra carries the count table slot.
  int32_t SeatCall(Op op, int table, bool suitOptional, bool suitRequired) {
    Expect(Tok::kLParen, "'('");
    Node n{op};
    n.seat = uint8_t(Seat());
    n.suit = 4;
    n.extra = uint8_t(table);
    if ((suitOptional || suitRequired) && (suitRequired || Peek().kind == Tok::kComma)) {
      Expect(Tok::kComma, "','");
      n.suit = uint8_t(Suit(false));
    }
    Expect(Tok::kRParen, "')'");
    s_.seatsUsed |= uint8_t(1u << n.seat);
    return Add(n);
  }

  int32_t Primary() {
    const Token& t = Peek();
    if (t.kind == Tok::kNumber) {
      Node n{Op::kConst};
      // The lexer's nine-digit limit keeps this narrowing exact.
      n.value = int32_t(Take().number);
      return Add(n);
    }
    if (t.kind == Tok::kLParen) {
      Take();
      const int32_t e = Expression();
      Expect(Tok::kRParen, "')'");
      return e;
    }
    if (t.kind != Tok::kWord) Expected("an expression");
    const Token word = Take();
    const std::string& w = word.text;
    const int suit = SuitOfWord(w, false);
    // A suit word must be a call such as spades(north), which gives that seat's length.
    if (suit >= 0) {
      Expect(Tok::kLParen, "'('");
      Node n{Op::kLength};
      n.seat = uint8_t(Seat());
      n.suit = uint8_t(suit);
      Expect(Tok::kRParen, "')'");
      s_.seatsUsed |= uint8_t(1u << n.seat);
      return Add(n);
    }
    if (w == "hcp" || w == "hcps") return SeatCall(Op::kCount, kHcpTable, true, false);
    const int alt = AltCountOfWord(w);
    if (alt >= 0) return SeatCall(Op::kCount, 1 + alt, true, false);
    if (w == "control" || w == "controls") return SeatCall(Op::kControl, 0, true, false);
    if (w == "loser" || w == "losers") return SeatCall(Op::kLoser, 0, true, false);
    if (w == "cccc") return SeatCall(Op::kCccc, 0, false, false);
    if (w == "quality") return SeatCall(Op::kQuality, 0, false, true);
    if (w == "shape") return Shape();
    if (w == "hascard") return HasCard();
    if (w == "trick" || w == "tricks") {
      Expect(Tok::kLParen, "'('");
      Node n{Op::kTricks};
      n.seat = uint8_t(Seat());
      Expect(Tok::kComma, "','");
      n.suit = uint8_t(Suit(true));
      Expect(Tok::kRParen, "')'");
      s_.usesTricks = true;
      // Tricks touch the whole deal, so every seat bit is set.
      s_.seatsUsed = uint8_t((1u << kCompasses) - 1);
      return Add(n);
    }
    if (w == "score") return Score();
    if (w == "imp" || w == "imps") {
      Expect(Tok::kLParen, "'('");
      Node n{Op::kImps};
      n.a = Expression();
      Expect(Tok::kRParen, "')'");
      return Add(n);
    }
    auto it = identifiers_.find(w);
    // A name returns its stored root index without adding a node, which is how shared subtrees
    // arise.
    if (it != identifiers_.end()) return it->second;
    if (Keywords().count(w)) Fail(word, "'" + w + "' cannot start an expression");
    Fail(word, "unknown identifier '" + w + "'");
  }

  // A term set combines terms by + or -, and a comma acts as +. Only the first term may carry a
  // leading sign. Each term may be prefixed by "any". The finished set goes into s_.shapes, and
  // the node's value is its index there.
  int32_t Shape() {
    Expect(Tok::kLParen, "'('");
    Node n{Op::kShape};
    n.seat = uint8_t(Seat());
    s_.seatsUsed |= uint8_t(1u << n.seat);
    Expect(Tok::kComma, "','");
    ShapeSet set;
    bool add = true;
    if (TakeIf(Tok::kMinus)) add = false;
    else TakeIf(Tok::kPlus);
    for (;;) {
      Token term = TakeRaw();
      bool any = false;
      if (term.kind == Tok::kWord && term.text == "any") {
        any = true;
        term = TakeRaw();
      }
      char lengths[4];
      // A term is four characters, each a digit or x in either case. It may arrive as a number
      // kind when lookahead has already lexed it.
      bool valid = (term.kind == Tok::kWord || term.kind == Tok::kNumber) && term.text.size() == 4;
      int fixed = 0;
      for (size_t i = 0; valid && i < 4; ++i) {
        const char c = char(std::tolower(static_cast<unsigned char>(term.text[i])));
        valid = c == 'x' || std::isdigit(static_cast<unsigned char>(c));
        lengths[i] = c;
        if (c != 'x') fixed += c - '0';
      }
      if (!valid) Fail(term, "expected a shape such as 4432 or 5xxx, found '" + term.text + "'");
      bool hasX = false;
      for (char c : lengths) hasX = hasX || c == 'x';
      // The digits may total at most 13, and exactly 13 when there is no x. So "5xxx" and "4432"
      // pass, while "6xx8" (14) and "4431" (12) fail.
      if (fixed > 13 || (!hasX && fixed != 13)) Fail(term, "shape " + term.text + " does not hold 13 cards");
      ApplyShapeTerm(set, lengths, any, add);
      // A comma adds as + does.
      if (TakeIf(Tok::kPlus) || TakeIf(Tok::kComma)) add = true;
      else if (TakeIf(Tok::kMinus)) add = false;
      else break;
    }
    Expect(Tok::kRParen, "')'");
    n.value = int32_t(s_.shapes.size());
    s_.shapes.push_back(set);
    return Add(n);
  }

  int32_t HasCard() {
    Expect(Tok::kLParen, "'('");
    Node n{Op::kHasCard};
    n.seat = uint8_t(Seat());
    s_.seatsUsed |= uint8_t(1u << n.seat);
    Expect(Tok::kComma, "','");
    const Token card = TakeRaw();
    // The rank comes first and then the suit, for example "TC", unlike predeal holdings. Both
    // letters are matched case-insensitively.
    const int rank = card.text.size() == 2 ? RankFromLetter(char(std::toupper(static_cast<unsigned char>(card.text[0])))) : -1;
    const int suit = card.text.size() == 2 ? SuitFromLetter(char(std::toupper(static_cast<unsigned char>(card.text[1])))) : -1;
    if (rank < 0 || suit < 0) Fail(card, "expected a card such as TC after ','");
    // This is the same 16*suit+rank bit index that predeal uses.
    n.value = 16 * suit + rank;
    Expect(Tok::kRParen, "')'");
    return Add(n);
  }

  // vul or nv goes into extra, the contract's level and strain into value and suit, and the third
  // argument's expression into a.
  int32_t Score() {
    Expect(Tok::kLParen, "'('");
    Node n{Op::kScore};
    if (IsWord("vul")) n.extra = 1;
    else if (IsWord("nv")) n.extra = 0;
    else Expected("vul or nv");
    Take();
    Expect(Tok::kComma, "','");
    const Token c = TakeRaw();
    const std::string& x = c.text;
    const int level = x.size() == 3 ? x[1] - '0' : -1;
    const char strainLetter = x.size() == 3 ? char(std::toupper(static_cast<unsigned char>(x[2]))) : 0;
    const int strain = strainLetter == 'N' ? kNoTrump : SuitFromLetter(strainLetter);
    // The contract is 'x' or 'X', a level 1..7, then N for notrump or a suit letter, as in "x3N".
    // A non-digit level falls outside 1..7 and fails.
    if (x.size() != 3 || (x[0] != 'x' && x[0] != 'X') || level < 1 || level > 7 || strain < 0)
      Fail(c, "expected a contract such as x3N after ','");
    n.value = level;
    n.suit = uint8_t(strain);
    Expect(Tok::kComma, "','");
    n.a = Expression();
    Expect(Tok::kRParen, "')'");
    return Add(n);
  }

  Lexer lexer_;
  Script& s_;
  // Lookahead tokens that Peek has lexed but that are not yet taken.
  std::deque<Token> buffer_;
  std::string previous_;
  int previousLine_ = 0;
  int predealLine_ = 0;
  int depth_ = 0;
  // Maps each defined name to the root index of its expression in script.nodes.
  std::unordered_map<std::string, int32_t> identifiers_;
  // Parallel to script.nodes, since Add pushes to both. ParseScript clears the script first, so
  // the indices line up.
  std::vector<int64_t> weights_;  // nodes each node's tree holds, shared ones counted each time
  static constexpr int64_t kMaxExpressionNodes = 100000;
  static constexpr const char* kCompassName[kCompasses] = {"north", "east", "south", "west"};
  static constexpr const char* kSuitName[4] = {"spades", "hearts", "diamonds", "clubs"};
};

}  // namespace

// Defaults are set before parsing, so pointcount and altcount overwrite them. A Failure leaves
// whatever was filled in so far.
bool ParseScript(std::string_view source, const std::string& fileName, Script& script, ScriptError& error) {
  script = Script{};
  script.fileName = fileName;
  DefaultTables(script.tables);
  try {
    Parser(source, script).Run();
  } catch (const Failure& f) {
    error = f.error;
    return false;
  }
  return true;
}

}  // namespace tosk::script
