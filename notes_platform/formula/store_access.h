#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

#include "notes_platform/formula/value.h"

namespace notes::store {
class Database;
}  // namespace notes::store

// What the store adapters share: running a read or write of the store so that its failure becomes an
// error value with the store's message, and opening a database as a user.
namespace formula {

Value guardedStoreCall(const std::function<Value()>& call);

// Opens a database of a server ("" local) as the user, or as the installation's user when user is empty.
std::shared_ptr<notes::store::Database> openStoreDatabase(QStringView server, QStringView path,
                                                          const QString& user);

}  // namespace formula
