#pragma once

#include <QSet>
#include <QString>

// One run of the database operations window at a time. Its runs yield to the event loop between
// documents, so that Stop is heard; a click on another run's button would start that run inside the
// first one, on documents the first is moving. A handler that starts a run holds a ReplicRun for as long
// as the run goes on; while one is held, a handler that would start another finds it refused and ends
// at once, having changed nothing. Stop and the counters are no runs and stay live.
namespace db_operations {

class ReplicRun {
 public:
  ReplicRun() : refused_(running_) { running_ = true; }
  ~ReplicRun() {
    if (!refused_) running_ = false;
  }
  ReplicRun(const ReplicRun&) = delete;
  ReplicRun& operator=(const ReplicRun&) = delete;

  // Whether another run was going on when this one was asked for.
  bool refused() const { return refused_; }

  // Records that the run reaches the document of this note ID; false when it had reached it before. A
  // categorised view lists a document once under each of its categories, and a run handles it once.
  bool firstVisit(const QString& noteId) {
    const qsizetype before = visited_.size();
    visited_.insert(noteId);
    return visited_.size() != before;
  }

 private:
  QSet<QString> visited_;
  static inline bool running_ = false;
  bool refused_;
};

}  // namespace db_operations
