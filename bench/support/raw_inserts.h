#pragma once

#include <vector>

#include "bench/support/raw_sqlite.h"
#include "notes_platform/store/item.h"

namespace bench {

// Inserts each document as a new note of the store's layout (note ID from the database's counter, a
// random universal ID, its items in order), one transaction each, as a store save commits it. Returns
// the number of documents inserted.
int insertDocumentsOneTransactionEach(RawDb& db,
                                      const std::vector<std::vector<notes::store::Item>>& documents);

}  // namespace bench
