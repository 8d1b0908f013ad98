#include "notes_access/db_flags_info.h"

#include <QColor>
#include <iterator>

#include "notes_access/main_window_controls.h"
#include "runtime/error_box.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"

namespace Globals {

namespace {

struct ExplanationLine {
  const char* text;
  bool blankLineAfter;
};

// No sentence may hold " = " of its own: the colouring finds the lines by their key and " = ".
constexpr ExplanationLine kExplanation[] = {
    {"This list explains most database properties that the icon design element records in its $Flags "
     "item; not every property of a database is recorded there.",
     true},
    {"Basics tab", false},
    {"J = Web access: use JavaScript when generating pages.", false},
    {"X = Web access: require an SSL connection.", false},
    {"8 = Web access: do not allow a URL to open the database.", false},
    {"f = Disables the use of stored forms; removing the letter enables it again.", false},
    {"i = Display images after loading (clients up to release 4.6 can no longer open the database).", false},
    {"5 = Allow document locking.", false},
    {"g = Database type: library.", false},
    {"j = Database type: personal journal.", false},
    {"b = Database type: Domino Directory.", false},
    {"B = Database type: directory catalog.", false},
    {"m = Database type: multi-database search.", false},
    {"u = Database type: portfolio.", false},
    {"A = Database type: mailbox.", false},
    {"r = Database type: mail file.", true},
    {"Advanced tab", false},
    {"2 = Optimize the document table bitmap.", false},
    {"Z = Do not maintain unread marks.", false},
    {"Q = Replicate unread marks to clustered servers only (the setting is also kept in $FlagsNoRefresh).",
     false},
    {"QU = Replicate unread marks to all servers (the setting is also kept in $FlagsNoRefresh).", false},
    {"(neither Q or QU) = Never replicate unread marks (the setting is also kept in $FlagsNoRefresh).",
     false},
    {"3 = Maintain the LastAccessed property.", false},
    {"1 = Do not support the specialized response hierarchy.", false},
    {"Z = Use LZ1 compression for attachments.", false},
    {"7 = Allow more fields in the database.", false},
    {"4 = Allow soft deletions.", true},
    {"    The following Advanced tab settings were introduced in Notes 8.0:", true},
    {"q = Compress the database design.", false},
    {"N = Compress document data.", false},
    {"H = Support response thread history.", false},
    {"-C = Compact by copying the database.", false},
    {"-N = Switch design compression off; with -C the design is stored uncompressed.", false},
    {"-n = Switch design compression on; with -C the design is stored compressed.", false},
    {"-V = Switch document data compression off; with -C the data is stored uncompressed.", false},
    {"-v = Switch document data compression on; with -C the data is stored compressed.", true},
    {"Launch tab", false},
    {"n = Do not show the About document when the database is first opened (the letter c must then be "
     "absent).",
     false},
    {"C = Show the About document when it was modified and when the database is first opened (the letter n "
     "must then be absent).",
     false},
    {"F = When opened in the Notes client: open the designated frameset ($DefaultFrameset).", false},
    {"l = When opened in the Notes client: launch the designated navigator ($DefaultNavigator).", false},
    {"ls = When opened in the Notes client: launch the designated navigator in its own window.", false},
    {"p = When opened in the Notes client: open the About document.", false},
    {"a = When opened in the Notes client: launch the first attachment of the About document.", false},
    {"d = When opened in the Notes client: launch the first doclink of the About document (a, d and p can "
     "each be combined with K).",
     false},
    {"P = When opened in a browser: open the About document.", false},
    {"S = When opened in a browser: open the designated frameset ($DefaultWebFrameset).", false},
    {"E = When opened in a browser: open the designated page ($DefaultWebLaunchPage).", false},
    {"L = When opened in a browser: open the designated navigator in its own window ($DefaultWebNavigator).",
     false},
    {"D = When opened in a browser: launch the first doclink of the About document.", false},
    {"T = When opened in a browser: open the designated doclink ($LaunchWebDoclink).", false},
    {"V = When opened in a browser: launch the first document of a view ($LaunchWebViewName).", false},
    {"w = Show the preview pane at the bottom right by default.", false},
    {"x = Show the preview pane at the right by default.", false},
    {"Without w or x the preview pane is shown at the bottom by default.", false},
    {"y = Maximize the document preview when the database opens.", true},
    {"Design tab", false},
    {"6 = Allow design locking.", false},
    {"h = Mark the parent document when a reply or forward is sent.", false},
    {"G = Copy the profile documents together with the design (templates only).", false},
    {"M = Multilingual database ($DefaultLanguage, $DefaultCollation and $CollationType hold its "
     "settings).",
     false},
};
static_assert(std::size(kExplanation) == 61);

QString buildExplanation() {
  QString text;
  for (const ExplanationLine& line : kExplanation) {
    text += QString::fromLatin1(line.text) + u'\r';
    if (line.blankLineAfter) text += u'\r';
  }
  return text;
}

// Where key first stands at or after from, compared case-sensitively; -1 when it does not.
qsizetype findKey(const QString& text, const QString& key, qsizetype from = 0) {
  return text.indexOf(key, from, Qt::CaseSensitive);
}

}  // namespace

const QString& FlagsExplanationText() {
  static const QString text = buildExplanation();
  return text;
}

std::vector<TextSpan> FlagsExplanationSpans(const QString& flags) {
  const QString& text = FlagsExplanationText();
  std::vector<TextSpan> spans;
  const qsizetype end = flags.size();
  for (qsizetype i = 0; i < end; ++i) {
    QString key = flags.at(i);
    if (key == u'-') {
      key = flags.mid(i, 2);
      ++i;
    } else if (key == u'Q' && flags.mid(i, 2) == QLatin1String("QU")) {
      key = QStringLiteral("QU");
      ++i;
    }
    key += QLatin1String(" = ");

    qsizetype pos = findKey(text, key);
    // "C", "N", "V" and the like also stand after a "-" in the compaction lines; their own line
    // comes later.
    if (pos > 0 && text.at(pos - 1) == u'-' && !key.contains(u'-')) {
      const qsizetype lineEnd = text.indexOf(u'\r', pos);
      pos = findKey(text, key, lineEnd < 0 ? pos : lineEnd + 1);
    }
    if (pos >= 0) {
      qsizetype lineEnd = text.indexOf(u'\r', pos);
      if (lineEnd < 0) lineEnd = text.size();
      spans.push_back({static_cast<int>(pos), static_cast<int>(lineEnd - pos)});
    }
  }
  return spans;
}

void loadDBInfo(const QString& flags) {
  try {
    MainWindowControls* main = MainWindow();
    runtime::RichTextBox* box = main ? main->txtFieldContent() : nullptr;
    // Every step writes the box: without the main window there is nothing to do but say so once.
    if (!box) runtime::raiseError(runtime::err::ObjectNotSet);
    box->setText(FlagsExplanationText());
    for (const TextSpan& span : FlagsExplanationSpans(flags)) {
      box->setSelStart(span.start);
      box->setSelLength(span.length);
      box->setSelColor(QColor(255, 0, 0));
    }
    box->setSelStart(1);
  } catch (...) {
    runtime::MsgBox(runtime::moduleErrorText(runtime::currentError(), QStringLiteral("loadDBInfo")) +
                    QLatin1String(". Line 0"));
  }
}

}  // namespace Globals
