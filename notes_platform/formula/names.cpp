#include "notes_platform/formula/names.h"

#include <QStringList>
#include <vector>

namespace formula {
namespace {

struct Component {
  QString label;  // CN, OU, O, C, G, S, I, Q, A, P; empty when the name does not say
  QString value;
};

bool isCanonical(const QString& name) {
  return name.contains(QLatin1Char('='));
}

// Reads a name into labelled parts. An abbreviated name is read as CN / OU... / O, with a last
// part of two letters after an organisation taken as the country.
std::vector<Component> componentsOf(const QString& name) {
  std::vector<Component> parts;
  const QStringList pieces = name.split(QLatin1Char('/'));
  if (isCanonical(name)) {
    for (const QString& piece : pieces) {
      const qsizetype eq = piece.indexOf(QLatin1Char('='));
      if (eq < 0) {
        parts.push_back({QString(), piece.trimmed()});
      } else {
        parts.push_back({piece.left(eq).trimmed().toUpper(), piece.mid(eq + 1).trimmed()});
      }
    }
    return parts;
  }
  const qsizetype n = pieces.size();
  if (n == 1) return {{QStringLiteral("CN"), pieces.front().trimmed()}};
  const bool country = n >= 3 && pieces.back().trimmed().size() == 2;
  for (qsizetype i = 0; i < n; ++i) {
    QString label;
    if (i == 0) {
      label = QStringLiteral("CN");
    } else if (country && i == n - 1) {
      label = QStringLiteral("C");
    } else if (i == (country ? n - 2 : n - 1)) {
      label = QStringLiteral("O");
    } else {
      label = QStringLiteral("OU");
    }
    parts.push_back({label, pieces.at(i).trimmed()});
  }
  return parts;
}

QString find(const std::vector<Component>& parts, const char* label, int occurrence = 1) {
  for (const Component& part : parts) {
    if (part.label == QLatin1String(label) && --occurrence == 0) return part.value;
  }
  return QString();
}

QString join(const std::vector<Component>& parts, bool labelled, bool skipCommonName) {
  QStringList out;
  for (const Component& part : parts) {
    if (skipCommonName && part.label == QLatin1String("CN")) continue;
    out.append(labelled && !part.label.isEmpty() ? part.label + QLatin1Char('=') + part.value : part.value);
  }
  return out.join(QLatin1Char('/'));
}

// The address inside "Name <user@host>", or the name itself.
QString address821(const QString& name) {
  const qsizetype open = name.indexOf(QLatin1Char('<'));
  const qsizetype close = name.indexOf(QLatin1Char('>'), open + 1);
  if (open >= 0 && close > open) return name.mid(open + 1, close - open - 1).trimmed();
  return name.trimmed();
}

}  // namespace

std::optional<QString> nameAction(QStringView action, const QString& name) {
  const QString key = action.toString().toUpper();
  if (key == QLatin1String("[ADDRESS821]")) return address821(name);
  if (name.contains(QLatin1Char('@')) && !name.contains(QLatin1Char('/'))) {
    // An Internet address is no hierarchical name: most actions give it back as it is.
    if (key == QLatin1String("[CN]") || key == QLatin1String("[ABBREVIATE]") ||
        key == QLatin1String("[CANONICALIZE]")) {
      return name;
    }
  }
  const std::vector<Component> parts = componentsOf(name);
  if (key == QLatin1String("[CN]")) return find(parts, "CN");
  if (key == QLatin1String("[ABBREVIATE]")) return join(parts, false, false);
  if (key == QLatin1String("[CANONICALIZE]")) {
    return parts.size() == 1 && !isCanonical(name) ? name.trimmed() : join(parts, true, false);
  }
  if (key == QLatin1String("[O]")) return find(parts, "O");
  if (key == QLatin1String("[C]")) return find(parts, "C");
  if (key == QLatin1String("[G]")) return find(parts, "G");
  if (key == QLatin1String("[S]")) return find(parts, "S");
  if (key == QLatin1String("[I]")) return find(parts, "I");
  if (key == QLatin1String("[Q]")) return find(parts, "Q");
  if (key == QLatin1String("[A]")) return find(parts, "A");
  if (key == QLatin1String("[P]")) return find(parts, "P");
  for (int i = 1; i <= 4; ++i) {
    if (key == QStringLiteral("[OU%1]").arg(i)) return find(parts, "OU", i);
  }
  if (key == QLatin1String("[HIERARCHYONLY]")) return join(parts, isCanonical(name), true);
  if (key == QLatin1String("[TOKEYWORD]")) {
    QStringList out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
      if (it->label != QLatin1String("CN")) out.append(it->value);
    }
    return out.join(QLatin1Char('\\'));
  }
  return std::nullopt;
}

}  // namespace formula
