/*
 * Switches a data folder between its own database and a PostgreSQL server, and reads and writes
 * the connection values. The mode is no stored flag: it is on while the file kServerConfigFile
 * exists in the folder, and aktuelleDatei sends reads and writes to that file or to the waiting
 * kServerVorlage. Switching on tests the server, checks the tenant and then writes the
 * configuration; switching off renames it back. The password goes a separate way, through
 * setsqlconfigvalue into the password file, where libpq looks it up by host, port, database and
 * user.
 */
#include "masters/settings/ServerModus.h"

#include "frame/core/AppContext.h"
#include "frame/core/TenantDatabase.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QUuid>

namespace mivo::masters::settings {

namespace {

QString konfig(const QString& ordner) { return QDir(ordner).filePath(frame::kServerConfigFile); }
QString vorlage(const QString& ordner) { return QDir(ordner).filePath(kServerVorlage); }
QString aktuelleDatei(const QString& ordner) { return servermodusAn(ordner) ? konfig(ordner) : vorlage(ordner); }

QString wert(const ini::IniFile& f, const char* key) { return f.value(kConnection, QString::fromLatin1(key), QString()).trimmed(); }

// A given datenbank replaces the configured name, which lets mivoSqlConnect try other databases
// with the same server and user. The password stays empty.
db::ConnectionInfo verbindung(const QString& ordner, const QString& datenbank = {}) {
    const ini::IniFile f = ini::IniFile::load(aktuelleDatei(ordner));
    bool ok = false;
    int port = wert(f, "Port").toInt(&ok);
    // Missing, non-numeric, zero or negative text falls back to the PostgreSQL standard port.
    if (!ok || port <= 0)
        port = 5432;
    return db::ConnectionInfo::postgres(wert(f, "Server"), port, datenbank.isEmpty() ? wert(f, "Database") : datenbank,
                                        wert(f, "User"), QString());
}

// A random connection name keeps the test apart from other open Qt connections. The QSqlDatabase
// lives in an inner block because removeDatabase must run after the last handle on the connection
// is gone.
bool verbinden(const db::ConnectionInfo& info) {
    const QString name = QStringLiteral("servertest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        d.setHostName(info.host);
        d.setPort(info.port);
        d.setDatabaseName(info.database);
        d.setUserName(info.user);
        d.setConnectOptions(QStringLiteral("connect_timeout=10"));
        ok = d.open();
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The backslash is doubled first; the other way round, the backslash added before a colon would be
// doubled too. "a:b" becomes "a\:b".
QString pgFeld(QString s) { return s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:")); }

bool pgPasswortSchreiben(const db::ConnectionInfo& info, const QString& passwort) {
    const QString datei = pgPasswortDatei();
    QFile f(datei);
    QStringList zeilen;
    if (f.open(QIODevice::ReadOnly)) {
        zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        f.close();
    }
    // The final line break yields an empty last element; without this loop a blank line would stay
    // before the new entry.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    // Host db, port 5432, database lager and user u1 give "db:5432:lager:u1:". The closing colon
    // keeps a line of user u10 from matching, so that line stays.
    const QString anfang = QStringList{pgFeld(info.host), QString::number(info.port), pgFeld(info.database), pgFeld(info.user)}.join(
                               QLatin1Char(':')) + QLatin1Char(':');
    zeilen.removeIf([&](const QString& z) { return z.startsWith(anfang); });
    zeilen << anfang + pgFeld(passwort);
    QDir().mkpath(QFileInfo(datei).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // libpq ignores a password file others can read.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write((zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0;
}

}  // namespace

QString netzDatenordner() {
    const frame::Paths& p = frame::appContext().paths;
    return p.cnetdatapath.isEmpty() ? p.cdatapath : p.cnetdatapath;
}

bool servermodusAn(const QString& ordner) { return QFileInfo(konfig(ordner)).isFile(); }

QString getsqlconfigvalue(const QString& ordner, const QString& section, const QString& key) {
    return ini::IniFile::load(aktuelleDatei(ordner)).value(section, key, QString());
}

// The password line is built from the connection values stored at this moment, so Server, Port,
// Database and User have to be set before DBPW.
bool setsqlconfigvalue(const QString& ordner, const QString& section, const QString& key, const QString& value) {
    if (section.compare(kConnection, Qt::CaseInsensitive) == 0 && key.compare(kDbPasswort, Qt::CaseInsensitive) == 0)
        return pgPasswortSchreiben(verbindung(ordner), value);
    ini::IniFile f = ini::IniFile::load(aktuelleDatei(ordner));
    if (!f.ok())
        return false;
    f.setValue(section, key, value);
    return f.save();
}

QString pgPasswortDatei() {
    const QString env = qEnvironmentVariable("PGPASSFILE");
    if (!env.isEmpty())
        return env;
#ifdef Q_OS_WIN
    return QDir(qEnvironmentVariable("APPDATA")).filePath(QStringLiteral("postgresql/pgpass.conf"));
#else
    return QDir::home().filePath(QStringLiteral(".pgpass"));
#endif
}

// Without a host no try is made. An empty database name skips the first try, so the best result is
// then -2. Up to three tries run one after the other, and an unreachable server can hold the
// caller for the timeout of each.
int mivoSqlConnect(const QString& ordner) {
    const db::ConnectionInfo info = verbindung(ordner);
    if (info.host.isEmpty())
        return -1;
    if (!info.database.isEmpty() && verbinden(info))
        return 1;
    // The server answers to its own maintenance databases though the tenant's is missing.
    for (const char* name : {"postgres", "template1"})
        if (verbinden(verbindung(ordner, QString::fromLatin1(name))))
            return -2;
    return -1;
}

Umschaltung servermodusEinschalten(const QString& ordner, const QString& mandant) {
    const db::ConnectionInfo info = verbindung(ordner);
    if (info.host.isEmpty() || info.database.isEmpty())
        return {false, QStringLiteral("Bitte tragen Sie zuerst Serverpfad/IP und Datenbank ein; der Sql-Modus wurde nicht eingeschaltet.")};
    // Only -1 ends here; with -2 the decision falls to openExistingTenant, whose reason goes into
    // the message.
    if (mivoSqlConnect(ordner) == -1)
        return {false, QStringLiteral("Der Server %1 (Port %2) ist nicht erreichbar; der Sql-Modus wurde nicht eingeschaltet.")
                           .arg(info.host)
                           .arg(info.port)};
    QString warum;
    if (!frame::openExistingTenant(info, warum))
        return {false, QStringLiteral("Der Server %1 hält den Mandanten noch nicht. Kopieren Sie den Mandanten zuerst mit "
                                      "\"mivo sqlimport <Ordner mit mivosql.cfg> %2\" auf den Server; danach kann der Sql-Modus "
                                      "eingeschaltet werden. Der Sql-Modus wurde nicht eingeschaltet.\n\n%3")
                           .arg(info.describe(), QDir::toNativeSeparators(ordner), warum)};
    ini::IniFile f = ini::IniFile::load(vorlage(ordner));
    f.setValue(QStringLiteral("Mandanten"), mandant, QStringLiteral("1"));
    QFile::remove(konfig(ordner));
    if (!f.saveAs(konfig(ordner)))
        return {false, QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(konfig(ordner)))};
    // Removed only once the configuration is written, so a failed saveAs leaves the values in the
    // template.
    QFile::remove(vorlage(ordner));
    return {true, {}};
}

Umschaltung servermodusAusschalten(const QString& ordner) {
    if (!QFileInfo(QDir(ordner).filePath(frame::kTenantDatabaseFile)).isFile())
        return {false, QStringLiteral("Die Daten des Mandanten liegen nur auf dem Server; ohne Sql-Modus fände die nächste Anmeldung "
                                      "einen leeren Mandanten. Der Sql-Modus bleibt eingeschaltet.")};
    // QFile::rename does not overwrite an existing file, so an old template has to go first.
    QFile::remove(vorlage(ordner));
    if (!QFile::rename(konfig(ordner), vorlage(ordner)))
        return {false, QStringLiteral("Die Datei %1 konnte nicht entfernt werden.").arg(QDir::toNativeSeparators(konfig(ordner)))};
    return {true, {}};
}

}  // namespace mivo::masters::settings
