#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "notes_platform/formula/value.h"

namespace formula {

// What a formula sees of the note it runs against and of the world around it. Every member has a
// neutral answer, so a formula evaluated without a note sees empty fields and empty note data.
class NoteContext {
 public:
  virtual ~NoteContext() = default;

  // The item's value, or nothing when the note has no such item. Names compare without case.
  virtual std::optional<Value> readItem(const QString& name) {
    (void)name;
    return std::nullopt;
  }
  // The same as readItem, written into value, whose storage a context may use again; false, with value
  // left as it was, when the note has no such item.
  virtual bool readItemInto(const QString& name, Value& value) {
    std::optional<Value> item = readItem(name);
    if (item) value = std::move(*item);
    return item.has_value();
  }
  // The characters of the item when the context holds its stored form and it is a single text of
  // ASCII characters from the space on only (each byte one character); nothing otherwise, the item then
  // read as readItem reads it. A comparison with a constant reads them where they are held.
  virtual std::optional<QByteArrayView> asciiTextItem(const QString& name) {
    (void)name;
    return std::nullopt;
  }
  enum class Write { Stored, NotAllowed, Failed };
  // Stores a value in the note (FIELD, @SetField). NotAllowed when the caller does not let the
  // formula change the note: the formula then goes on with the value as a local one. Failed when
  // the note cannot hold the value: the assignment gives an error value.
  virtual Write writeItem(const QString& name, const Value& value) {
    (void)name;
    (void)value;
    return Write::NotAllowed;
  }

  // Removes every item of the name (FIELD x := @DeleteField).
  virtual Write removeItem(const QString& name) {
    (void)name;
    return Write::NotAllowed;
  }

  virtual quint32 noteId() const { return 0; }
  virtual QString universalId() const { return QString(); }  // 32 hexadecimal digits
  virtual std::optional<DateTime> created() const { return std::nullopt; }
  virtual std::optional<DateTime> modified() const { return std::nullopt; }
  virtual QString databaseTitle() const { return QString(); }
  virtual QString databaseServer() const { return QString(); }
  virtual QString databaseFilePath() const { return QString(); }
  virtual QString userName() const { return QString(); }

  // The note itself: whether it was never saved, its parent's universal ID (a response's "$REF"),
  // the names of its Authors items (or its "From" when it has none), its items' names, its size in
  // bytes and its file attachments.
  virtual bool isNewNote() const { return false; }
  virtual QString parentUniversalId() const { return QString(); }
  virtual QStringList authorNames() const { return {}; }
  virtual QStringList itemNames() const { return {}; }
  virtual qint64 noteSize() const { return 0; }
  struct Attachment {
    QString name;
    double length = 0;
    std::optional<DateTime> modified;
  };
  virtual std::vector<Attachment> attachments() const { return {}; }

  // The note's database: its replica ID (16 hexadecimal digits) and the user's access to it.
  virtual QString replicaId() const { return QString(); }
  struct Access {
    int level = 6;  // 1 Depositor .. 6 Manager; without a database the user may do everything
    bool createDocuments = true;
    bool deleteDocuments = true;
    QStringList roles;  // "[Role]"
  };
  virtual Access access() const { return {}; }
  virtual QStringList managers() const { return {}; }

  // What lies outside the note: notes.ini's variables ("$" and the name), other documents and
  // databases, views and profile documents. Each answers an error value where it cannot be reached.
  virtual Value environment(const QString& name) {
    (void)name;
    return Value::error(QStringLiteral("The environment cannot be reached here"));
  }
  virtual Value setEnvironment(const QString& name, const QString& value) {
    (void)name;
    (void)value;
    return Value::error(QStringLiteral("The environment cannot be reached here"));
  }
  struct Lookup {
    QString server;  // with database "": the note's own database
    QString database;
    QString view;
    std::optional<Value> key;  // nothing: every row (@DbColumn)
    int column = 0;            // from 1; 0 when a field is named
    QString fieldName;
    bool partialMatch = false;
    bool returnUniversalIds = false;
  };
  virtual Value lookup(const Lookup& request) {
    (void)request;
    return Value::error(QStringLiteral("No database can be opened here"));
  }
  virtual Value databaseExists(const QString& server, const QString& database) {
    (void)server;
    (void)database;
    return Value::boolean(false);
  }
  virtual Value profileField(const QString& profile, const QString& field, const QString& user) {
    (void)profile;
    (void)field;
    (void)user;
    return Value::error(QStringLiteral("No database can be opened here"));
  }
  virtual Value setProfileField(const QString& profile, const QString& field, const Value& value,
                                const QString& user) {
    (void)profile;
    (void)field;
    (void)value;
    (void)user;
    return Value::error(QStringLiteral("No database can be opened here"));
  }
  // Gives a field of another document of the note's database, found by its universal ID, a value
  // and saves that document; the value back, or an error value.
  virtual Value setDocumentField(const QString& universalId, const QString& field, const Value& value) {
    (void)universalId;
    (void)field;
    (void)value;
    return Value::error(QStringLiteral("No database can be opened here"));
  }
  // A field of another document of the note's database, by its universal ID.
  virtual Value documentField(const QString& universalId, const QString& field) {
    (void)universalId;
    (void)field;
    return Value::error(QStringLiteral("No database can be opened here"));
  }

  // The database's design: the version of the master template it is built from ("" when it names
  // none), whether it holds an agent of the name (its title or an alias), and the roles its ACL
  // defines, in their order.
  virtual Value templateVersion() { return Value(); }
  virtual Value hasAgent(const QString& name) {
    (void)name;
    return Value::boolean(false);
  }
  virtual QStringList databaseRoles() const { return {}; }

  // The installation's notes.ini and its address books (directories): the books' paths, the public
  // address book first, "server!!path" for a book on a server; and the values of an item of the
  // books' documents that names name (people, groups and servers). Per name the lookup gives the
  // item's values as texts from the first book holding a match, or from every such book when
  // allBooks is set; a name without a match gives "", unless allBooks is set, which leaves it out.
  virtual QString notesIniPath() const { return QString(); }
  virtual Value addressBooks() { return Value::error(QStringLiteral("No address book can be read here")); }
  struct DirectoryLookup {
    QStringList names;
    QString item;
    bool allBooks = false;       // [Exhaustive]
    bool firstBookOnly = false;  // [NoSearching]
  };
  virtual Value directoryLookup(const DirectoryLookup& request) {
    (void)request;
    return Value::error(QStringLiteral("No address book can be read here"));
  }

  virtual DateTime now() const { return currentDateTime(); }
};

}  // namespace formula
