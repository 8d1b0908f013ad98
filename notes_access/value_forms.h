#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The values a text stands for when the user writes an item's new content in the content box: its
// lines, those lines as a text list or a date-time list. One set of rules for every writer, so that
// a value typed once is stored the same way whichever tool writes it.
namespace Globals {

// The text taken apart at each CR LF with Element: an empty text gives no lines, a trailing CR LF no
// empty last line, and an empty line between two others comes back as " " (one blank).
QStringList ContentLines(const QString& text);

// The content lines as texts; with cutAtCr each line ends before its first lone CR.
QStringList TextList(const QString& text, bool cutAtCr = false);

// Each content line read as a date, a time or both in the user's locale; a line that does not read
// as one is dropped and the next closes up. When no line reads, one Empty value (an invalid
// QVariant) stands for the whole list. Each value is of the kind its line wrote (DateValueOf).
QVariantList DateTimeList(const QString& text);

// A date value as an item stores it: a QDate for a date alone (midnight), a QTime for a time alone
// (on the zero date), a QDateTime for both. Stored as a full date-time, a date alone would come back
// with a time of 12:00:00 AM and a time alone on 12/30/1899.
QVariant DateValueOf(const QDateTime& value);

}  // namespace Globals
