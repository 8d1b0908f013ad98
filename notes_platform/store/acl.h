#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "notes_platform/store/item.h"

namespace notes::store {

// Access levels, lowest first, with the platform's numbers.
enum class AccessLevel : int { NoAccess = 0, Depositor, Reader, Author, Editor, Designer, Manager };

// What one user may do in one database.
struct Access {
  AccessLevel level = AccessLevel::NoAccess;
  bool canCreateDocuments = false;
  bool canDeleteDocuments = false;
  QStringList roles;  // "[Role]" names

  bool atLeast(AccessLevel required) const { return level >= required; }
};

struct AclEntry {
  QString name;  // canonical, or "-Default-"
  AccessLevel level = AccessLevel::NoAccess;
  // The create right counts for Authors (above they always create, below never, except Depositors who
  // only create); the delete right counts from Author up.
  bool canCreateDocuments = true;
  bool canDeleteDocuments = false;
  QStringList roles;
};

// A database's access control list: entries by name and the roles the database defines. The
// "-Default-" entry serves every user without an entry of their own; without it they have no access.
struct Acl {
  static constexpr char16_t kDefaultEntry[] = u"-Default-";

  std::vector<AclEntry> entries;
  QStringList roles;

  const AclEntry* find(QStringView name) const;
  // Adds the entry or replaces the one of the same name; the name is stored canonical.
  void set(AclEntry entry);
  bool remove(QStringView name);

  Access accessFor(QStringView userName) const;
};

// Readers and Authors items decide who may read and who, at Author level, may change a document. A
// document with Readers items is readable only by the names, roles and the names of its Authors
// items; names compare in canonical form, roles by their "[Role]" text. Readers items that name no one
// (empty, or only blank entries) restrict no one.
bool hasReaders(const std::vector<Item>& items);
// The flags of the items that protect a note: its Readers and Authors items.
inline constexpr WORD kProtectionFlags = ITEM_READERS | ITEM_READWRITERS;
bool mayRead(const std::vector<Item>& items, QStringView userName, const Access& access);
bool isNamedInAuthors(const std::vector<Item>& items, QStringView userName, const Access& access);

}  // namespace notes::store
