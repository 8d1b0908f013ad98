#include "notes_access/agent_info.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>

#include "notes_access/capi_binding.h"
#include "notes_access/capi_frame.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_date.h"
#include "runtime/vb_text.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace {

constexpr char kAssistInfoItem[] = "$AssistInfo";
// The fields up to Flags; the spare area behind them is not read.
constexpr DWORD kAssistInfoReadLength = 40;
constexpr double kCentisecondsPerDay = 100.0 * 60 * 60 * 24;

// A time field: numbers up to 31 are weekdays or days of the month, greater ones a time of day in
// hundredths of a second.
QVariant timeField(const BYTE* at) {
  const auto n = qFromLittleEndian<std::int32_t>(at);
  if (n <= 31) return n;
  const std::optional<QDateTime> time = runtime::dateFromSerial(n / kCentisecondsPerDay);
  return time ? QVariant(*time) : QVariant();
}

// A TIMEDATE as the C API writes it in the user's locale, read back as a date-time; Empty when there is
// no text or the text is no date.
QVariant dateField(const BYTE* at) {
  TIMEDATE time{};
  time.Innards[0] = qFromLittleEndian<DWORD>(at);
  time.Innards[1] = qFromLittleEndian<DWORD>(at + 4);
  char buffer[81] = {};
  WORD length = 0;
  capi::ConvertTIMEDATEToText(nullptr, nullptr, &time, buffer, 80, &length);
  if (length == 0) return {};
  const std::optional<QDateTime> value =
      runtime::dateFromText(QString::fromUtf8(buffer, qMin<int>(length, 80)));
  return value ? QVariant(*value) : QVariant();
}

// Each field is read on its own: one that fails keeps its value and the others are read all the same.
void readFields(const BYTE* value, AssistInfo& info) {
  const auto word = [value](int offset) { return qFromLittleEndian<std::int16_t>(value + offset); };
  runtime::skipErrors([&] { info.Version = word(2); });
  runtime::skipErrors([&] { info.TriggerType = word(4); });
  runtime::skipErrors([&] { info.SearchType = word(6); });
  runtime::skipErrors([&] { info.IntervalType = word(8); });
  runtime::skipErrors([&] { info.Interval = word(10); });
  runtime::skipErrors([&] { info.Time1 = timeField(value + 12); });
  runtime::skipErrors([&] { info.Time2 = timeField(value + 16); });
  runtime::skipErrors([&] { info.StartTime = dateField(value + 20); });
  runtime::skipErrors([&] { info.EndTime = dateField(value + 28); });
  runtime::skipErrors([&] { info.Flags = qFromLittleEndian<std::int32_t>(value + 36); });
}

void readSchedule(capi::ApiFrame& frame, const QString& agentName, AssistInfo& info) {
  const auto doc = Required(state().gDoc);
  const auto db = Required(doc->ParentDatabase());
  frame.start();
  frame.openDatabase(db->Server(), db->FilePath(), 1024);
  if (frame.db() == NULLHANDLE) {
    runtime::MsgBox(QStringLiteral("Can't open database"), runtime::vbOKOnly | runtime::vbCritical);
    return;
  }

  const QString name = runtime::Trim(agentName.section(QLatin1Char('|'), 0, 0));
  // Design note names are looked up as the native text stands.
  const QByteArray nativeName = name.toUtf8();
  NOTEID noteId = 0;
  capi::NIFFindDesignNote(frame.db(), nativeName.constData(), NOTE_CLASS_FILTER, &noteId);
  if (noteId == 0) {
    runtime::MsgBox(QStringLiteral("Can't find agent ") + name, runtime::vbOKOnly | runtime::vbCritical);
    return;
  }

  frame.openNote(noteId);
  WORD dataType = 0;
  BLOCKID value{};
  DWORD length = 0;
  capi::NSFItemInfo(frame.note(), kAssistInfoItem, sizeof kAssistInfoItem - 1, nullptr, &dataType, &value,
                    &length);
  if (value.pool == NULLHANDLE) return;
  const BYTE* pool = frame.lockPool(value.pool);
  if (pool && length >= kAssistInfoReadLength) readFields(pool + value.block, info);
  frame.unlockPool();
}

QString fieldText(const QVariant& value) {
  return runtime::generalText(value);
}

void showInContentBox(const QString& text) {
  if (MainWindowControls* main = MainWindow()) main->txtFieldContent()->setText(text);
}

}  // namespace

QString AgentScheduleReport(const AssistInfo& info) {
  const QStringList lines{
      QStringLiteral("Version:           ") + QString::number(info.Version),
      QStringLiteral("TriggerType:   ") + QString::number(info.TriggerType) +
          QStringLiteral("   --> (0 none, 1 schedule, 2 new mail, 3 paste, 4 manual, 5 update, 6 router)"),
      QStringLiteral("SearchType:   ") + QString::number(info.SearchType) +
          QStringLiteral(
              "   --> (0 none, 1 all, 2 new, 3 new/mod, 4 selected, 5 view, 6 unread, 7 prompt, 8 UI)"),
      QStringLiteral("IntervalType:   ") + QString::number(info.IntervalType) +
          QStringLiteral("   --> (0 none, 1 minutes, 2 days, 3 weeks, 4 months)"),
      QStringLiteral("Interval:           ") + QString::number(info.Interval),
      QStringLiteral("Time1:             ") + fieldText(info.Time1) +
          QStringLiteral("   --> (Start time (ms since midnight))"),
      QStringLiteral("Time2:             ") + fieldText(info.Time2) +
          QStringLiteral("   --> (Long (weekday or day of month) or end time (ms since midnight))"),
      QStringLiteral("StartTime:         ") + fieldText(info.StartTime) +
          QStringLiteral("   --> (Time/Date)"),
      QStringLiteral("EndTime:           ") + fieldText(info.EndTime) + QStringLiteral("   --> (Time/Date)"),
      QStringLiteral("Flags:              ") + QString::number(info.Flags) +
          QStringLiteral(
              "   --> (1 hidden, 2 no weekends, 4 store highlights, 8 mail/paste, 16 choose server)"),
  };
  return lines.join(QLatin1Char('\n'));
}

void ShowAgentInfo(const std::shared_ptr<notes::automation::NotesDatabase>& /*db*/,
                   const QString& agentName) {
  AssistInfo info;
  capi::ApiFrame frame;
  capi::runAndRelease(frame, [&] { readSchedule(frame, agentName, info); });
  showInContentBox(AgentScheduleReport(info));
}

}  // namespace Globals
