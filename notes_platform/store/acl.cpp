#include "notes_platform/store/acl.h"

#include "notes_platform/store/names.h"
#include "notes_platform/store/value_codec.h"

namespace notes::store {
namespace {

bool isDefault(QStringView name) {
  return name.compare(QStringView(Acl::kDefaultEntry), Qt::CaseInsensitive) == 0;
}

bool entryMatches(QStringView entry, QStringView canonicalUser, const Access& access) {
  entry = entry.trimmed();
  if (entry.isEmpty()) return false;
  if (entry.startsWith(QLatin1Char('['))) return access.roles.contains(entry.toString(), Qt::CaseInsensitive);
  return canonicalName(entry).compare(canonicalUser, Qt::CaseInsensitive) == 0;
}

bool namedIn(const std::vector<Item>& items, WORD flag, QStringView userName, const Access& access) {
  QString user = canonicalName(userName);
  for (const Item& item : items) {
    if (!(item.flags & flag)) continue;
    auto names = decodeTexts(item.value);
    if (!names) continue;
    for (const QString& name : *names)
      if (entryMatches(name, user, access)) return true;
  }
  return false;
}

}  // namespace

const AclEntry* Acl::find(QStringView name) const {
  if (isDefault(name)) {
    for (const AclEntry& entry : entries)
      if (isDefault(entry.name)) return &entry;
    return nullptr;
  }
  // Every open looks its user up: the name is put in canonical form once, not once per entry.
  const QString canonical = canonicalName(name);
  for (const AclEntry& entry : entries) {
    if (!isDefault(entry.name) && canonicalName(entry.name).compare(canonical, Qt::CaseInsensitive) == 0)
      return &entry;
  }
  return nullptr;
}

void Acl::set(AclEntry entry) {
  entry.name = isDefault(entry.name) ? QString::fromUtf16(kDefaultEntry) : canonicalName(entry.name);
  for (AclEntry& existing : entries) {
    if (isDefault(entry.name) ? isDefault(existing.name) : sameName(existing.name, entry.name)) {
      existing = std::move(entry);
      return;
    }
  }
  entries.push_back(std::move(entry));
}

bool Acl::remove(QStringView name) {
  return std::erase_if(entries, [&](const AclEntry& entry) {
           return isDefault(name) ? isDefault(entry.name) : sameName(entry.name, name);
         }) > 0;
}

Access Acl::accessFor(QStringView userName) const {
  const AclEntry* entry = userName.trimmed().isEmpty() ? nullptr : find(userName);
  if (!entry) entry = find(kDefaultEntry);
  Access access;
  if (!entry) return access;
  access.level = entry->level;
  access.roles = entry->roles;
  switch (entry->level) {
    case AccessLevel::NoAccess:
    case AccessLevel::Reader:
      break;
    case AccessLevel::Depositor:
      access.canCreateDocuments = true;
      break;
    case AccessLevel::Author:
      access.canCreateDocuments = entry->canCreateDocuments;
      access.canDeleteDocuments = entry->canDeleteDocuments;
      break;
    default:
      access.canCreateDocuments = true;
      access.canDeleteDocuments = entry->canDeleteDocuments;
      break;
  }
  return access;
}

bool hasReaders(const std::vector<Item>& items) {
  // A Readers item without a name in it restricts no one; one whose value cannot be read restricts.
  for (const Item& item : items) {
    if (!(item.flags & ITEM_READERS)) continue;
    auto names = decodeTexts(item.value);
    if (!names) return true;
    for (const QString& name : *names)
      if (!name.trimmed().isEmpty()) return true;
  }
  return false;
}

bool mayRead(const std::vector<Item>& items, QStringView userName, const Access& access) {
  if (!access.atLeast(AccessLevel::Reader)) return false;
  if (!hasReaders(items)) return true;
  return namedIn(items, ITEM_READERS | ITEM_READWRITERS, userName, access);
}

bool isNamedInAuthors(const std::vector<Item>& items, QStringView userName, const Access& access) {
  return namedIn(items, ITEM_READWRITERS, userName, access);
}

}  // namespace notes::store
