// What a formula knows of its note, its database and its user.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/names.h"

namespace formula {
namespace {

// Formats the note id as eight zero-padded hexadecimal digits after "NT", all upper case; note id
// 0x1A2 gives "NT000001A2".
Value fnNoteId(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(QStringLiteral("NT%1").arg(ev.note().noteId(), 8, 16, QLatin1Char('0')).toUpper());
}

Value fnDocumentUniqueId(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().universalId().toUpper());
}

// A missing time gives the empty value rather than an error, so @Created and @Modified on a note
// without that time yield nothing.
Value timeOrEmpty(const std::optional<DateTime>& time) {
  return time ? Value::time(*time) : Value();
}

Value fnCreated(Evaluator& ev, const std::vector<Value>&) {
  return timeOrEmpty(ev.note().created());
}
Value fnModified(Evaluator& ev, const std::vector<Value>&) {
  return timeOrEmpty(ev.note().modified());
}

Value fnDbName(Evaluator& ev, const std::vector<Value>&) {
  // A two-entry text list, server first and file path second.
  return Value::texts({ev.note().databaseServer(), ev.note().databaseFilePath()});
}

Value fnDbTitle(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().databaseTitle());
}
Value fnUserName(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().userName());
}

// The release of this formula engine, as a text.
Value fnVersion(Evaluator&, const std::vector<Value>&) {
  return Value::text(QStringLiteral("1.0"));
}

// @Name([action]; name): per entry of the name list.
Value fnName(Evaluator&, const std::vector<Value>& args) {
  // The action must be one text; a list or a non-text gives the text-expected error.
  const std::optional<QString> action = support::singleText(args[0]);
  if (!action) return errorValue(errors::kTextExpected);
  // The call with an empty name only tests whether the action is known, so an unknown action fails
  // once with an invalid-argument error before any name is mapped.
  if (!nameAction(*action, QString())) return errorValue(errors::kInvalidArgument);
  // Each entry of the name list is mapped on its own, so a list of names gives a list of results.
  return support::mapTexts(args[1], [&](const QString& name) { return *nameAction(*action, name); });
}

// Each row gives the name, the least and most arguments a call may take, and the handler; only
// @Name takes arguments, exactly two.
const FunctionInfo kNoteFunctions[] = {
    {"@NoteID", 0, 0, fnNoteId},     {"@DocumentUniqueID", 0, 0, fnDocumentUniqueId},
    {"@Created", 0, 0, fnCreated},   {"@Modified", 0, 0, fnModified},
    {"@DbName", 0, 0, fnDbName},     {"@DbTitle", 0, 0, fnDbTitle},
    {"@UserName", 0, 0, fnUserName}, {"@Version", 0, 0, fnVersion},
    {"@Name", 2, 2, fnName},
};

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const FunctionInfo> noteFunctions() {
  return kNoteFunctions;
}

}  // namespace formula
