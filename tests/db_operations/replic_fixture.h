#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "db_operations/frm_replic.h"
#include "db_operations/replic_settings.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "notes_platform/sample/builder.h"
#include "notes_platform/sample/items.h"
#include "runtime/screen.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_screen.h"
#include "tests/common/recording_shell.h"
#include "tests/common/recording_sound.h"
#include "tests/common/replic_settings_folder.h"

namespace na = notes::automation;
namespace ns = notes::sample;

// The database operations window on a small installation of its own: two servers, "CN=Hub/O=Acme"
// reachable and "CN=Down/O=Acme" not, an address book listing both, and the databases each test adds.
// The settings file lies in a folder of the test; message boxes, the pointer, sounds and the shell are
// recorded.
class ReplicTest : public ::testing::Test {
 protected:
  static constexpr char16_t kUser[] = u"CN=Jane Doe/O=Acme";
  static constexpr char16_t kHub[] = u"CN=Hub/O=Acme";
  static constexpr char16_t kDown[] = u"CN=Down/O=Acme";

  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(settingsDir_.isValid());
    oldHome_ = qgetenv("BRIMLODE_NOTES_HOME");
    qputenv("BRIMLODE_NOTES_HOME", home_.path().toLocal8Bit());
    Globals::resetState();
    builder_.emplace(home_.path(), QString::fromUtf16(kUser));
    for (const char16_t* name : {kHub, kDown}) {
      ns::ServerSpec server;
      server.name = QString::fromUtf16(name);
      builder_->addServer(server);
    }
    using ns::items::text;
    const auto names =
        builder_->createDatabase(QString(), QStringLiteral("names.nsf"), QStringLiteral("Directory"));
    na::ViewColumn column{QStringLiteral("Server"), QStringLiteral("ServerName"), {}, true};
    builder_->addView(
        names, {QStringLiteral("($Servers)|Servers"), QStringLiteral("SELECT Form = \"Server\""), {column}});
    for (const char16_t* name : {kHub, kDown})
      builder_->addDocument(names, {text(QStringLiteral("Form"), QStringLiteral("Server")),
                                    text(QStringLiteral("ServerName"), QString::fromUtf16(name))});
  }

  void TearDown() override {
    window_.reset();
    Globals::resetState();
    session_.reset();
    builder_.reset();
    qputenv("BRIMLODE_NOTES_HOME", oldHome_);
  }

  ns::Builder& builder() { return *builder_; }
  QString settingsFolder() const { return settingsDir_.path(); }
  QString settingsFile() const { return settingsDir_.path() + QStringLiteral("/Brimlode.ini"); }

  // A database with the view "All" (every document, sorted by Subject) and a document per subject.
  ns::DatabaseRef addDatabase(const QString& server, const QString& path, const QStringList& subjects = {},
                              const QString& title = QStringLiteral("Test"),
                              const std::optional<notes::store::Acl>& acl = std::nullopt) {
    const auto db = builder_->createDatabase(server, path, title, acl);
    na::ViewColumn column{QStringLiteral("Subject"), QStringLiteral("Subject"), {}, true};
    builder_->addView(db, {QStringLiteral("All"), QStringLiteral("SELECT @All"), {column}});
    for (const QString& subject : subjects)
      builder_->addDocument(db, {ns::items::text(QStringLiteral("Form"), QStringLiteral("Memo")),
                                 ns::items::text(QStringLiteral("Subject"), subject)});
    return db;
  }

  // An ACL giving the user this level, with or without the delete right.
  static notes::store::Acl aclFor(notes::store::AccessLevel level, bool mayDelete = true) {
    notes::store::Acl acl;
    notes::store::AclEntry entry;
    entry.name = QString::fromUtf16(kUser);
    entry.level = level;
    entry.canCreateDocuments = level >= notes::store::AccessLevel::Author;
    entry.canDeleteDocuments = mayDelete;
    acl.set(entry);
    return acl;
  }

  // The window, loaded (shown once), as the main window opens it. The server "Down" stops answering
  // here, so that tests can give it databases first.
  frmReplic& open() {
    builder_->setServerReachable(QString::fromUtf16(kDown), false);
    window_ = std::make_unique<frmReplic>();
    window_->show();
    return *window_;
  }
  frmReplic& window() { return *window_; }

  template <class T>
  T* control(const char* name) {
    T* found = window_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QListWidget* list(const char* name) { return control<QListWidget>(name); }
  QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
  QComboBox* combo(const char* name) { return control<QComboBox>(name); }

  static QStringList linesOf(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }

  // Makes the line current and selected, as a click does; adds it first when the list lacks it.
  void choose(const char* listName, const QString& line, bool keepOthers = false) {
    QListWidget* l = list(listName);
    auto found = l->findItems(line, Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? new QListWidgetItem(line, l) : found.front();
    l->setCurrentItem(item, keepOthers ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  }

  // Source database, its view (from a double-click on the database) and the target database.
  void chooseSourceAndView(const QString& server, const QString& path,
                           const QString& view = QStringLiteral("All")) {
    combo("lstServer")->setEditText(server);
    choose("lstDBNames", path);
    window_->lstDBNames_DblClick();
    choose("lstViewNames", view);
  }
  void chooseTarget(const QString& server, const QString& path) {
    combo("lstDesignServer")->setEditText(server);
    choose("lstDBNamesDest", path);
  }

  // The stored database as a fresh session sees it.
  std::shared_ptr<na::NotesDatabase> database(const ns::DatabaseRef& ref) {
    if (!session_) {
      session_ = Globals::CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
      session_->Initialize();
    }
    return session_->GetDatabase(ref.server, ref.path);
  }
  int documentCount(const ns::DatabaseRef& ref) { return database(ref)->UnprocessedDocuments()->Count(); }
  // The Subject of every document, in the view "All".
  QStringList subjects(const ns::DatabaseRef& ref) {
    QStringList result;
    auto view = database(ref)->GetView(QStringLiteral("All"));
    for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc))
      result << doc->GetItemValue(QStringLiteral("Subject")).value(0).toString();
    return result;
  }

  runtime::RecordingMessageBoxes boxes_;
  runtime::RecordingScreen screen_;
  runtime::RecordingSound sound_;
  runtime::RecordingShell shell_;

 private:
  static QString temporaryBase() {
    const QString sandbox = qEnvironmentVariable("BRIMLODE_TEST_SANDBOX");
    return sandbox.isEmpty() ? QString() : sandbox + QStringLiteral("/temp/");
  }

  QTemporaryDir home_{temporaryBase() + QStringLiteral("replic-XXXXXX")};
  QTemporaryDir settingsDir_{temporaryBase() + QStringLiteral("replic-settings-XXXXXX")};
  Globals::ReplicSettingsFolder settingsFolder_{settingsDir_.path()};
  QByteArray oldHome_;
  std::optional<ns::Builder> builder_;
  std::shared_ptr<na::NotesSession> session_;
  std::unique_ptr<frmReplic> window_;
};
