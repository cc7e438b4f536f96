#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::bookings {

// One row of the booking list `istzeit`.
struct Listenzeile {
    qint64 id = 0;
    QString auftrag, pos, arbeitsschritt;
    QDateTime datum, beginn;
    QString art;  // kind text for kinds 1 to 20, else empty
    QString bereich;
};

struct Buchungsliste {
    bool personGefunden = false;
    QString nummer, name;
    std::vector<Listenzeile> zeilen;  // latest booking time first
};

// A person's bookings of any kind but 0: all, those of one date, or with `nurHeute` those of
// today. A date whose first go does not follow its first come (a night shift or a day still
// running) lists instead everything from that come up to 22 hours later.
Buchungsliste buchungsliste(db::Database& db, qint64 person, const QDate& tag = {}, bool nurHeute = false,
                            const QDate& heute = QDate::currentDate());

// OK of the booking editor `istzeit2` on the current row of the buffered booking cursor
// `alias`: links the booking to the person's working day of its date (appended when missing;
// come and go set the day's from- and to-time, rounded) and a running or finished work step
// to the person's day plan of that date and position (appended when missing). The rows stay
// buffered in the session for the form's one commit. Returns a German refusal, or empty.
QString editorZuordnen(db::DataSession& session, const QString& alias);

}  // namespace mivo::time::bookings
