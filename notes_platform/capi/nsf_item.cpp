// NSFItemInfo: the first item of a name in an open note, its value in memory that belongs to the note.
#include <QByteArrayView>
#include <QString>
#include <cstring>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/capi/nsf_handles.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/note.h"

extern "C" STATUS NSFItemInfo(NOTEHANDLE note, const char* itemName, WORD nameLength, BLOCKID* item,
                              WORD* dataType, BLOCKID* value, DWORD* valueLength) {
  // Out-parameters read as "nothing found" whatever happens below.
  if (item) *item = BLOCKID{NULLHANDLE, 0};
  if (value) *value = BLOCKID{NULLHANDLE, 0};
  if (dataType) *dataType = TYPE_INVALID_OR_UNKNOWN;
  if (valueLength) *valueLength = 0;
  if (!itemName) return ERR_BAD_PARAM;
  auto object = nnotes::findNote(note);
  if (!object) return ERR_INVALID_HANDLE;
  try {
    // Item names are LMBCS, as the note keeps them; a name ends at its NUL even if the length says more.
    const QString name = notes::store::fromLmbcs(
        QByteArrayView(itemName, static_cast<qsizetype>(strnlen(itemName, nameLength))));
    const qsizetype index = object->note->indexOf(name);
    if (name.isEmpty() || index < 0) return ERR_ITEM_NOT_FOUND;
    DHANDLE pool = object->valuePool(index);
    if (pool == NULLHANDLE) return object->isClosed() ? ERR_INVALID_HANDLE : ERR_MEMORY;
    const notes::store::Item& found = object->note->itemAt(index);
    if (item) *item = BLOCKID{pool, 0};
    if (value) *value = BLOCKID{pool, 0};
    if (dataType) *dataType = found.dataType();
    if (valueLength) *valueLength = static_cast<DWORD>(found.value.size());
    return NOERROR;
  } catch (...) {
    return nnotes::statusOfCurrentException();
  }
}
