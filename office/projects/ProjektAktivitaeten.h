#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::office::projects {

// One row of the page "Aktivitäten": the entries of one date and subject, with the latest time
// among them and the id of one of them.
struct Aktivitaet {
    qint64 id = 0;
    QDate datum;
    QString uhrzeit, betreff;
};

// The tasks, appointments and follow-ups of every kind of the project and of the sales records
// holding a position made from one of its positions (offer, order, delivery note or invoice
// link), grouped by date and subject, newest date first. Sub-projects' entries are not listed.
std::vector<Aktivitaet> projektAktivitaeten(db::Database& database, qint64 projekt);

// The list as the cursor `curaufgaben` of the session ("Nr", "Datum", "Uhrzeit", "Text").
void aktivitaetenAblegen(db::DataSession& session, const std::vector<Aktivitaet>& liste);

// Deletes the entry with its reminders and user assignments in one transaction; false (told in
// German, nothing deleted) when it fails.
bool aktivitaetLoeschen(db::DataSession& session, qint64 aufgabe);

}  // namespace mivo::office::projects
