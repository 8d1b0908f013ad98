#include "notes_platform/automation/full_text_query.h"

#include <QRegularExpression>
#include <QSet>

namespace notes::automation {
namespace {

using Node = QueryNode;
using NodePtr = std::unique_ptr<QueryNode>;

struct Token {
  enum class Kind { Word, Phrase, And, Or, Not, Open, Close, Field, Contains, End };
  Kind kind;
  QString text;
};

bool isWordChar(QChar c) {
  return c.isLetterOrNumber() || c.category() == QChar::Other_PrivateUse;
}

QString fold(const QString& text) {
  QString decomposed = text.normalized(QString::NormalizationForm_KD);
  QString out;
  out.reserve(decomposed.size());
  for (QChar c : decomposed)
    if (!c.isMark()) out += c;
  return out.toCaseFolded();
}

// Splits the query into tokens; nothing for an unterminated phrase or field name.
std::optional<std::vector<Token>> lex(const QString& query) {
  std::vector<Token> tokens;
  for (qsizetype i = 0; i < query.size();) {
    const QChar c = query[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == u'"') {
      const qsizetype end = query.indexOf(u'"', i + 1);
      if (end < 0) return std::nullopt;
      tokens.push_back({Token::Kind::Phrase, query.mid(i + 1, end - i - 1)});
      i = end + 1;
    } else if (c == u'[') {
      const qsizetype end = query.indexOf(u']', i + 1);
      if (end < 0) return std::nullopt;
      tokens.push_back({Token::Kind::Field, query.mid(i + 1, end - i - 1).trimmed()});
      i = end + 1;
    } else if (c == u'(' || c == u')') {
      tokens.push_back({c == u'(' ? Token::Kind::Open : Token::Kind::Close, {}});
      ++i;
    } else if (c == u']') {
      return std::nullopt;  // a field name's end without its start
    } else if (c == u'&' || c == u'|' || c == u',' || c == u'!') {
      tokens.push_back({c == u'&' ? Token::Kind::And : c == u'!' ? Token::Kind::Not : Token::Kind::Or, {}});
      ++i;
    } else {
      qsizetype end = i;
      while (end < query.size() && !query[end].isSpace() &&
             !QStringLiteral("\"[]()&|,!").contains(query[end]))
        ++end;
      const QString word = query.mid(i, end - i);
      const QString upper = word.toUpper();
      if (upper == QLatin1String("AND")) {
        tokens.push_back({Token::Kind::And, {}});
      } else if (upper == QLatin1String("OR") || upper == QLatin1String("ACCRUE")) {
        tokens.push_back({Token::Kind::Or, {}});
      } else if (upper == QLatin1String("NOT")) {
        tokens.push_back({Token::Kind::Not, {}});
      } else if (upper == QLatin1String("CONTAINS")) {
        tokens.push_back({Token::Kind::Contains, {}});
      } else if (upper == QLatin1String("FIELD")) {
        // FIELD name CONTAINS ...: the next word is the item's name.
        qsizetype start = end;
        while (start < query.size() && query[start].isSpace()) ++start;
        qsizetype stop = start;
        while (stop < query.size() && !query[stop].isSpace() &&
               !QStringLiteral("\"[]()&|,!").contains(query[stop]))
          ++stop;
        if (stop == start) return std::nullopt;
        tokens.push_back({Token::Kind::Field, query.mid(start, stop - start)});
        end = stop;
      } else {
        tokens.push_back({Token::Kind::Word, word});
      }
      i = end;
    }
  }
  tokens.push_back({Token::Kind::End, {}});
  return tokens;
}

// The words of a word or phrase as the index splits them; wildcards stay inside their words.
QStringList queryWords(const QString& text) {
  QStringList words;
  QString current;
  for (QChar c : text) {
    if (isWordChar(c) || c == u'*' || c == u'?') {
      current += c;
    } else if (!current.isEmpty()) {
      words << fold(current);
      current.clear();
    }
  }
  if (!current.isEmpty()) words << fold(current);
  return words;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  NodePtr parse() {
    NodePtr node = orExpression();
    if (!node || peek() != Token::Kind::End) return nullptr;
    return node;
  }

  bool tooDeep() const { return tooDeep_; }

 private:
  Token::Kind peek() const { return tokens_[pos_].kind; }
  const Token& take() { return tokens_[pos_++]; }

  // Each parenthesis, NOT and CONTAINS goes one level deeper; past the limit the query is refused, so
  // neither the parser nor anything that walks the query runs out of stack.
  class Level {
   public:
    explicit Level(Parser& parser) : parser_(parser) {
      if (++parser_.depth_ > kMaxFullTextQueryDepth) parser_.tooDeep_ = true;
    }
    ~Level() { --parser_.depth_; }
    bool ok() const { return !parser_.tooDeep_; }

   private:
    Parser& parser_;
  };

  // A list of terms joined by one operator is one node, however long, so that a long flat query stays
  // flat (and FTS5 sees it flat); a nested group of the same operator joins the list. "a AND a" asks
  // what "a" asks, so a word or phrase that the list already holds is not added again: a pasted text
  // that repeats its words costs what its distinct words cost.
  static NodePtr join(Node::Kind kind, std::vector<NodePtr> operands) {
    if (operands.size() == 1) return std::move(operands.front());
    auto node = std::make_unique<Node>();
    node->kind = kind;
    QSet<QString> terms;
    const auto add = [&](NodePtr child) {
      if (child->kind == Node::Kind::Word || child->kind == Node::Kind::Phrase) {
        const QString key = QString::number(static_cast<int>(child->kind)) + child->words.join(QChar(0x1F));
        if (terms.contains(key)) return;
        terms.insert(key);
      }
      node->children.push_back(std::move(child));
    };
    for (NodePtr& operand : operands) {
      if (operand->kind == kind) {
        for (NodePtr& child : operand->children) add(std::move(child));
      } else {
        add(std::move(operand));
      }
    }
    if (node->children.size() == 1) return std::move(node->children.front());
    return node;
  }

  NodePtr orExpression() {
    std::vector<NodePtr> operands;
    NodePtr first = andExpression();
    if (!first) return nullptr;
    operands.push_back(std::move(first));
    while (peek() == Token::Kind::Or) {
      take();
      NodePtr next = andExpression();
      if (!next) return nullptr;
      operands.push_back(std::move(next));
    }
    return join(Node::Kind::Or, std::move(operands));
  }

  bool startsOperand() const {
    const Token::Kind k = peek();
    return k == Token::Kind::Word || k == Token::Kind::Phrase || k == Token::Kind::Not ||
           k == Token::Kind::Open || k == Token::Kind::Field;
  }

  NodePtr andExpression() {
    std::vector<NodePtr> operands;
    NodePtr first = unary();
    if (!first) return nullptr;
    operands.push_back(std::move(first));
    while (peek() == Token::Kind::And || startsOperand()) {
      if (peek() == Token::Kind::And) take();
      NodePtr next = unary();
      if (!next) return nullptr;
      operands.push_back(std::move(next));
    }
    return join(Node::Kind::And, std::move(operands));
  }

  NodePtr unary() {
    if (peek() == Token::Kind::Not) {
      take();
      const Level level(*this);
      if (!level.ok()) return nullptr;
      NodePtr operand = unary();
      if (!operand) return nullptr;
      auto node = std::make_unique<Node>();
      node->kind = Node::Kind::Not;
      node->children.push_back(std::move(operand));
      return node;
    }
    if (peek() == Token::Kind::Field) {
      const QString field = take().text;
      if (field.isEmpty() || peek() != Token::Kind::Contains) return nullptr;
      take();
      const Level level(*this);
      if (!level.ok()) return nullptr;
      NodePtr operand = unary();
      if (!operand) return nullptr;
      auto node = std::make_unique<Node>();
      node->kind = Node::Kind::Field;
      node->field = field;
      node->children.push_back(std::move(operand));
      return node;
    }
    return primary();
  }

  NodePtr primary() {
    if (peek() == Token::Kind::Open) {
      take();
      const Level level(*this);
      if (!level.ok()) return nullptr;
      NodePtr inner = orExpression();
      if (!inner || peek() != Token::Kind::Close) return nullptr;
      take();
      return inner;
    }
    if (peek() != Token::Kind::Word && peek() != Token::Kind::Phrase) return nullptr;
    const Token& token = take();
    auto node = std::make_unique<Node>();
    node->words = queryWords(token.text);
    if (node->words.isEmpty()) return nullptr;
    node->kind = node->words.size() == 1 ? Node::Kind::Word : Node::Kind::Phrase;
    return node;
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool tooDeep_ = false;
};

// One word in FTS5: quoted, with a trailing * as a prefix search.
std::optional<QString> fts5Word(const QString& word) {
  QString stem = word;
  bool prefix = false;
  if (stem.endsWith(u'*')) {
    stem.chop(1);
    prefix = true;
  }
  if (stem.isEmpty() || stem.contains(u'*') || stem.contains(u'?')) return std::nullopt;
  return QStringLiteral("\"%1\"").arg(stem) + (prefix ? QStringLiteral("*") : QString());
}

std::optional<QString> fts5(const Node& node) {
  switch (node.kind) {
    case Node::Kind::Word:
      return fts5Word(node.words.first());
    case Node::Kind::Phrase: {
      QStringList parts;
      for (const QString& word : node.words) {
        if (word.contains(u'*') || word.contains(u'?')) return std::nullopt;
        parts << word;
      }
      return QStringLiteral("\"%1\"").arg(parts.join(u' '));
    }
    case Node::Kind::Or:
    case Node::Kind::And: {
      // FTS5 has NOT only as "and not": the terms that are not NOT, then each NOT term after them.
      QStringList positive, negative;
      for (const NodePtr& child : node.children) {
        const bool isNot = node.kind == Node::Kind::And && child->kind == Node::Kind::Not;
        auto text = fts5(isNot ? *child->children[0] : *child);
        if (!text) return std::nullopt;
        (isNot ? negative : positive) << QStringLiteral("(%1)").arg(*text);
      }
      if (positive.isEmpty()) return std::nullopt;
      QString query =
          positive.join(node.kind == Node::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
      if (negative.isEmpty()) return query;
      if (positive.size() > 1) query = QStringLiteral("(%1)").arg(query);
      for (const QString& term : negative) query += QStringLiteral(" NOT ") + term;
      return query;
    }
    case Node::Kind::Not:
    case Node::Kind::Field:
      return std::nullopt;
  }
  return std::nullopt;
}

bool wordMatches(const QString& pattern, const QString& token) {
  if (!pattern.contains(u'*') && !pattern.contains(u'?')) return pattern == token;
  const QString expression = QRegularExpression::wildcardToRegularExpression(
      pattern, QRegularExpression::UnanchoredWildcardConversion);
  return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(token).hasMatch();
}

bool containsSequence(const QStringList& words, const QStringList& tokens) {
  for (qsizetype start = 0; start + words.size() <= tokens.size(); ++start) {
    bool all = true;
    for (qsizetype k = 0; k < words.size() && all; ++k) all = wordMatches(words[k], tokens[start + k]);
    if (all) return true;
  }
  return false;
}

bool matches(const Node& node, const QStringList& tokens,
             const std::function<QStringList(const QString& field)>& tokensOf) {
  switch (node.kind) {
    case Node::Kind::Word:
    case Node::Kind::Phrase:
      return containsSequence(node.words, tokens);
    case Node::Kind::And:
      for (const NodePtr& child : node.children)
        if (!matches(*child, tokens, tokensOf)) return false;
      return true;
    case Node::Kind::Or:
      for (const NodePtr& child : node.children)
        if (matches(*child, tokens, tokensOf)) return true;
      return false;
    case Node::Kind::Not:
      return !matches(*node.children[0], tokens, tokensOf);
    case Node::Kind::Field:
      return matches(*node.children[0], tokensOf(node.field), tokensOf);
  }
  return false;
}

// The words and phrases of a query; the parser's depth limit bounds the recursion.
qsizetype termCount(const Node& node) {
  if (node.kind == Node::Kind::Word || node.kind == Node::Kind::Phrase) return 1;
  qsizetype count = 0;
  for (const NodePtr& child : node.children) count += termCount(*child);
  return count;
}

}  // namespace

std::unique_ptr<QueryNode> parseFullTextQuery(const QString& query, bool* tooDeep, bool* tooComplex) {
  if (tooDeep) *tooDeep = false;
  if (tooComplex) *tooComplex = false;
  std::optional<std::vector<Token>> tokens = lex(query);
  if (!tokens) return nullptr;
  Parser parser(std::move(*tokens));
  NodePtr parsed = parser.parse();
  if (tooDeep) *tooDeep = parser.tooDeep();
  // The index's cost grows faster than the number of terms: past the limit the query is refused.
  if (parsed && termCount(*parsed) > kMaxFullTextQueryTerms) {
    if (tooComplex) *tooComplex = true;
    return nullptr;
  }
  return parsed;
}

std::optional<QString> toFts5Query(const QueryNode& query) {
  return fts5(query);
}

QStringList fullTextTokens(const QString& text) {
  QStringList tokens;
  QString current;
  for (QChar c : text) {
    if (isWordChar(c)) {
      current += c;
    } else if (!current.isEmpty()) {
      tokens << fold(current);
      current.clear();
    }
  }
  if (!current.isEmpty()) tokens << fold(current);
  return tokens;
}

bool matchesQuery(const QueryNode& query, const std::function<QStringList(const QString& field)>& tokensOf) {
  return matches(query, tokensOf(QString()), tokensOf);
}

}  // namespace notes::automation
