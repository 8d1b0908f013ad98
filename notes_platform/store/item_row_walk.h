#pragma once

#include <QByteArrayView>
#include <optional>

#include "notes_platform/store/database.h"
#include "notes_platform/store/sqlite_connection.h"

namespace notes::store {

// A walk over item rows (note_id, seq, name, flags, value) in note ID and seq order, beside a walk over
// the notes; none without a statement. Its first step is taken by start() or by the first at(), so that
// it can share the read a walk over the notes has opened.
class ItemRowWalk {
 public:
  explicit ItemRowWalk(std::optional<Statement> statement) : statement_(std::move(statement)) {}

  void start() {
    if (!statement_ || started_) return;
    started_ = true;
    next();
  }
  // Steps past the rows of notes before noteId; true while the current row is noteId's.
  bool at(NOTEID noteId) {
    start();
    while (more_ && noteId_ < noteId) next();
    return more_ && noteId_ == noteId;
  }
  void next() {
    more_ = statement_->step();
    if (more_) noteId_ = static_cast<NOTEID>(statement_->integer(0));
  }

  qint64 seq() const { return statement_->integer(1); }
  QByteArrayView name() const { return statement_->bytes(2); }
  WORD flags() const { return static_cast<WORD>(statement_->integer(3)); }
  QByteArrayView value() const { return statement_->bytes(4); }

 private:
  std::optional<Statement> statement_;
  bool started_ = false;
  bool more_ = false;
  NOTEID noteId_ = 0;  // the current row's
};

// The statements of a scan's walks over item rows, in note ID order: the items of the names (every item
// when there are none) of the whole table, none when "$Name" is the only name and comes from the profile
// index; and "$Name" from that index where the file has it and it is asked for, since each name more in
// the pass over every item row costs a comparison per row.
struct Database::ItemWalks {
  std::optional<Statement> items;
  std::optional<Statement> profiles;
};

}  // namespace notes::store
