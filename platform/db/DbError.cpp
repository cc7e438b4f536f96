#include "platform/db/DbError.h"

namespace mivo::db {

DbError::DbError(DbErrorKind kind, const QString& message, const QString& nativeCode,
                 const QString& statement)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      message_(message),
      nativeCode_(nativeCode),
      statement_(statement) {}

QString leadSentence(DbErrorKind kind) {
    switch (kind) {
    case DbErrorKind::Lock:
        return QStringLiteral("Die Daten sind gerade durch einen anderen Vorgang gesperrt. Bitte "
                              "versuchen Sie es gleich noch einmal.");
    case DbErrorKind::Connection:
        return QStringLiteral("Die Datenbank ist nicht erreichbar oder die Verbindung wurde "
                              "unterbrochen. Bitte prüfen Sie Netzwerk, Server und Zugangsdaten.");
    case DbErrorKind::Constraint:
        return QStringLiteral("Der Eintrag verstößt gegen eine Regel der Datenbank (z. B. ein "
                              "doppelter Schlüssel) und wurde nicht gespeichert.");
    case DbErrorKind::Conflict:
        return QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Teilnehmer "
                              "geändert.");
    case DbErrorKind::ReadOnly:
        return QStringLiteral("Die Datenbank ist schreibgeschützt, es kann nichts gespeichert "
                              "werden. Bitte prüfen Sie die Schreibrechte auf den Datenordner.");
    case DbErrorKind::Corrupt:
        return QStringLiteral("Die Datenbank ist beschädigt. Bitte arbeiten Sie nicht weiter mit "
                              "diesem Mandanten und spielen Sie eine Datensicherung zurück.");
    case DbErrorKind::NotADatabase:
        return QStringLiteral("Die Datei ist keine Datenbank dieses Programms oder nicht lesbar. "
                              "Bitte prüfen Sie den Datenordner oder spielen Sie eine "
                              "Datensicherung zurück.");
    case DbErrorKind::Other:
        break;
    }
    return QStringLiteral("Beim Zugriff auf die Datenbank ist ein Fehler aufgetreten.");
}

}  // namespace mivo::db
