/*
 * A test fixture for the main window. Each test gets its own temporary installation directory,
 * which BRIMLODE_NOTES_HOME points to, and a sample builder that creates a mail database and
 * records which of its documents the client has open. SetUp saves and replaces the variable,
 * resets the shared state, and then builds the builder and the mail file. TearDown destroys the
 * window, resets the state, releases the session and builder, and restores the variable. Tests
 * reach controls by object name through control(), drive the field list through selectField(), and
 * read back saved values through stored(), which opens its own session instead of going through
 * the window.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "main_window/form1.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/sample/builder.h"
#include "notes_platform/sample/items.h"
#include "qt_printers.h"
#include "runtime/rich_text_box.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_program_end.h"
#include "tests/common/recording_screen.h"

// The main window on a small installation of its own (BRIMLODE_NOTES_HOME) with the Notes client
// running, the shared state reset around it, message boxes, the screen and the program's end recorded.
class Form1ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the temporary directory could not be created, the test fails here, before the environment
    // is changed.
    ASSERT_TRUE(home_.isValid());
    // The old value is kept so that TearDown can put it back after the test.
    oldHome_ = qgetenv("BRIMLODE_NOTES_HOME");
    qputenv("BRIMLODE_NOTES_HOME", home_.path().toLocal8Bit());
    // The state is reset before the builder runs, so nothing from an earlier test is seen by this
    // one.
    Globals::resetState();
    // The builder is built in place only now, after the variable points at the new directory, and
    // TearDown destroys it explicitly.
    builder_.emplace(home_.path(), QStringLiteral("CN=Jane Doe/O=Acme"));
    mail_ = builder().createDatabase(QString(), QStringLiteral("mail.nsf"), QStringLiteral("Mail"));
  }

  void TearDown() override {
    // The window goes first, so that the state reset that follows runs with no Form1 alive; the
    // variable is restored last.
    form_.reset();
    Globals::resetState();
    session_.reset();
    builder_.reset();
    qputenv("BRIMLODE_NOTES_HOME", oldHome_);
  }

  notes::sample::Builder& builder() { return *builder_; }

  // A document of the mail file, open in the client.
  notes::sample::NoteRef openInClient(std::vector<notes::store::Item> items,
                                      const std::vector<notes::sample::Attachment>& attachments = {}) {
    const auto note = builder().addDocument(mail_, std::move(items), attachments);
    // This marks the new note as the document the client has open in the mail file.
    builder().setClientState(true, mail_, note.noteId);
    return note;
  }

  // The window, loaded, as at a program start: the item type table is built anew.
  Form1& loaded() {
    // The previous window is destroyed before a new one is made, so only one Form1 exists at a
    // time.
    form_.reset();
    Globals::state().gDocTypes.Clear();
    form_ = std::make_unique<Form1>();
    form_->Form_Load();
    return *form_;
  }
  Form1& form() {
    // The window is created lazily and without Form_Load, for tests that only need its controls.
    if (!form_) form_ = std::make_unique<Form1>();
    return *form_;
  }

  template <class T>
  T* control(const char* name) {
    T* found = form().findChild<T*>(QLatin1String(name));
    // A missing control records a non-fatal failure that names it, and the caller receives null.
    EXPECT_TRUE(found) << name;
    return found;
  }
  runtime::RichTextBox* content() { return control<runtime::RichTextBox>("txtFieldContent"); }
  QListWidget* fields() { return control<QListWidget>("fldList"); }
  void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

  QStringList fieldLines() {
    QStringList lines;
    for (int i = 0; i < fields()->count(); ++i) lines << fields()->item(i)->text();
    return lines;
  }
  // Selects the field-list line of the item, as a click does.
  void selectField(const QString& name) {
    for (int i = 0; i < fields()->count(); ++i) {
      // The match needs the name followed by a colon and a blank, so "Sub" does not select a
      // "Subject: ..." line; the first matching line wins.
      if (!fields()->item(i)->text().startsWith(name + QStringLiteral(": "))) continue;
      fields()->setCurrentRow(i);
      // The handler is called directly after the row is set, as a real click would run it.
      form().fldList_Click();
      return;
    }
    ADD_FAILURE() << "no line " << name.toStdString();
  }

  // The note as it is stored now, read through a session of its own.
  std::shared_ptr<notes::automation::NotesDocument> stored(const notes::sample::NoteRef& note) {
    // Each call replaces the previous session; the new one is kept in session_ until the next call
    // or until TearDown.
    session_ = Globals::CreateObject<notes::automation::NotesSession>(QStringLiteral("Lotus.NotesSession"));
    session_->Initialize();
    auto db = session_->GetDatabase(note.database.server, note.database.path);
    // The id is passed as uppercase hex without padding; for example, noteId 2314 becomes "90A".
    return db->GetDocumentByID(QString::number(note.noteId, 16).toUpper());
  }
  QVariantList storedValues(const notes::sample::NoteRef& note, const QString& item) {
    return stored(note)->GetItemValue(item);
  }

  runtime::RecordingMessageBoxes boxes_;
  runtime::RecordingScreen screen_{QSize(1280, 1024)};
  runtime::RecordingProgramEnd ends_;
  notes::sample::DatabaseRef mail_;

 private:
  static QString temporaryBase() {
    const QString sandbox = qEnvironmentVariable("BRIMLODE_TEST_SANDBOX");
    // Without a sandbox, the bare pattern is relative, and QTemporaryDir then places it in the
    // current working directory.
    return sandbox.isEmpty() ? QString() : sandbox + QStringLiteral("/temp/");
  }

  // QTemporaryDir replaces XXXXXX with random characters and removes the directory when the
  // fixture is destroyed, which happens after builder_, since builder_ is declared later.
  QTemporaryDir home_{temporaryBase() + QStringLiteral("form1-XXXXXX")};
  QByteArray oldHome_;
  std::optional<notes::sample::Builder> builder_;
  std::shared_ptr<notes::automation::NotesSession> session_;
  std::unique_ptr<Form1> form_;
};
