#pragma once

#include <QString>
#include <QStringView>

namespace notes::store {

class Installation;
struct ServerInfo;

// The console of a server: the reply text to one command, built from the server's state. The
// commands are "show server", "show users", "show tasks", "show directory" and "help" (words in any
// case, blanks between them in any number, each word abbreviated to any leading part of it, "sh us"
// for "show users"; an abbreviation that fits several words means the first of server, users, tasks,
// directory); anything else gets an error text. The state lives in
// server.ini, section "[Server]": Title, Release, Users (canonical names separated by ";") and Tasks
// ("name|status" entries separated by ";"); "show directory" lists the server's data directory.
// Lines end in "\n".
QString consoleReply(const Installation& installation, const ServerInfo& server, QStringView command);

}  // namespace notes::store
