#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "main_window/form1.h"
#include "runtime/rich_text_box.h"
#include "tests/common/recording_processes.h"
#include "tests/common/recording_program_end.h"
#include "tests/common/recording_screen.h"
#include "tests/common/recording_shell.h"
#include "tests/common/recording_sound.h"
#include "tests/notes_access/test_capi_fixture.h"

// The main window on a small installation of its own, with message boxes, the shell, sounds, the
// process table and the mouse pointer recorded, so that nothing is opened, played or ended for real.
class Form1Test : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    form_ = std::make_unique<Form1>();
  }
  void TearDown() override {
    form_.reset();
    CapiRoutineTest::TearDown();
  }

  template <class T = QWidget>
  T* control(const char* name) {
    T* found = form_->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
  }
  QListWidget* idList() { return control<QListWidget>("idList"); }
  QListWidget* fldList() { return control<QListWidget>("fldList"); }
  runtime::RichTextBox* content() { return control<runtime::RichTextBox>("txtFieldContent"); }
  QString counter() { return control<QLabel>("lblCounter")->text(); }

  static QStringList lines(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  void setLines(const QStringList& texts) {
    idList()->clear();
    idList()->addItems(texts);
  }

  // Makes the list's entry of that text its current one.
  static void selectEntry(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
  }

  // A server the installation knows, with the users its console lists.
  void addServer(const QString& name, const QStringList& users = {}, bool reachable = true) {
    notes::sample::ServerSpec server;
    server.name = name;
    server.reachable = reachable;
    server.users = users;
    builder().addServer(server);
  }

  // The client runs and shows the database (and the document, when one is named).
  void showInClient(const notes::sample::DatabaseRef& db, NOTEID document = 0) {
    builder().setClientState(true, db, document);
  }
  // Makes the database the shared current one, as a tool that opened it would.
  void useDatabase(const notes::sample::DatabaseRef& db) { Globals::state().gDb = database(db); }

  static QString id8(NOTEID id) { return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper(); }
  static QString hex(NOTEID id) { return QString::number(id, 16).toUpper(); }

  QStringList prompts() const {
    QStringList texts;
    for (const auto& box : boxes_.shown()) texts << box.prompt;
    return texts;
  }

  runtime::RecordingScreen screen_;
  std::unique_ptr<Form1> form_;
  runtime::RecordingShell shell_;
  runtime::RecordingSound sound_;
  runtime::RecordingProcesses processes_;
  runtime::RecordingProgramEnd programEnd_;
};
