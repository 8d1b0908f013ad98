#include "notes_platform/automation/error_table.h"

#include "notes_platform/automation/notes_error.h"

namespace notes::automation {
namespace {

struct ErrorEntry {
  int number;
  const char* text;
};

constexpr ErrorEntry kErrors[] = {
    {error::NotesError, "Notes error: %1"},
    {error::DatabaseNotOpen, "Database %1 has not been opened yet"},
    {error::InvalidUniversalId, "Invalid universal ID"},
    {error::NotInitialized, "The Notes session has not been initialized"},
    {error::ClientNotRunning, "The Notes client is not running"},
    {error::InvalidNoteId, "Invalid note ID"},
    {error::DocumentRemoved, "The document has been removed"},
    {error::ItemRemoved, "The item is no longer in its document"},
    {error::InvalidArgument, "Invalid argument: %1"},
    {error::UnsupportedValue, "Data type is not supported as an item value: %1"},
    {error::FileNotReadable, "Cannot read the file %1"},
    {error::FileNotWritable, "Cannot write the file %1"},
    {error::NotAnAttachment, "%1 is not a file attachment"},
    {error::QueryNotUnderstood, "Query is not understandable"},
    {error::FormulaError, "Formula error: %1"},
    {error::NotSupported, "Not supported on this platform: %1"},
    {error::QueryTooDeep, "Query is nested too deeply: more than %1 levels of parentheses, NOT or CONTAINS"},
    {error::QueryTooComplex, "Query is too complex"},
    {error::AgentSkippedDocuments,
     "The agent did not change %1 document(s) that someone else saved while it ran: %2"},
};

}  // namespace

QString errorText(int number, const QStringList& args) {
  for (const ErrorEntry& entry : kErrors) {
    if (entry.number != number) continue;
    // One pass, so that an argument holding "%2" stays as it is.
    const QString pattern = QString::fromLatin1(entry.text);
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
      const QChar c = pattern[i];
      if (c == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
        const qsizetype index = pattern[i + 1].digitValue() - 1;
        if (index >= 0 && index < args.size()) text += args[index];
        ++i;
      } else {
        text += c;
      }
    }
    return text;
  }
  return args.isEmpty() ? QStringLiteral("Notes error") : QStringLiteral("Notes error: ") + args.join(u' ');
}

void raise(int number, const QString& source, const QStringList& args) {
  throw NotesError(number, errorText(number, args), source);
}

}  // namespace notes::automation
