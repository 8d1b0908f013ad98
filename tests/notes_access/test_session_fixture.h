#pragma once

#include <QStringList>

#include "notes_platform/automation/view_format.h"
#include "runtime/screen.h"
#include "test_capi_fixture.h"
#include "tests/common/recording_screen.h"

// The installation fixture for the session and list routines: servers, a public address book, and the
// mouse pointer recorded.
class NotesInstallationTest : public CapiRoutineTest {
 protected:
  // A server the installation knows.
  void addServer(const QString& name, bool reachable = true) {
    notes::sample::ServerSpec server;
    server.name = name;
    server.reachable = reachable;
    builder().addServer(server);
  }

  // The address book names.nsf (on a server, or the local public one) with the view "($Servers)" and
  // one server document for each name.
  notes::sample::DatabaseRef addAddressBook(const QStringList& serverNames, bool withServersView = true,
                                            const QString& server = QString()) {
    using notes::sample::items::text;
    const auto names =
        builder().createDatabase(server, QStringLiteral("names.nsf"), QStringLiteral("Directory"));
    if (withServersView) {
      notes::automation::ViewColumn column;
      column.title = QStringLiteral("Server");
      column.itemName = QStringLiteral("ServerName");
      column.sorted = true;
      builder().addView(
          names,
          {QStringLiteral("($Servers)|Servers"), QStringLiteral("SELECT Form = \"Server\""), {column}});
    }
    for (const QString& name : serverNames)
      builder().addDocument(names, {text(QStringLiteral("Form"), QStringLiteral("Server")),
                                    text(QStringLiteral("ServerName"), name)});
    return names;
  }

  runtime::RecordingScreen screen_;
};
