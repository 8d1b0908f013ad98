#include "notes_platform/formula/lexer.h"

#include <array>

namespace formula {
namespace {

// Longest first, so that "*<=" wins over "*<" and "<=" over "<".
constexpr std::array<const char*, 27> kOperators = {":=", "*!=", "*<>", "*<=", "*>=", "*=", "*<", "*>", "*+",
                                                    "*-", "**",  "*/",  "!=",  "<>",  "><", "<=", ">=", "=",
                                                    "<",  ">",   "+",   "-",   "*",   "/",  ":",  "&",  "|"};

bool isNameStart(QChar c) {
  return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
bool isNamePart(QChar c) {
  return isNameStart(c) || c.isDigit();
}
bool isAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool startsWith(QStringView text, qsizetype pos, const char* op) {
  for (qsizetype i = 0; op[i] != '\0'; ++i) {
    if (pos + i >= text.size() || text.at(pos + i) != QLatin1Char(op[i])) return false;
  }
  return true;
}

class Lexer {
 public:
  Lexer(QStringView text, std::optional<CompileError>& error) : text_(text), error_(error) {}

  std::vector<Token> run() {
    std::vector<Token> tokens;
    while (true) {
      skipBlanks();
      if (pos_ >= text_.size()) break;
      std::optional<Token> token = next();
      if (!token) return tokens;
      tokens.push_back(std::move(*token));
    }
    tokens.push_back(Token{TokenKind::End, QString(), text_.size(), 0});
    return tokens;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && text_.at(pos_).isSpace()) ++pos_;
  }

  std::optional<Token> fail(CompileErrorCode code, qsizetype start, qsizetype length) {
    error_ = CompileError{code, start, length};
    return std::nullopt;
  }

  Token make(TokenKind kind, QString text, qsizetype start) {
    return Token{kind, std::move(text), start, pos_ - start};
  }

  std::optional<Token> next() {
    const qsizetype start = pos_;
    const QChar c = text_.at(pos_);
    if (c == QLatin1Char('"')) return quoted(start);
    if (c == QLatin1Char('{')) return braced(start);
    if (c == QLatin1Char('[')) return bracketed(start);
    if (isAsciiDigit(c) ||
        (c == QLatin1Char('.') && pos_ + 1 < text_.size() && isAsciiDigit(text_.at(pos_ + 1)))) {
      return number(start);
    }
    if (c == QLatin1Char('@')) {
      ++pos_;
      while (pos_ < text_.size() && isNamePart(text_.at(pos_))) ++pos_;
      return make(TokenKind::Function, text_.mid(start, pos_ - start).toString(), start);
    }
    if (isNameStart(c)) {
      while (pos_ < text_.size() && isNamePart(text_.at(pos_))) ++pos_;
      return make(TokenKind::Name, text_.mid(start, pos_ - start).toString(), start);
    }
    if (c == QLatin1Char('(')) return single(TokenKind::LeftParen, start);
    if (c == QLatin1Char(')')) return single(TokenKind::RightParen, start);
    if (c == QLatin1Char(';')) return single(TokenKind::Semicolon, start);
    for (const char* op : kOperators) {
      if (startsWith(text_, pos_, op)) {
        pos_ += static_cast<qsizetype>(std::char_traits<char>::length(op));
        return make(TokenKind::Operator, QString::fromLatin1(op), start);
      }
    }
    if (c == QLatin1Char('!')) {
      ++pos_;
      return make(TokenKind::Operator, QStringLiteral("!"), start);
    }
    return fail(CompileErrorCode::InvalidCharacter, start, 1);
  }

  Token single(TokenKind kind, qsizetype start) {
    ++pos_;
    return make(kind, QString(), start);
  }

  std::optional<Token> quoted(qsizetype start) {
    QString value;
    ++pos_;
    while (pos_ < text_.size()) {
      const QChar c = text_.at(pos_++);
      if (c == QLatin1Char('"')) return make(TokenKind::Text, value, start);
      if (c == QLatin1Char('\\')) {
        if (pos_ >= text_.size()) break;
        value += text_.at(pos_++);
      } else {
        value += c;
      }
    }
    return fail(CompileErrorCode::UnterminatedString, start, text_.size() - start);
  }

  std::optional<Token> braced(qsizetype start) {
    const qsizetype close = text_.indexOf(QLatin1Char('}'), start + 1);
    if (close < 0) return fail(CompileErrorCode::UnterminatedString, start, text_.size() - start);
    pos_ = close + 1;
    return make(TokenKind::Text, text_.mid(start + 1, close - start - 1).toString(), start);
  }

  std::optional<Token> bracketed(qsizetype start) {
    const qsizetype close = text_.indexOf(QLatin1Char(']'), start + 1);
    const qsizetype badEnd = [&] {
      // A bracket constant never spans a string or another bracket.
      for (qsizetype i = start + 1; i < (close < 0 ? text_.size() : close); ++i) {
        const QChar c = text_.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char(';')) return i;
      }
      return qsizetype(-1);
    }();
    if (close < 0 || badEnd >= 0) {
      const qsizetype end = badEnd >= 0 ? badEnd : text_.size();
      return fail(CompileErrorCode::UnterminatedBracket, start, end - start);
    }
    pos_ = close + 1;
    return make(TokenKind::Bracket, text_.mid(start + 1, close - start - 1).toString(), start);
  }

  std::optional<Token> number(qsizetype start) {
    while (pos_ < text_.size() && isAsciiDigit(text_.at(pos_))) ++pos_;
    if (pos_ < text_.size() && text_.at(pos_) == QLatin1Char('.')) {
      ++pos_;
      while (pos_ < text_.size() && isAsciiDigit(text_.at(pos_))) ++pos_;
    }
    if (pos_ < text_.size() && (text_.at(pos_) == QLatin1Char('e') || text_.at(pos_) == QLatin1Char('E'))) {
      qsizetype p = pos_ + 1;
      if (p < text_.size() && (text_.at(p) == QLatin1Char('+') || text_.at(p) == QLatin1Char('-'))) ++p;
      if (p < text_.size() && isAsciiDigit(text_.at(p))) {
        pos_ = p;
        while (pos_ < text_.size() && isAsciiDigit(text_.at(pos_))) ++pos_;
      }
    }
    return make(TokenKind::Number, text_.mid(start, pos_ - start).toString(), start);
  }

  QStringView text_;
  std::optional<CompileError>& error_;
  qsizetype pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(QStringView text, std::optional<CompileError>& error) {
  return Lexer(text, error).run();
}

}  // namespace formula
