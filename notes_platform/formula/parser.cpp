#include "notes_platform/formula/parser.h"

#include <QSet>
#include <cmath>

#include "notes_platform/formula/date_time.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/lexer.h"
#include "notes_platform/formula/limits.h"

namespace formula {
namespace {

enum class Keyword { None, Select, Field, Default, Rem, Environment };

Keyword keywordOf(const Token& token) {
  if (token.kind != TokenKind::Name) return Keyword::None;
  const QString upper = token.text.toUpper();
  if (upper == QLatin1String("SELECT")) return Keyword::Select;
  if (upper == QLatin1String("FIELD")) return Keyword::Field;
  if (upper == QLatin1String("DEFAULT")) return Keyword::Default;
  if (upper == QLatin1String("REM")) return Keyword::Rem;
  if (upper == QLatin1String("ENVIRONMENT")) return Keyword::Environment;
  return Keyword::None;
}

struct OpSpelling {
  const char* text;
  Op op;
};

constexpr OpSpelling kComparisons[] = {
    {"=", Op::Eq},       {"!=", Op::Ne},     {"<>", Op::Ne},     {"><", Op::Ne},      {"<", Op::Lt},
    {">", Op::Gt},       {"<=", Op::Le},     {">=", Op::Ge},     {"*=", Op::PermEq},  {"*!=", Op::PermNe},
    {"*<>", Op::PermNe}, {"*<", Op::PermLt}, {"*>", Op::PermGt}, {"*<=", Op::PermLe}, {"*>=", Op::PermGe}};
constexpr OpSpelling kAdditive[] = {{"+", Op::Add}, {"-", Op::Sub}, {"*+", Op::PermAdd}, {"*-", Op::PermSub}};
constexpr OpSpelling kMultiplicative[] = {
    {"*", Op::Mul}, {"/", Op::Div}, {"**", Op::PermMul}, {"*/", Op::PermDiv}};
constexpr OpSpelling kLogical[] = {{"&", Op::And}, {"|", Op::Or}};

class ParseFailure {};

class Parser {
 public:
  Parser(std::vector<Token> tokens, std::optional<CompileError>& error)
      : tokens_(std::move(tokens)), error_(error) {}

  std::optional<Program> run() {
    try {
      while (current().kind != TokenKind::End) {
        if (current().kind == TokenKind::Semicolon) {
          ++pos_;
          continue;
        }
        program_.statements.push_back(statement());
        if (current().kind == TokenKind::Semicolon) {
          ++pos_;
        } else if (current().kind != TokenKind::End) {
          fail(CompileErrorCode::MissingSemicolonOrOperator, current());
        }
      }
    } catch (const ParseFailure&) {
      return std::nullopt;
    }
    return std::move(program_);
  }

 private:
  const Token& current() const { return tokens_[pos_]; }
  const Token& peek(size_t ahead) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }

  [[noreturn]] void fail(CompileErrorCode code, qsizetype offset, qsizetype length) {
    error_ = CompileError{code, offset, length};
    throw ParseFailure();
  }
  [[noreturn]] void fail(CompileErrorCode code, const Token& token) {
    fail(code, token.offset, token.length);
  }

  bool isOperator(const Token& token, const char* text) const {
    return token.kind == TokenKind::Operator && token.text == QLatin1String(text);
  }

  NodePtr node(NodeKind kind, const Token& at) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->offset = at.offset;
    n->length = at.length;
    return n;
  }

  // Guards every construct that recurses, so no formula can exhaust the stack.
  struct Nesting {
    Nesting(Parser& parser, const Token& at) : parser_(parser) {
      if (++parser_.depth_ > limits::kMaxNesting) parser_.fail(CompileErrorCode::TooDeeplyNested, at);
    }
    ~Nesting() { --parser_.depth_; }
    Parser& parser_;
  };

  int slotFor(const QString& name) {
    const QString key = name.toUpper();
    auto it = program_.slotIndex.constFind(key);
    if (it != program_.slotIndex.constEnd()) return it.value();
    const int slot = static_cast<int>(program_.slotNames.size());
    program_.slotNames.append(name);
    program_.slotIndex.insert(key, slot);
    return slot;
  }

  void noteFieldRead(const QString& name) {
    const QString key = name.toUpper();
    if (topLevelTemporaries_.contains(key) || fieldKeys_.contains(key)) return;
    fieldKeys_.insert(key);
    program_.fieldNames.append(name);
  }

  NodePtr statement() {
    const Token& start = current();
    switch (keywordOf(start)) {
      case Keyword::Rem: {
        ++pos_;
        if (current().kind != TokenKind::Text) fail(CompileErrorCode::RemNeedsString, current());
        ++pos_;
        return node(NodeKind::Empty, start);
      }
      case Keyword::Select: {
        ++pos_;
        NodePtr select = node(NodeKind::Select, start);
        select->children.push_back(expression());
        program_.hasSelect = true;
        return select;
      }
      case Keyword::Default:
        return fieldAssignment(AssignKind::Default);
      case Keyword::Environment:
        return fieldAssignment(AssignKind::Environment);
      case Keyword::Field:
      case Keyword::None:
        break;
    }
    const bool temporary =
        start.kind == TokenKind::Name && keywordOf(start) == Keyword::None && isOperator(peek(1), ":=");
    NodePtr result = argument();
    if (temporary) topLevelTemporaries_.insert(start.text.toUpper());
    return result;
  }

