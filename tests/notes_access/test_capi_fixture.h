#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/sample/builder.h"
#include "notes_platform/sample/items.h"
#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

// A C API routine's test on a small installation of its own (BRIMLODE_NOTES_HOME), built by the sample
// builder, with the shared state reset around it and every message box recorded.
class CapiRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    oldHome_ = qgetenv("BRIMLODE_NOTES_HOME");
    qputenv("BRIMLODE_NOTES_HOME", home_.path().toLocal8Bit());
    Globals::resetState();
    builder_.emplace(home_.path(), QStringLiteral("CN=Jane Doe/O=Acme"));
  }

  void TearDown() override {
    Globals::resetState();
    session_.reset();
    builder_.reset();
    qputenv("BRIMLODE_NOTES_HOME", oldHome_);
  }

  notes::sample::Builder& builder() { return *builder_; }
  QString home() const { return home_.path(); }

  // The document of a saved note as the automation classes give it, through a back-end session.
  std::shared_ptr<notes::automation::NotesDocument> document(const notes::sample::NoteRef& note) {
    auto db = database(note.database);
    auto doc = db->GetDocumentByID(QString::number(note.noteId, 16).toUpper());
    EXPECT_TRUE(doc) << "no document " << note.noteId;
    return doc;
  }

  std::shared_ptr<notes::automation::NotesDatabase> database(const notes::sample::DatabaseRef& ref) {
    if (!session_) {
      session_ = Globals::CreateObject<notes::automation::NotesSession>(QStringLiteral("Lotus.NotesSession"));
      session_->Initialize();
    }
    return session_->GetDatabase(ref.server, ref.path);
  }

  // Makes the note the current document (gDoc).
  std::shared_ptr<notes::automation::NotesDocument> makeCurrent(const notes::sample::NoteRef& note) {
    Globals::state().gDoc = document(note);
    return Globals::state().gDoc;
  }

  runtime::RecordingMessageBoxes boxes_;

 private:
  static QString temporaryBase() {
    const QString sandbox = qEnvironmentVariable("BRIMLODE_TEST_SANDBOX");
    return sandbox.isEmpty() ? QString() : sandbox + QStringLiteral("/temp/");
  }

  QTemporaryDir home_{temporaryBase() + QStringLiteral("capi-XXXXXX")};
  QByteArray oldHome_;
  std::optional<notes::sample::Builder> builder_;
  std::shared_ptr<notes::automation::NotesSession> session_;
};
