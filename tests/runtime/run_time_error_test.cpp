/*
 * Checks the runtime's error value type. It covers the standard text looked up for each error
 * number and the fallback from an empty description to that text. It also covers how currentError,
 * called inside a catch block, turns whatever exception is in flight into one error value.
 * Registered translators get the exception first, and a translator that itself throws is passed
 * over. Standard library exceptions and any other thrown value map to fixed numbers.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "runtime/run_time_error.h"

namespace {

using runtime::RunTimeError;

TEST(RunTimeError, StandardTexts) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {9, "Subscript out of range"},
      {13, "Type mismatch"},
      {53, "File not found"},
      {91, "Object variable or With block variable not set"},
      {429, "ActiveX component can't create object"},
      {453, "Can't find DLL entry point"},
      {457, "This key is already associated with an element of this collection"},
      {32755, "Cancel was selected."},
      {12345, "Application-defined or object-defined error"},
  };
  // A number without a text of its own, here 12345, gets the generic application-defined text.
  for (const auto& c : cases)
    EXPECT_EQ(runtime::errorText(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(RunTimeError, EmptyDescriptionTakesTheStandardText) {
  const RunTimeError standard(runtime::err::Overflow);
  EXPECT_EQ(standard.description(), "Overflow");
  EXPECT_STREQ(standard.what(), "Overflow");

  const RunTimeError own(4005, QStringLiteral("Notes error: Größe"), QStringLiteral("NotesDatabase"));
  EXPECT_EQ(own.number(), 4005);
  EXPECT_EQ(own.description(), QStringLiteral("Notes error: Größe"));
  EXPECT_EQ(own.source(), "NotesDatabase");
  // what() carries the description as UTF-8, so the non-ASCII letters of the own description come
  // back unchanged.
  EXPECT_EQ(QString::fromUtf8(own.what()), own.description());
}

// An error type of another library, such as the Notes automation face has.
struct ForeignError {
  int code;
  QString text;
};

// Rethrows the captured exception only to test its type. Anything but ForeignError gives nullopt,
// leaving it to another translator or the built-in fallbacks.
std::optional<RunTimeError> translateForeign(std::exception_ptr p) {
  try {
    std::rethrow_exception(p);
  } catch (const ForeignError& e) {
    return RunTimeError(e.code, e.text);
  } catch (...) {
    return std::nullopt;
  }
}

template <class Throw>
RunTimeError caught(Throw throwIt) {
  try {
    throwIt();
  } catch (...) {
    // currentError reads the exception being handled, so it must be called inside the catch block.
    return runtime::currentError();
  }
  ADD_FAILURE() << "nothing was thrown";
  return RunTimeError(0);
}

TEST(RunTimeError, CurrentErrorTurnsEveryExceptionIntoARunTimeError) {
  // This translator throws for every exception, yet each case below still comes out right, so its
  // failure must not stop the translators after it.
  runtime::registerErrorTranslator([](std::exception_ptr) -> std::optional<RunTimeError> {
    throw std::logic_error("a broken translator is passed over");
  });
  runtime::registerErrorTranslator(translateForeign);

  RunTimeError e = caught([] { runtime::raiseError(runtime::err::TypeMismatch, QStringLiteral("Form1")); });
  EXPECT_EQ(e.number(), 13);
  EXPECT_EQ(e.description(), "Type mismatch");
  EXPECT_EQ(e.source(), "Form1");

  e = caught([] { throw ForeignError{4063, QStringLiteral("Database has not been opened yet")}; });
  EXPECT_EQ(e.number(), 4063);
  EXPECT_EQ(e.description(), "Database has not been opened yet");

  // Without a translator, a std::runtime_error becomes 51 with its what() text. A bad_alloc
  // becomes 7 with the standard text, and a bare value such as 42 becomes 51 with a fixed text.
  e = caught([] { throw std::runtime_error("disk went away"); });
  EXPECT_EQ(e.number(), 51);
  EXPECT_EQ(e.description(), "disk went away");

  e = caught([] { throw std::bad_alloc(); });
  EXPECT_EQ(e.number(), 7);
  EXPECT_EQ(e.description(), "Out of memory");

  e = caught([] { throw 42; });
  EXPECT_EQ(e.number(), 51);
  EXPECT_EQ(e.description(), "Internal error");
}

}  // namespace
