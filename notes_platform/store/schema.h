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
// application ID says so.
inline constexpr int kApplicationId = 0x4E534631;  // "NSF1"
inline constexpr int kSchemaVersion = 1;

// Creates the tables in an empty file.
void createSchema(Connection& connection);

// The index of the notes that hold a "$Name" item (profile documents), so that scans and searches
// find them without reading every note's items. Only the items of that name are in it, so saves pay
// nearly nothing for it. Files made before it existed get it when they are next opened for writing.
void createProfileIndex(Connection& connection);

// Sets what every connection needs before its first statement.
void prepareConnection(Connection& connection);

// Sets how durable the connection's saves are. Called once a statement has read the file's schema,
// it costs no read of the file of its own; before the first save.
void setDurability(Connection& connection);

// Fails with ERR_NOT_A_DATABASE for an SQLite file of something else or of a newer format, and with
// ERR_DB_CORRUPT for a file that is no SQLite database or is damaged.
void checkFileFormat(Connection& connection);

}  // namespace notes::store
