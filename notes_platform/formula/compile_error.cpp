#include "notes_platform/formula/compile_error.h"

namespace formula {

QString compileErrorMessage(quint16 code) {
  if (code == kCompileFailedStatus) return QStringLiteral("Formula error");
  switch (static_cast<CompileErrorCode>(code)) {
    case CompileErrorCode::UnknownFunction:
      return QStringLiteral("Unknown @function");
    case CompileErrorCode::MissingSemicolonOrOperator:
      return QStringLiteral("Missing ; or operator");
    case CompileErrorCode::UnterminatedString:
      return QStringLiteral("Unterminated string constant");
    case CompileErrorCode::UnterminatedBracket:
      return QStringLiteral("Unterminated time or keyword constant");
    case CompileErrorCode::InvalidTimeConstant:
      return QStringLiteral("Invalid time or date constant");
    case CompileErrorCode::MissingCloseParenthesis:
      return QStringLiteral("Missing )");
    case CompileErrorCode::MissingOperand:
      return QStringLiteral("Missing operand");
    case CompileErrorCode::UnexpectedEnd:
      return QStringLiteral("Unexpected end of formula");
    case CompileErrorCode::WrongArgumentCount:
      return QStringLiteral("Wrong number of arguments for @function");
    case CompileErrorCode::InvalidCharacter:
      return QStringLiteral("Invalid character in formula");
    case CompileErrorCode::AssignmentNeedsName:
      return QStringLiteral("Only a field or variable name can be assigned a value");
    case CompileErrorCode::TooDeeplyNested:
      return QStringLiteral("Formula is nested too deeply");
    case CompileErrorCode::InvalidNumber:
      return QStringLiteral("Invalid number constant");
    case CompileErrorCode::MisplacedKeyword:
      return QStringLiteral("Keyword used in the wrong place");
    case CompileErrorCode::EnvironmentNotSupported:
      return QStringLiteral("ENVIRONMENT is not supported");
    case CompileErrorCode::RemNeedsString:
      return QStringLiteral("REM must be followed by a string constant");
    case CompileErrorCode::MissingAssignment:
      return QStringLiteral("Missing :=");
    case CompileErrorCode::UnexpectedCloseParenthesis:
      return QStringLiteral("Unexpected )");
    case CompileErrorCode::FieldNameExpected:
      return QStringLiteral("Field name expected");
  }
  return QString();
}

}  // namespace formula
