#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::day {

// A person the terminals list (`per_lterminal`, not left), ordered by name.
struct Terminalperson {
    qint64 id = 0;
    QString name;
    QString nummer;
};
std::vector<Terminalperson> terminalPersonen(db::Database& db);
// "Nachname, Vorname" as the terminals list it (the login name when there is no surname).
QString personName(db::Database& db, qint64 person);

// The person a badge (current or old card) or a personnel number names; nothing when none.
std::optional<qint64> personZumCode(db::Database& db, const QString& code);

// What one stamp did: a come (7) or go (8) booking at `zeit`, or the German reason nothing
// was booked.
struct Terminalstempel {
    bool gebucht = false;
    int art = 0;
    qint64 person = 0;
    QString name;
    QDateTime zeit;
    QString meldung;
};

inline const QString kNichtGefunden = QStringLiteral("Nicht gefunden");

enum class Stempel { Kommen, Gehen };

// Books come or go for the person now through the working day: a day without a come booking
// gets its begin, one that has it gets (or moves) its end; `art` given books that kind whatever
// the day holds. The day's save writes the come and go bookings from those times, in one commit.
Terminalstempel stempeln(db::DataSession& session, qint64 person, const QDateTime& jetzt,
                         std::optional<Stempel> art = std::nullopt);

// A scanned or typed code: digits only, then badge or personnel number as above.
Terminalstempel codeStempeln(db::DataSession& session, const QString& code, const QDateTime& jetzt);

}  // namespace mivo::time::day
