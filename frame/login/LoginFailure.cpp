/*
 * Composes the message for a failed login from the connection's data and the engine's error text.
 * Both functions only build strings; the engine and the kind of error select the wording, and
 * showing the text is left to the caller.
 */
#include "frame/login/LoginFailure.h"

#include "platform/db/Database.h"

#include <QDir>

namespace mivo::frame {

namespace {
// An SQLite tenant is named by its file path in the platform's notation, another engine by its
// connection description.
QString where(const db::ConnectionInfo& info) {
    return info.engine == db::Engine::SQLite ? QDir::toNativeSeparators(info.path) : info.describe();
}
}  // namespace

QString counterFailureText(const db::ConnectionInfo& info, const QString& detail) {
    // With SQLite the counter is a separate file, so the user can be told to rename it; a server
    // table needs the administrator instead.
    if (info.engine == db::Engine::SQLite)
        return QStringLiteral("Die Zählerdatei %1 ist beschädigt oder nicht lesbar (%2).\nBitte beenden Sie das "
                              "Programm an allen Arbeitsplätzen dieses Mandanten und benennen Sie die Datei um; das "
                              "Programm legt sie beim nächsten Start neu an.")
            .arg(QDir::toNativeSeparators(db::Database::idCounterFile(info.path)), detail);
    return QStringLiteral("Die Zählertabelle mivo_ids der Datenbank %1 ist beschädigt oder nicht lesbar (%2).\nBitte "
                          "lassen Sie die Tabelle von Ihrem Datenbankverwalter prüfen.")
        .arg(where(info), detail);
}

QString tenantFailureText(const db::ConnectionInfo& info, const db::DbError& error) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside a path stays as it
    // is.
    if (error.kind() == db::DbErrorKind::Connection)
        return QStringLiteral("Die Datenbank des Mandanten (%1) ist nicht erreichbar oder nicht lesbar (%2).\nBitte "
                              "prüfen Sie die Verbindung und starten Sie das Programm noch einmal.")
            .arg(where(info), error.message());
    return QStringLiteral("Die Datenbank des Mandanten (%1) enthält nicht die Tabellen dieses Programms oder ist "
                          "beschädigt (%2).\nBitte prüfen Sie, ob der Datenpfad auf den richtigen Mandanten zeigt, "
                          "oder legen Sie den Mandanten mit \"mivo --neuer-mandant <Ordner>\" neu an.")
        .arg(where(info), error.message());
}

}  // namespace mivo::frame
