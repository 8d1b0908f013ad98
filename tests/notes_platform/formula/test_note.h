#pragma once

#include <QHash>
#include <QString>

#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/note_context.h"
#include "notes_platform/formula/number_text.h"

namespace formula_test {

// A note held in memory, with a fixed clock (2024-03-10 12:00:00 UTC) and a fixed database.
class TestNote : public formula::NoteContext {
 public:
  TestNote();

  std::optional<formula::Value> readItem(const QString& name) override;
  Write writeItem(const QString& name, const formula::Value& value) override;

  quint32 noteId() const override { return 0x8F6; }
  QString universalId() const override { return QStringLiteral("0123456789abcdef0123456789ABCDEF"); }
  std::optional<formula::DateTime> created() const override;
  std::optional<formula::DateTime> modified() const override;
  QString databaseTitle() const override { return QStringLiteral("Sales Tracking"); }
  QString databaseServer() const override { return QStringLiteral("CN=Hub/O=Acme"); }
  QString databaseFilePath() const override { return QStringLiteral("sales/track.nsf"); }
  QString userName() const override { return QStringLiteral("CN=Jo Bloggs/OU=Sales/O=Acme"); }
  formula::DateTime now() const override;

  QHash<QString, formula::Value> items;  // keys upper-cased
  bool writable = false;
  QStringList reads;  // every name asked for, in order
};

// A value written as the language would write it: "a" : "b", 1 : 2, [03/10/2024], or
// "ERROR: message"; a list without entries is {}.
QString render(const formula::Value& value);

// Compiles and runs a formula against the note; a compile error renders as "COMPILE: message".
QString run(const QString& text, TestNote& note);
QString run(const QString& text);

}  // namespace formula_test
