#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

#include "notes_platform/store/item.h"

namespace notes::store {

class Connection;

// Inserts the rows of a note's items from place `from` to the end, inside the caller's transaction.
void insertItemRows(Connection& connection, qint64 noteId, const std::vector<Item>& items, std::size_t from);

}  // namespace notes::store
