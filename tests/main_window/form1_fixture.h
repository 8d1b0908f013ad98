#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "main_window/form1.h"
#include "tests/common/recording_processes.h"
#include "tests/common/recording_shell.h"
#include "tests/common/recording_sound.h"
#include "tests/notes_access/test_capi_fixture.h"

// The main window on a small installation of its own, with message boxes, the shell, sounds and the
// process table recorded, so that nothing is opened, played or ended for real.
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

  // A server the installation knows, with the users its console lists.
  void addServer(const QString& name, const QStringList& users = {}, bool reachable = true) {
    notes::sample::ServerSpec server;
    server.name = name;
    server.reachable = reachable;
    server.users = users;
    builder().addServer(server);
  }

  std::unique_ptr<Form1> form_;
  runtime::RecordingShell shell_;
  runtime::RecordingSound sound_;
  runtime::RecordingProcesses processes_;
};
