#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
class DataSession;
struct CommitResult;
}  // namespace mivo::db

namespace mivo::time {

inline const char* const kBereitsVorhanden = "Bereits vorhanden";

// `ueberstd(person, date)`: the balance of the person's latest carry-over record whose period
// ends before or on the date (`ztu_ddatum`, else the month's last day), plus the overtime
// `azi_nstueber` of the working days after it up to the date.
double ueberstd(db::Database& db, qint64 person, const QDate& tag);

// True when the person has a live carry-over record of that month, in the table or among
// the rows `alias` of the session holds.
bool monatVorhanden(db::DataSession& session, const QString& alias, qint64 person, int jahr, int monat);

// `zeitübertrag2`'s "Neu": appends a row of the person and month to the cursor `alias` and
// makes it current; "Bereits vorhanden" (nothing added) when the month has one.
QString monatszeileAnlegen(db::DataSession& session, const QString& alias, qint64 person, int jahr, int monat);

// Stores the carry-over rows; the German reason when not. A second record of one person and
// month (another workstation stored it first) is refused as a whole with "Bereits vorhanden".
QString uebertraegeSpeichern(db::DataSession& session);

}  // namespace mivo::time

namespace mivo::time {

// The account columns of the carry-over form as the wage types caption them: each caption
// empty when the column is hidden.
struct Kontospalten {
    QString ueberstundenKonto = QStringLiteral("Überstunden-Konto");
    QString ausbezUeberstunden = QStringLiteral("ausbez. Überstunden");
    QString zuschlagskonto = QStringLiteral("Zuschlagskonto");
    QString ausbezZuschlag;  // `ztu_nueberakt2`, shown only with a captioned account 3
};
Kontospalten kontospalten(db::Database& db);

}  // namespace mivo::time
