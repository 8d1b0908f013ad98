#pragma once

#include <QString>
#include <vector>

class QComboBox;

// The windows' server boxes and the names of servers. Each window fills its own boxes by passing its
// name ("Form1", "Form2", "Form3", "frmReplic"); a window that is not loaded is not filled.
namespace Globals {

// The entry of a server box that stands for the local machine.
inline const QString kLocalServer = QStringLiteral("Local");

// The server argument of a Notes call for a server box's text: exactly "Local" is the local machine
// (""), any other text is passed as it stands ("local" too).
QString ServerArgument(const QString& serverBoxText);

// The common name of a server name: after its first "CN=" (the whole name without one) up to the
// first "/" that follows; "" when no "/" follows, so "" for a local database and for a flat name.
QString ServerCommonName(const QString& serverName);

// The server boxes of the loaded window of that name (ServerBoxWindow), in the order they are served;
// none for a window that is not loaded or has no server boxes.
std::vector<QComboBox*> ServerBoxes(const QString& windowName);

// Adds an entry to each box. As with any list entry, the text a box shows stays as it was.
void AddServerEntry(const std::vector<QComboBox*>& boxes, const QString& entry);

// Fills the window's server boxes with "Local" and the servers of the first public address book's
// view "($Servers)", and shows the address book's server. Without a public address book the servers
// come from the C API (GetServerListNS); an address book that does not open leaves the boxes empty.
// The boxes then show "Local". Never clears the boxes. A failure is shown with its step and leaves
// what was added.
void GetServerList2(const QString& windowName);

// Adds the servers the C API knows to the window's server boxes. A failed list request ends quietly;
// a run-time error (no C API library) is shown.
void GetServerListNS(const QString& windowName);

// A hierarchical name without its "CN=", "O=", "OU=", "OU1=", "OU2=" and "C=" labels:
// CN=Srv/OU=Dev/O=Acme becomes Srv/Dev/Acme.
QString abbreviate(const QString& name);

}  // namespace Globals
