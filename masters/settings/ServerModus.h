#pragma once

#include <QString>

namespace mivo::masters::settings {

// Server mode of a data folder: the tenant lives in PostgreSQL while the folder holds the
// server configuration `mivosql.cfg` ([Connection] Server, Port, Database, User, as the login
// reads it; RefreshRate and LocalViewPath beside; [Mandanten] the tenant's line). While the
// mode is off the same values wait in `mivosql.aus`, so that switching it on or off never
// loses them. The database password is no part of either file: it goes into the
// workstation's PostgreSQL password file, from which the login's connection takes it.
inline const QString kServerVorlage = QStringLiteral("mivosql.aus");
inline const QString kConnection = QStringLiteral("Connection");
inline const QString kDbPasswort = QStringLiteral("DBPW");

// The folder holding the tenant's shared data, where the login looks for the configuration.
QString netzDatenordner();
bool servermodusAn(const QString& ordner);

// One value of the server configuration of the folder (the switched-off copy while the mode is
// off). Setting `DBPW` writes the password file line of the configured server, port, database
// and user instead. False when the file could not be written.
QString getsqlconfigvalue(const QString& ordner, const QString& section, const QString& key);
bool setsqlconfigvalue(const QString& ordner, const QString& section, const QString& key, const QString& value);

// The workstation's PostgreSQL password file (PGPASSFILE, else the libpq default place).
QString pgPasswortDatei();

// Connects with the folder's connection values: 1 connected, -2 the server answers but the
// database is missing, -1 no connection. Writes nothing.
int mivoSqlConnect(const QString& ordner);

struct Umschaltung {
    bool ok = false;
    QString meldung;  // German, when refused
};
// Switches the folder to its server, only when the server already holds the tenant: a login
// would otherwise find an empty tenant. Writes the configuration with the tenant's line.
Umschaltung servermodusEinschalten(const QString& ordner, const QString& mandant);
// Back to the folder's own database; refused while the tenant's data live only on the server.
Umschaltung servermodusAusschalten(const QString& ordner);

}  // namespace mivo::masters::settings
