// The installation's address books as formulas see them: which books there are and the values of the
// documents (people, groups, servers) that a name names.
#include <algorithm>

#include "notes_platform/formula/store_access.h"
#include "notes_platform/formula/store_note_context.h"

#include "notes_platform/store/database.h"
#include "notes_platform/store/db_path.h"
#include "notes_platform/store/installation.h"
#include "notes_platform/store/names.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/value_codec.h"

namespace formula {
namespace {

// The public address book at the top of a data directory.
const QString kPublicAddressBook = QStringLiteral("names.nsf");

// The items whose entries name a directory document: a person's full and short names, a group's name
// and a server's name.
const QStringList kNameItems{QStringLiteral("FullName"), QStringLiteral("ShortName"),
                             QStringLiteral("ListName"), QStringLiteral("ServerName")};

// A name names an entry when both name the same entity, when they are the same text, or when a name
// without a hierarchy is the entry's common name.
bool names(const QString& wanted, const QString& entry) {
  const QString name = wanted.trimmed(), other = entry.trimmed();
  if (name.isEmpty() || other.isEmpty()) return false;
  if (name.compare(other, Qt::CaseInsensitive) == 0 || notes::store::sameName(name, other)) return true;
  return !name.contains(QLatin1Char('/')) &&
         notes::store::commonName(other).compare(name, Qt::CaseInsensitive) == 0;
}

// One directory document: the entries that name it and the looked-up item's values.
struct DirectoryDocument {
  QStringList names;
  std::optional<QStringList> values;
};

std::vector<DirectoryDocument> directoryDocuments(const notes::store::Database& book, const QString& item) {
  std::vector<DirectoryDocument> out;
  book.scanNotes(NOTE_CLASS_DOCUMENT, kNameItems + QStringList{item}, [&](const notes::store::Note& note) {
    DirectoryDocument document;
    for (const notes::store::Item& entry : note.items()) {
      if (!kNameItems.contains(entry.name, Qt::CaseInsensitive)) continue;
      if (auto texts = notes::store::decodeTexts(entry.value)) document.names += *texts;
    }
    if (document.names.isEmpty()) return true;
    if (const notes::store::Item* found = note.item(item)) {
      const std::optional<Value> value = valueFromItem(found->value);
      document.values = value ? value->toTexts() : QStringList();
    }
    out.push_back(std::move(document));
    return true;
  });
  return out;
}

}  // namespace

std::vector<std::shared_ptr<notes::store::Database>> StoreNoteContext::openAddressBooks() const {
  // A database on a server sees that server's directory; a local one the local public address book and
  // the books that notes.ini's NAMES names ("names.nsf,Hub!!extra.nsf").
  std::vector<std::pair<QString, QString>> places;
  if (database_ && !database_->server().isEmpty()) {
    places.emplace_back(database_->server(), kPublicAddressBook);
  } else {
    places.emplace_back(QString(), kPublicAddressBook);
    const notes::store::Installation installation = notes::store::Installation::fromEnvironment();
    for (const QString& named : installation.notesIniValue(u"NAMES").split(u',', Qt::SkipEmptyParts)) {
      auto place = notes::store::splitNetPath(named.trimmed());
      if (place.second.isEmpty()) continue;
      const bool known = std::any_of(places.begin(), places.end(), [&](const auto& p) {
        return notes::store::sameName(p.first, place.first) &&
               p.second.compare(place.second, Qt::CaseInsensitive) == 0;
      });
      if (!known) places.push_back(std::move(place));
    }
  }
  std::vector<std::shared_ptr<notes::store::Database>> books;
  for (const auto& [server, path] : places) {
    try {
      books.push_back(openStoreDatabase(server, path, userName()));
    } catch (const notes::store::StoreError& error) {
      // A book that was never made, or whose server is unknown or does not answer, is no book to search,
      // as the other books still are; a book the user may not read, or a damaged one, is reported.
      const STATUS status = error.status();
      if (status != ERR_NOEXIST && status != ERR_NO_SUCH_SERVER && status != ERR_SERVER_NOT_RESPONDING) throw;
    }
  }
  return books;
}

Value StoreNoteContext::addressBooks() {
  return guardedStoreCall([&]() -> Value {
    QStringList paths;
    for (const auto& book : openAddressBooks()) {
      paths.append(
          book->server().isEmpty()
              ? book->filePath()
              : notes::store::joinNetPath(notes::store::abbreviatedName(book->server()), book->filePath()));
    }
    return paths.isEmpty() ? Value() : Value::texts(std::move(paths));
  });
}

Value StoreNoteContext::directoryLookup(const DirectoryLookup& request) {
  return guardedStoreCall([&]() -> Value {
    std::vector<std::shared_ptr<notes::store::Database>> books = openAddressBooks();
    if (request.firstBookOnly && books.size() > 1) books.resize(1);
    std::vector<std::vector<DirectoryDocument>> documents;
    for (const auto& book : books) documents.push_back(directoryDocuments(*book, request.item));
    QStringList out;
    for (const QString& name : request.names) {
      bool found = false;
      for (const std::vector<DirectoryDocument>& book : documents) {
        bool inBook = false;
        for (const DirectoryDocument& document : book) {
          if (!std::any_of(document.names.begin(), document.names.end(),
                           [&](const QString& entry) { return names(name, entry); }))
            continue;
          inBook = true;
          if (document.values && !document.values->isEmpty())
            out += *document.values;
          else
            out.append(QString());
        }
        found = found || inBook;
        if (inBook && !request.allBooks) break;
      }
      if (!found && !request.allBooks) out.append(QString());
    }
    return out.isEmpty() ? Value() : Value::texts(std::move(out));
  });
}

}  // namespace formula
