#pragma once

#include <QString>

namespace mivo::masters::settings {

// Connection tests of the settings pages: they only log in and out, never write on the server.
// Server, user and password are taken without blanks at both ends.

// Logs in to the FTP server ("host" or "host:port"); true when the login succeeded.
bool ftpVerbindungTesten(const QString& server, const QString& benutzer, const QString& passwort);

// The shop's MySQL/MariaDB database; the shop's server always answers on 3306.
constexpr int kMySqlPort = 3306;
struct MySqlZugang {
    QString server;
    QString benutzer;
    QString passwort;
    QString datenbank;
};
bool mysqlVerbindungTesten(const MySqlZugang& zugang, int port = kMySqlPort);

}  // namespace mivo::masters::settings