  NodePtr fieldAssignment(AssignKind kind) {
    const Token& keyword = current();
    ++pos_;
    const Token& name = current();
    if (name.kind != TokenKind::Name || keywordOf(name) != Keyword::None) {
      fail(CompileErrorCode::FieldNameExpected, name);
    }
    ++pos_;
    if (!isOperator(current(), ":=")) fail(CompileErrorCode::MissingAssignment, current());
    ++pos_;
    NodePtr assign = node(NodeKind::Assign, keyword);
    assign->assign = kind;
    assign->slot = slotFor(name.text);
    if (kind == AssignKind::Default) noteFieldRead(name.text);
    assign->children.push_back(expression());
    return assign;
  }

  // An argument of an @function or a statement: an assignment or an expression.
  NodePtr argument() {
    const Token& start = current();
    const Keyword keyword = keywordOf(start);
    if (keyword == Keyword::Field) return fieldAssignment(AssignKind::Field);
    if (keyword != Keyword::None) fail(CompileErrorCode::MisplacedKeyword, start);
    if (start.kind == TokenKind::Name && isOperator(peek(1), ":=")) {
      pos_ += 2;
      NodePtr assign = node(NodeKind::Assign, start);
      assign->slot = slotFor(start.text);
      assign->children.push_back(expression());
      return assign;
    }
    NodePtr result = expression();
    if (isOperator(current(), ":=")) fail(CompileErrorCode::AssignmentNeedsName, current());
    return result;
  }

  NodePtr expression() { return logical(); }

  template <size_t N>
  std::optional<Op> matchOp(const OpSpelling (&table)[N]) const {
    if (current().kind != TokenKind::Operator) return std::nullopt;
    for (const OpSpelling& entry : table) {
      if (current().text == QLatin1String(entry.text)) return entry.op;
    }
    return std::nullopt;
  }

  template <size_t N, typename Next>
  NodePtr chain(const OpSpelling (&table)[N], Next next) {
    NodePtr first = (this->*next)();
    std::optional<Op> op = matchOp(table);
    if (!op) return first;
    NodePtr result = node(NodeKind::Chain, current());
    result->offset = first->offset;
    result->children.push_back(std::move(first));
    while (op) {
      ++pos_;
      result->ops.push_back(*op);
      result->children.push_back((this->*next)());
      op = matchOp(table);
    }
    return result;
  }

  NodePtr logical() { return chain(kLogical, &Parser::negation); }

  NodePtr negation() {
    if (isOperator(current(), "!")) {
      const Token& at = current();
      Nesting guard(*this, at);
      ++pos_;
      NodePtr result = node(NodeKind::Not, at);
      result->children.push_back(negation());
      return result;
    }
    return comparison();
  }

  NodePtr comparison() { return chain(kComparisons, &Parser::additive); }
  NodePtr additive() { return chain(kAdditive, &Parser::multiplicative); }
  NodePtr multiplicative() { return chain(kMultiplicative, &Parser::unary); }

  NodePtr unary() {
    if (isOperator(current(), "-") || isOperator(current(), "+") || isOperator(current(), "!")) {
      const Token& at = current();
      Nesting guard(*this, at);
      ++pos_;
      NodePtr operand = unary();
      if (at.text == QLatin1String("+")) return operand;
      NodePtr result = node(at.text == QLatin1String("-") ? NodeKind::Negate : NodeKind::Not, at);
      result->children.push_back(std::move(operand));
      return result;
    }
    return list();
  }

  NodePtr list() {
    NodePtr first = listItem();
    if (!isOperator(current(), ":")) return first;
    NodePtr result = node(NodeKind::List, current());
    result->offset = first->offset;
    result->children.push_back(std::move(first));
    while (isOperator(current(), ":")) {
      ++pos_;
      result->children.push_back(listItem());
    }
    return result;
  }

  // A list entry may carry its own sign: "a" : -1.
  NodePtr listItem() {
    if (isOperator(current(), "-") || isOperator(current(), "+")) {
      const Token& at = current();
      Nesting guard(*this, at);
      ++pos_;
      NodePtr operand = listItem();
      if (at.text == QLatin1String("+")) return operand;
      NodePtr result = node(NodeKind::Negate, at);
      result->children.push_back(std::move(operand));
      return result;
    }
    return primary();
  }

