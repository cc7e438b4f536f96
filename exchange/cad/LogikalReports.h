#pragma once

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::cad {

inline const QString kAktualisiert = QStringLiteral("Aktualisiert");
inline const QString kAusdruckeEingetragen = QStringLiteral("Ausdrucke eingetragen");
// The document kind of orders and the print-definition mark of construction-program reports.
constexpr int kAuftragsdruck = 11;
constexpr int kKonstruktionsbericht = 30;

// The list of the construction program's reports, buffered in the session until the form's save
// commits it.
db::Cursor& logikalReports(db::DataSession& session);

// Takes over the reports the construction program offers: new rows visible, named with " (V7)"
// for a type above 0; found rows renamed; nothing else of a row changes. The message to show,
// empty when the link's login failed (the link told why). Without a link nothing changes.
QString reportsAktualisieren(db::DataSession& session);
void reportNeu(db::DataSession& session);
// The current row; nothing on an empty list.
void reportLoeschen(db::DataSession& session);

// Makes an order print choice of every visible report whose index no print definition of any
// kind carries yet, and commits them at once: keys drawn, so two workstations never write the
// same one. The number of definitions written; -1 with `fehler` when the commit failed.
int ausdruckeEintragen(db::DataSession& session, QString* fehler = nullptr);

// The print command of a report: the order of the main list's current row, else the open order.
QString logikalBefehl(int reportIndex);

}  // namespace mivo::exchange::cad
