// Mail: the user's mail preferences, which notes.ini keeps (EncryptSavedMail, EncryptSentMail and
// SignSentMail "1" or "0", SaveSentMail "0" never keep a copy, "1" always, "2" ask), and mail addresses
// routed through several domains.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

namespace formula {
namespace {

// A preference's number from notes.ini, or the fallback when notes.ini holds none or no number.
Value preference(Evaluator& ev, const char* name, int highest, int fallback) {
  const Value value = ev.note().environment(QString::fromLatin1(name));
  if (value.isError()) return value;
  bool ok = false;
  const int number = value.textAt(0).trimmed().toInt(&ok);
  return Value::number(ok && number >= 0 && number <= highest ? number : fallback);
}

Value fnMailEncryptSavedPreference(Evaluator& ev, const std::vector<Value>&) {
  return preference(ev, "EncryptSavedMail", 1, 0);
}

Value fnMailEncryptSentPreference(Evaluator& ev, const std::vector<Value>&) {
  return preference(ev, "EncryptSentMail", 1, 0);
}

Value fnMailSignPreference(Evaluator& ev, const std::vector<Value>&) {
  return preference(ev, "SignSentMail", 1, 0);
}

// Unless the user chose otherwise, a copy of sent mail is kept.
Value fnMailSavePreference(Evaluator& ev, const std::vector<Value>&) {
  return preference(ev, "SaveSentMail", 2, 1);
}

// @OptimizeMailAddress(addresses): each address ("user@domain1@domain2...") without the detours: where
// a domain comes again, the domains between its two places and the second one are dropped.
Value fnOptimizeMailAddress(Evaluator&, const std::vector<Value>& args) {
  return support::mapTexts(args[0], [](const QString& address) {
    const QStringList parts = address.split(QLatin1Char('@'));
    if (parts.size() < 3) return address;
    QStringList kept{parts.front().trimmed()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QString domain = parts.at(i).trimmed();
      qsizetype seen = -1;
      for (qsizetype j = 1; j < kept.size() && seen < 0; ++j) {
        if (kept.at(j).compare(domain, Qt::CaseInsensitive) == 0) seen = j;
      }
      if (seen >= 0)
        kept.resize(seen + 1);
      else
        kept.append(domain);
    }
    return kept.join(QLatin1Char('@'));
  });
}

const FunctionInfo kMailFunctions[] = {
    {"@MailEncryptSavedPreference", 0, 0, fnMailEncryptSavedPreference},
    {"@MailEncryptSentPreference", 0, 0, fnMailEncryptSentPreference},
    {"@MailSignPreference", 0, 0, fnMailSignPreference},
    {"@MailSavePreference", 0, 0, fnMailSavePreference},
    {"@OptimizeMailAddress", 1, 1, fnOptimizeMailAddress},
};

}  // namespace

std::span<const FunctionInfo> mailFunctions() {
  return kMailFunctions;
}

}  // namespace formula
