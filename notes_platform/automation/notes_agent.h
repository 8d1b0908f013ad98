#pragma once

#include <QString>
#include <QStringList>

#include "notes_platform/automation/notes_objects.h"

namespace notes::automation {

// A formula agent of a database.
class NotesAgent : public NotesObject {
 public:
  // The agent's name (its first name when it has aliases).
  virtual QString Name() = 0;
  // Runs the agent's formula over the documents its search type names and saves each document its
  // FIELD assignments changed; returns when done. Documents others saved meanwhile keep their save, and
  // the run then raises an error naming them.
  virtual void Run() = 0;
};

// A form of a database and its fields.
class NotesForm : public NotesObject {
 public:
  virtual QStringList Fields() = 0;
  // The item type of the field (1280 text, 768 numbers, 1024 date-times, 1 rich text, ...); raises an
  // error for a name the form does not hold.
  virtual int GetFieldType(const QString& name) = 0;
};

}  // namespace notes::automation
