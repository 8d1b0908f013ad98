#pragma once

namespace notes::store {

class Connection;

// The tables of a database file. The header row holds what the platform keeps in the database's
// header (class, title, template names, replica ID, the next note ID); notes and items are rows,
// values stay in canonical form; attachment bodies are blobs; the ACL has a table of its own.
//
//   database(id = 1, db_class, title, template_name, design_template, replica_id, created, next_note_id)
//   notes(note_id, unid, note_class, created, modified, sequence, deleted, has_readers)
//   items(note_id, seq, name, flags, value)       -- one row per item, in the note's order
//   objects(object_id, note_id, body)              -- attachment bodies
//   acl(name, level, can_create, can_delete, roles), acl_roles(name)
//
// Times are TIMEDATEs packed into 64 bits (packTimeDate). A file is one of ours when its SQLite
// application ID says so; its user version is the version of these tables. Version 2 added the two
// short lists below; a file of version 1 gets them when it is next opened for writing.
inline constexpr int kApplicationId = 0x4E534631;  // "NSF1"
inline constexpr int kSchemaVersion = 2;

// Creates the tables in an empty file.
void createSchema(Connection& connection);

// Two short lists that searches and scans read instead of every note: the index of the "$Name" items
// (items_profile_names, which profile documents hold) and the index of the notes that Readers items
// protect (notes_with_readers). Each holds only its few rows, so saves pay nearly nothing for them.
// A file may lack them (one of version 1 that cannot be written, or one whose index was dropped): what
// reads them then reads the notes themselves.
void createListIndexes(Connection& connection);

// Brings a file of an older version of the tables to this one, in one transaction. A file that cannot
// take it at the moment (another process is writing, the disk is full) stays as it is and is brought
// up at a later open.
void upgradeSchema(Connection& connection, int fromVersion);

// Sets what every connection needs before its first statement.
void prepareConnection(Connection& connection);

// Sets how durable the connection's saves are. Called once a statement has read the file's schema,
// it costs no read of the file of its own; before the first save.
void setDurability(Connection& connection);

// The version of the file's tables. Fails with ERR_NOT_A_DATABASE for an SQLite file of something
// else or of a newer format, and with ERR_DB_CORRUPT for a file that is no SQLite database or is
// damaged.
int checkFileFormat(Connection& connection);

}  // namespace notes::store