  NodePtr primary() {
    const Token& at = current();
    switch (at.kind) {
      case TokenKind::Text: {
        ++pos_;
        NodePtr result = node(NodeKind::Constant, at);
        result->constant = Value::text(at.text);
        return result;
      }
      case TokenKind::Number: {
        bool ok = false;
        const double number = at.text.toDouble(&ok);
        if (!ok || !std::isfinite(number)) fail(CompileErrorCode::InvalidNumber, at);
        ++pos_;
        NodePtr result = node(NodeKind::Constant, at);
        result->constant = Value::number(number);
        return result;
      }
      case TokenKind::Bracket:
        return bracket();
      case TokenKind::Function:
        return call();
      case TokenKind::Name: {
        if (keywordOf(at) != Keyword::None) fail(CompileErrorCode::MisplacedKeyword, at);
        ++pos_;
        NodePtr result = node(NodeKind::Name, at);
        result->slot = slotFor(at.text);
        noteFieldRead(at.text);
        return result;
      }
      case TokenKind::LeftParen: {
        Nesting guard(*this, at);
        ++pos_;
        NodePtr inner = argument();
        if (current().kind == TokenKind::End) fail(CompileErrorCode::MissingCloseParenthesis, at);
        if (current().kind != TokenKind::RightParen)
          fail(CompileErrorCode::MissingSemicolonOrOperator, current());
        ++pos_;
        return inner;
      }
      case TokenKind::End:
        fail(CompileErrorCode::UnexpectedEnd, at);
      case TokenKind::RightParen:
        fail(CompileErrorCode::UnexpectedCloseParenthesis, at);
      default:
        fail(CompileErrorCode::MissingOperand, at);
    }
  }

  NodePtr bracket() {
    const Token& at = current();
    ++pos_;
    NodePtr result = node(NodeKind::Constant, at);
    const QString inner = at.text.trimmed();
    bool keyword = !inner.isEmpty();
    for (QChar c : inner) {
      if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) keyword = false;
    }
    if (keyword && inner.front().isLetter()) {
      result->constant = Value::text(QLatin1Char('[') + inner + QLatin1Char(']'));
      return result;
    }
    const std::optional<DateTime> time = parseDateTime(inner);
    if (!time) fail(CompileErrorCode::InvalidTimeConstant, at);
    result->constant = Value::time(*time);
    return result;
  }

  NodePtr call() {
    const Token& at = current();
    const FunctionInfo* info = findFunction(at.text);
    if (!info) fail(CompileErrorCode::UnknownFunction, at);
    ++pos_;
    NodePtr result = node(NodeKind::Call, at);
    result->function = info;
    if (current().kind == TokenKind::LeftParen) {
      const Token& open = current();
      Nesting guard(*this, open);
      ++pos_;
      if (current().kind == TokenKind::RightParen) {
        ++pos_;
      } else {
        while (true) {
          result->children.push_back(argument());
          if (current().kind == TokenKind::Semicolon) {
            ++pos_;
            continue;
          }
          if (current().kind == TokenKind::RightParen) {
            ++pos_;
            break;
          }
          if (current().kind == TokenKind::End) fail(CompileErrorCode::MissingCloseParenthesis, open);
          fail(CompileErrorCode::MissingSemicolonOrOperator, current());
        }
      }
    }
    const int count = static_cast<int>(result->children.size());
    if (count < info->minArgs || (info->maxArgs >= 0 && count > info->maxArgs)) {
      fail(CompileErrorCode::WrongArgumentCount, at);
    }
    // @If pairs conditions with values and ends with the value for none: an odd count.
    const QLatin1String name(info->name);
    if ((name == QLatin1String("@If") || name == QLatin1String("@V2If")) && count % 2 == 0) {
      fail(CompileErrorCode::WrongArgumentCount, at);
    }
    noteNamesOfCall(*result);
    return result;
  }

  // The fields an @function reads by name, so that a caller can load just those.
  void noteNamesOfCall(const Node& call) {
    const QString name = QString::fromLatin1(call.function->name).toUpper();
    const bool byName = name == QLatin1String("@ISAVAILABLE") || name == QLatin1String("@ISUNAVAILABLE");
    if (!byName && name != QLatin1String("@GETFIELD")) return;
    const Node& arg = *call.children.front();
    if (byName && arg.kind == NodeKind::Name) return;  // already noted as a read
    if (arg.kind == NodeKind::Constant && arg.constant.isText() && arg.constant.size() == 1) {
      noteFieldRead(arg.constant.textAt(0));
    } else {
      program_.readsComputedFieldNames = true;
    }
  }

  std::vector<Token> tokens_;
  std::optional<CompileError>& error_;
  size_t pos_ = 0;
  int depth_ = 0;
  Program program_;
  QSet<QString> topLevelTemporaries_;
  QSet<QString> fieldKeys_;
};

}  // namespace

std::optional<Program> parse(QStringView text, std::optional<CompileError>& error) {
  error.reset();
  std::vector<Token> tokens = tokenize(text, error);
  if (error) return std::nullopt;
  return Parser(std::move(tokens), error).run();
}

}  // namespace formula
