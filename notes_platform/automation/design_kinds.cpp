#include "notes_platform/automation/design_kinds.h"

#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {

struct KindEntry {
  NoteKind kind;
  WORD noteClass;
  char16_t flag;  // 0: the kind of its class without a letter of this table
};

// Letters of the "$Flags" item, per class; a note of the class with none of them is the class's plain
// kind (a form, a view, an agent).
constexpr KindEntry kKinds[] = {
    {NoteKind::Acl, NOTE_CLASS_ACL, 0},
    {NoteKind::HelpAbout, NOTE_CLASS_INFO, 0},
    {NoteKind::HelpIndex, NOTE_CLASS_HELP_INDEX, 0},
    {NoteKind::HelpUsing, NOTE_CLASS_HELP, 0},
    {NoteKind::Icon, NOTE_CLASS_ICON, 0},
    {NoteKind::ReplicationFormula, NOTE_CLASS_REPLFORMULA, 0},
    {NoteKind::SharedField, NOTE_CLASS_FIELD, 0},
    {NoteKind::Subform, NOTE_CLASS_FORM, u'U'},
    {NoteKind::Page, NOTE_CLASS_FORM, u'W'},
    {NoteKind::Frameset, NOTE_CLASS_FORM, u'#'},
    {NoteKind::ImageResource, NOTE_CLASS_FORM, u'i'},
    {NoteKind::JavaResource, NOTE_CLASS_FORM, u'@'},
    {NoteKind::StylesheetResource, NOTE_CLASS_FORM, u'='},
    {NoteKind::SharedActions, NOTE_CLASS_FORM, u'y'},
    {NoteKind::DataConnection, NOTE_CLASS_FORM, u'k'},
    {NoteKind::MiscFormat, NOTE_CLASS_FORM, u'g'},
    {NoteKind::Form, NOTE_CLASS_FORM, 0},
    {NoteKind::Folder, NOTE_CLASS_VIEW, u'F'},
    {NoteKind::Navigator, NOTE_CLASS_VIEW, u'G'},
    {NoteKind::MiscIndex, NOTE_CLASS_VIEW, u'~'},
    {NoteKind::View, NOTE_CLASS_VIEW, 0},
    {NoteKind::ScriptLibrary, NOTE_CLASS_FILTER, u's'},
    {NoteKind::DatabaseScript, NOTE_CLASS_FILTER, u't'},
    {NoteKind::Outline, NOTE_CLASS_FILTER, u'm'},
    {NoteKind::MiscCode, NOTE_CLASS_FILTER, u'{'},
    {NoteKind::Agent, NOTE_CLASS_FILTER, 0},
};

QString firstText(const store::Note& note, QStringView name) {
  const store::Item* item = note.item(name);
  if (!item) return {};
  auto texts = store::decodeTexts(item->value);
  return texts && !texts->isEmpty() ? texts->first() : QString();
}

}  // namespace

KindMark kindMark(NoteKind kind) {
  if (kind == NoteKind::Document || kind == NoteKind::Profile) return {NOTE_CLASS_DOCUMENT, {}};
  for (const KindEntry& entry : kKinds)
    if (entry.kind == kind) return {entry.noteClass, entry.flag ? QString(QChar(entry.flag)) : QString()};
  return {NOTE_CLASS_NONE, {}};
}

QStringList kindItemNames() {
  return {QStringLiteral("$Flags"), QStringLiteral("$Name")};
}

NoteKind kindOf(const store::Note& note) {
  const WORD noteClass = note.noteClass() & NOTE_CLASS_ALL;
  if (noteClass == NOTE_CLASS_DOCUMENT)
    return profileNameOf(note).isEmpty() ? NoteKind::Document : NoteKind::Profile;
  const QString flags = firstText(note, u"$Flags");
  for (const KindEntry& entry : kKinds) {
    if (entry.noteClass != noteClass) continue;
    if (entry.flag == 0 || flags.contains(QChar(entry.flag))) return entry.kind;
  }
  return NoteKind::Other;
}

NoteKind selectedKind(NoteSelector selector) {
  switch (selector) {
    case NoteSelector::Acl:
      return NoteKind::Acl;
    case NoteSelector::Actions:
      return NoteKind::SharedActions;
    case NoteSelector::Agents:
      return NoteKind::Agent;
    case NoteSelector::DatabaseScript:
      return NoteKind::DatabaseScript;
    case NoteSelector::DataConnections:
      return NoteKind::DataConnection;
    case NoteSelector::Documents:
      return NoteKind::Document;
    case NoteSelector::Folders:
      return NoteKind::Folder;
    case NoteSelector::Forms:
      return NoteKind::Form;
    case NoteSelector::Framesets:
      return NoteKind::Frameset;
    case NoteSelector::HelpAbout:
      return NoteKind::HelpAbout;
    case NoteSelector::HelpIndex:
      return NoteKind::HelpIndex;
    case NoteSelector::HelpUsing:
      return NoteKind::HelpUsing;
    case NoteSelector::Icon:
      return NoteKind::Icon;
    case NoteSelector::ImageResources:
      return NoteKind::ImageResource;
    case NoteSelector::JavaResources:
      return NoteKind::JavaResource;
    case NoteSelector::MiscCodeElements:
      return NoteKind::MiscCode;
    case NoteSelector::MiscFormatElements:
      return NoteKind::MiscFormat;
    case NoteSelector::MiscIndexElements:
      return NoteKind::MiscIndex;
    case NoteSelector::Navigators:
      return NoteKind::Navigator;
    case NoteSelector::Outlines:
      return NoteKind::Outline;
    case NoteSelector::Pages:
      return NoteKind::Page;
    case NoteSelector::Profiles:
      return NoteKind::Profile;
    case NoteSelector::ReplicationFormulas:
      return NoteKind::ReplicationFormula;
    case NoteSelector::ScriptLibraries:
      return NoteKind::ScriptLibrary;
    case NoteSelector::SharedFields:
      return NoteKind::SharedField;
    case NoteSelector::StylesheetResources:
      return NoteKind::StylesheetResource;
    case NoteSelector::Subforms:
      return NoteKind::Subform;
    case NoteSelector::Views:
      return NoteKind::View;
  }
  return NoteKind::Other;
}

QString profileNoteName(const QString& profileName, const QString& userName) {
  const QString name = profileName.toLower();
  return QStringLiteral("$profile_%1%2_%3").arg(name.size(), 3, 10, QLatin1Char('0')).arg(name, userName);
}

QString profileNameOf(const store::Note& note) {
  const store::Item* item = note.item(kProfileNameItem);
  return item ? profileNameOfValue(item->value) : QString();
}

QString profileNameOfValue(QByteArrayView value) {
  auto texts = store::decodeTexts(value);
  const QString name = texts && !texts->isEmpty() ? texts->first() : QString();
  static const QString prefix = QStringLiteral("$profile_");
  if (!name.startsWith(prefix, Qt::CaseInsensitive)) return {};
  bool ok = false;
  const int length = name.mid(prefix.size(), 3).toInt(&ok);
  if (!ok || length <= 0) return {};
  return name.mid(prefix.size() + 3, length);
}

QStringList designTitles(const store::Note& note) {
  QStringList names;
  const store::Item* item = note.item(u"$TITLE");
  if (!item) return names;
  if (auto texts = store::decodeTexts(item->value)) {
    for (const QString& title : *texts)
      for (const QString& part : title.split(u'|')) names << part.trimmed();
  }
  return names;
}

}  // namespace notes::automation
