#include "notes_platform/store/names.h"

#include <QStringList>
#include <array>

namespace notes::store {
namespace {

struct Component {
  QString label;  // upper case; empty when the component has none
  QString value;
};

// "CN=Hub" gives ("CN", "Hub"); a component whose text before "=" is no known label has none.
Component split(QStringView component) {
  component = component.trimmed();
  qsizetype eq = component.indexOf(QLatin1Char('='));
  if (eq > 0) {
    QString label = component.left(eq).trimmed().toString().toUpper();
    if (label == QLatin1String("CN") || label == QLatin1String("OU") || label == QLatin1String("O") ||
        label == QLatin1String("C"))
      return {label, component.mid(eq + 1).trimmed().toString()};
  }
  return {{}, component.toString()};
}

QList<Component> components(QStringView name) {
  QList<Component> parts;
  for (QStringView part : name.trimmed().split(QLatin1Char('/'))) parts << split(part);
  return parts;
}

// The canonical form of a name, worked out.
QString canonicalForm(QStringView name) {
  name = name.trimmed();
  if (name.isEmpty()) return {};
  QList<Component> parts = components(name);
  if (parts.size() == 1 && parts[0].label.isEmpty()) return parts[0].value;
  const qsizetype n = parts.size();
  bool country = n >= 3 && parts[n - 1].label.isEmpty() && parts[n - 1].value.size() == 2;
  qsizetype org = country ? n - 2 : n - 1;
  QStringList out;
  for (qsizetype i = 0; i < n; ++i) {
    QString label = parts[i].label;
    if (label.isEmpty()) {
      if (i == 0)
        label = QStringLiteral("CN");
      else if (country && i == n - 1)
        label = QStringLiteral("C");
      else if (i == org)
        label = QStringLiteral("O");
      else
        label = QStringLiteral("OU");
    }
    out << label + QLatin1Char('=') + parts[i].value;
  }
  return out.join(QLatin1Char('/'));
}

}  // namespace

QString canonicalName(QStringView name) {
  // Every open and every check of Readers and Authors puts the same few names (the user's, the
  // ACL's) in canonical form again: the last answers of the thread serve again.
  struct Answer {
    QString name;
    QString canonical;
  };
  thread_local std::array<Answer, 4> answers;
  thread_local std::size_t next = 0;
  for (const Answer& answer : answers)
    if (!answer.name.isNull() && answer.name == name) return answer.canonical;
  QString canonical = canonicalForm(name);
  answers[next++ % answers.size()] = Answer{name.toString(), canonical};
  return canonical;
}

QString abbreviatedName(QStringView name) {
  QStringList out;
  for (const Component& part : components(name)) out << part.value;
  return out.join(QLatin1Char('/'));
}

QString commonName(QStringView name) {
  if (name.trimmed().isEmpty()) return {};
  return components(name).first().value;
}

bool sameName(QStringView a, QStringView b) {
  return canonicalName(a).compare(canonicalName(b), Qt::CaseInsensitive) == 0;
}

}  // namespace notes::store
