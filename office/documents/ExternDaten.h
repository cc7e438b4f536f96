#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office::documents {

// A named ODBC connection: the data source (a DSN name or a whole connection text) and the
// login. The password is stored protected and only read back to connect.
struct ExterneVerbindung {
    qint64 id = 0;
    QString name;
    QString datenquelle;
    QString benutzer;
    QString passwort;  // clear text in memory only
};

// The stored SQL text of an outside view ("ANSICHT_...") and the connection it reads through.
struct ExterneAnsicht {
    qint64 id = 0;
    QString name;
    qint64 verbindung = 0;
    QString sql;
};

std::vector<ExterneVerbindung> verbindungen(db::Database& db);  // passwords left empty
std::optional<ExterneVerbindung> verbindung(db::Database& db, qint64 id);
// Saves (id 0: appends) the connection; returns its id. An empty `passwort` with
// `passwortBehalten` keeps the stored one, so the masked field need not show it.
qint64 verbindungSpeichern(db::Database& db, const ExterneVerbindung& v, bool passwortBehalten);

// The view of that name (case-insensitive, blanks ignored); nullopt when there is none.
std::optional<ExterneAnsicht> ansicht(db::Database& db, const QString& name);
// Creates the view when there is none of that name, else returns it: opening the query of a
// new name makes the view, opening it again edits the same one.
ExterneAnsicht ansichtOeffnen(db::Database& db, const QString& name);
void ansichtSpeichern(db::Database& db, const ExterneAnsicht& a);

// The ODBC connection text: the data source, then the login as braced values, so that no
// character of user, password or source adds an option of its own.
QString odbcText(const ExterneVerbindung& v);

// Whether the text is one reading statement (SELECT or WITH ... SELECT); anything else the
// view never runs. Comments and quoted texts are passed over when looking.
bool nurLesend(const QString& sql);

// The rows an outside view reads: column names and one QVariant per column and row.
struct Fremdtabelle {
    QStringList spalten;
    std::vector<QMetaType> typen;
    std::vector<std::vector<QVariant>> zeilen;
};

// Runs the view's query read-only on its connection. Nullopt with the German reason in
// `fehler`: no such view, no connection, not a reading statement, the source unreachable.
std::optional<Fremdtabelle> ansichtLesen(db::Database& db, const QString& name, QString& fehler);

}  // namespace mivo::office::documents
