// What only the client's windows, a view's display, a web server, a mail router or the network can answer.
// These compile like any other @function; evaluated here, each gives an error value that names it and
// says what it needs. The questions about the client's state that have an answer outside its windows are
// answered here.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/syntax_tree.h"

namespace formula {
namespace {

Value needs(const Node& call, const char* what) {
  return Value::error(QString::fromLatin1(call.function->name) + QLatin1Char(' ') +
                      QString::fromLatin1(what));
}

Value needsUserInterface(Evaluator&, const Node& call) {
  return needs(call, "needs the client's user interface");
}

Value needsView(Evaluator&, const Node& call) {
  return needs(call, "works only in a view's columns");
}

Value needsWebServer(Evaluator&, const Node& call) {
  return needs(call, "works only on a web server");
}

// Mail leaves through a server's router; no router runs here, so nothing can be sent.
Value needsMailRouter(Evaluator&, const Node& call) {
  return needs(call, "needs a mail router, and none runs here");
}

// Formulas here do not open connections to other machines.
Value needsNetwork(Evaluator&, const Node& call) {
  return needs(call, "needs a connection to a web server, which formulas here do not open");
}

// Nothing is being edited, loaded, saved, mailed or recalculated in a window here.

Value fnPlatform(Evaluator&, const std::vector<Value>& args) {
  if (!args.empty() && support::isKeyword(args[0], "Specific"))
    return Value::text(QStringLiteral("Linux/64"));
  return Value::text(QStringLiteral("Linux"));
}

Value fnClientType(Evaluator&, const std::vector<Value>&) {
  return Value::text(QStringLiteral("Notes"));
}

constexpr FunctionInfo ui(const char* name) {
  return FunctionInfo{name, 0, -1, nullptr, needsUserInterface};
}
constexpr FunctionInfo view(const char* name) {
  return FunctionInfo{name, 0, -1, nullptr, needsView};
}
constexpr FunctionInfo web(const char* name) {
  return FunctionInfo{name, 0, -1, nullptr, needsWebServer};
}

const FunctionInfo kClientFunctions[] = {
    // Dialogs, commands and the window's state.
    ui("@Prompt"),
    ui("@DialogBox"),
    ui("@PickList"),
    ui("@Command"),
    ui("@PostedCommand"),
    ui("@StatusBar"),
    ui("@SetTargetFrame"),
    ui("@URLOpen"),
    ui("@URLHistory"),
    ui("@ViewTitle"),
    ui("@GetFocusTable"),
    ui("@GetViewInfo"),
    ui("@SetViewInfo"),
    ui("@ViewShowThisUnread"),
    ui("@ShowParentPreview"),
    ui("@UpdateFormulaContext"),
    ui("@FontList"),
    ui("@AddToFolder"),
    ui("@DocMark"),
    ui("@DeleteDocument"),
    ui("@UndeleteDocument"),
    ui("@HardDeleteDocument"),
    ui("@EditECL"),
    ui("@EditUserECL"),
    ui("@RefreshECL"),
    ui("@IsModalHelp"),
    ui("@LaunchApp"),
    ui("@EnableAlarms"),
    ui("@CheckAlarms"),
    ui("@WhichFolders"),
    ui("@GetIMContactListGroupNames"),
    ui("@IsEmbeddedInsideWCT"),
    ui("@IsInCompositeApp"),
    ui("@GetComponentViewPreference"),
    ui("@SetComponentViewPreference"),
    // A view's display: entry numbers, levels, categories and response counts.
    view("@DocChildren"),
    view("@DocDescendants"),
    view("@DocSiblings"),
    view("@DocNumber"),
    view("@DocParentNumber"),
    view("@DocLevel"),
    view("@DocOmmittedLength"),
    view("@IsCategory"),
    view("@IsExpandable"),
    view("@Responses"),
    // A web server's request and reply.
    web("@BrowserInfo"),
    web("@GetHTTPHeader"),
    web("@SetHTTPHeader"),
    web("@UrlQueryString"),
    web("@DbCommand"),
    {"@MailSend", 0, 7, nullptr, needsMailRouter},
    {"@URLGetHeader", 2, 6, nullptr, needsNetwork},
    {"@IsDocBeingEdited", 0, 0, support::alwaysFalse},
    {"@IsDocBeingLoaded", 0, 0, support::alwaysFalse},
    {"@IsDocBeingSaved", 0, 0, support::alwaysFalse},
    {"@IsDocBeingMailed", 0, 0, support::alwaysFalse},
    {"@IsDocBeingRecalculated", 0, 0, support::alwaysFalse},
    {"@IsDocTruncated", 0, 0, support::alwaysFalse},
    {"@IsUsingJavaElement", 0, 0, support::alwaysFalse},
    {"@Platform", 0, 1, fnPlatform},
    {"@ClientType", 0, 0, fnClientType},
};

}  // namespace

std::span<const FunctionInfo> clientFunctions() {
  return kClientFunctions;
}

}  // namespace formula
