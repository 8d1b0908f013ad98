#include "notes_access/item_types.h"

#include <QComboBox>

#include "notes_access/main_window_controls.h"
#include "notes_access/shared_state.h"
#include "runtime/error_box.h"
#include "runtime/run_time_error.h"

namespace Globals {

const std::array<ItemTypeRow, 30> ItemTypeTable = {{
    {"16", "ACTIONCD (16): means saved action CD records; non-Computable; canonical form"},
    {"17", "ASSISTANTINFO (17): means saved assistant information; non-Computable; canonical form"},
    {"1084", "ATTACHMENT (1084) means file attachment"},
    {"1076", "AUTHORS (1076) means authors"},
    {"2", "COLLATION (2). This value is new with Release 6."},
    {"1024", "DATETIMES (1024) means date-time value or range of date-time values"},
    {"1090", "EMBEDDEDOBJECT (1090) means embedded object"},
    {"256", "ERRORITEM (256) means an error occurred while accessing the type"},
    {"1536", "FORMULA (1536) means Notes formula"},
    {"21", "HTML (21) means HTML source text"},
    {"6", "ICON (6) means icon"},
    {"20", "LSOBJECT (20) means saved LotusScript Object code for an agent"},
    {"25", "MIME_PART (25) means MIME support"},
    {"1074", "NAMES (1074) means names"},
    {"7", "NOTELINKS (7) means link to a database, view, or document"},
    {"4", "NOTEREFS (4) means reference to the parent document"},
    {"768", "NUMBERS (768) means number or number list"},
    {"1085", "OTHEROBJECT (1085) means other object"},
    {"15", "QUERYCD (15) means saved query CD records; non-Computable; canonical form"},
    {"1075", "READERS (1075) means readers"},
    {"1282", "RFC822Text (1282) means RFC822 Internet mail text"},
    {"1", "RICHTEXT (1) means rich text"},
    {"8", "SIGNATURE (8) means signature"},
    {"1280", "TEXT (1280) means text or text list"},
    {"512", "UNAVAILABLE (512) means the item type isn't available"},
    {"0", "UNKNOWN (0) means the item type isn't known"},
    {"14", "USERDATA (14) means user data"},
    {"1792", "USERID (1792) means user ID name"},
    {"18", "VIEWMAPDATA (18) means saved ViewMap dataset; non-Computable; canonical form"},
    {"19", "VIEWMAPLAYOUT (19) means saved ViewMap layout; non-Computable; canonical form"},
}};

void addDocTypes() {
  try {
    runtime::Collection& types = state().gDocTypes;
    for (const ItemTypeRow& row : ItemTypeTable)
      types.Add(QString::fromLatin1(row.description), QString::fromLatin1(row.key));
    if (MainWindowControls* main = MainWindow())
      for (int i = 1; i <= types.Count(); ++i) main->cmbFieldType()->addItem(types.Item(i).toString());
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("addDocTypes"));
  }
}

QString DocTypeDescription(int typeCode) {
  return state().gDocTypes.Item(QString::number(typeCode)).toString();
}

std::optional<QString> ItemTypeCodeText(const QString& description) {
  const qsizetype open = description.indexOf(u'(');
  if (open < 0) return std::nullopt;
  const qsizetype close = description.indexOf(u')', open + 1);
  if (close < 0) return std::nullopt;
  return description.mid(open + 1, close - open - 1);
}

}  // namespace Globals
