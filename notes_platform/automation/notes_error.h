#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <utility>

// The one error type of the automation classes: every member that fails throws it with the platform's
// error number and text. The program turns it into a run-time error of the same number.
namespace notes::automation {

// The error numbers the classes raise. 4000 (a failure of the platform underneath, with the platform's
// own message), 4063 and 4091 are the platform's published numbers; the others are this library's own,
// from 4600 on. Their texts live in one table inside the library.
namespace error {
inline constexpr int NotesError = 4000;             // "Notes error: " and the platform's message
inline constexpr int DatabaseNotOpen = 4063;        // a member that needs an open database
inline constexpr int InvalidUniversalId = 4091;     // a universal ID that is malformed or names no document
inline constexpr int NotInitialized = 4601;         // a back-end session used before Initialize
inline constexpr int ClientNotRunning = 4602;       // a client-bound member while the client does not run
inline constexpr int InvalidNoteId = 4603;          // a note ID that is no hexadecimal number
inline constexpr int DocumentRemoved = 4604;        // a document used after it was removed
inline constexpr int ItemRemoved = 4605;            // an item used after it left its document
inline constexpr int InvalidArgument = 4606;        // an argument outside what the member accepts
inline constexpr int UnsupportedValue = 4607;       // a value no item can hold
inline constexpr int FileNotReadable = 4608;        // a file to attach that cannot be read
inline constexpr int FileNotWritable = 4609;        // an attachment that cannot be written out
inline constexpr int NotAnAttachment = 4610;        // an embedded object that is no file attachment
inline constexpr int QueryNotUnderstood = 4611;     // a full-text query whose syntax is wrong
inline constexpr int FormulaError = 4612;           // a formula that does not compile
inline constexpr int NotSupported = 4613;           // a request this platform does not offer
inline constexpr int AgentSkippedDocuments = 4614;  // documents others saved while an agent ran
inline constexpr int QueryTooDeep = 4615;           // a full-text query nested deeper than the limit
inline constexpr int QueryTooComplex = 4616;        // a full-text query with more terms than the limit
}  // namespace error

class NotesError : public std::exception {
 public:
  NotesError(int number, QString description, QString source = {})
      : number_(number),
        description_(std::move(description)),
        source_(std::move(source)),
        what_(description_.toUtf8()) {}

  int number() const noexcept { return number_; }
  const QString& description() const noexcept { return description_; }
  // The class whose member failed ("NotesDatabase"); may be empty.
  const QString& source() const noexcept { return source_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  int number_;
  QString description_;
  QString source_;
  QByteArray what_;
};

}  // namespace notes::automation
