#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::time::absences {

// The booking kind an absence gets from its cost centre's kind `kos_ntyp`: by the range
// booking (`fehlzeiten2`) and by the single-day form (`fehlzeiten`, `bisher` where it keeps
// the booking's kind).
int artDerBereichsbuchung(int kosTyp);
int artDerTagesbuchung(int kosTyp, int bisher);

// What the range booking books: one absence cost centre on the ticked weekdays, whole or half
// days, with a note.
struct Fehlzeitauftrag {
    qint64 kostenstelle = 0;                                          // `kos_nid` of the absence
    std::array<bool, 7> wochentage{true, true, true, true, true, false, false};  // Monday first
    bool ausserFerien = false;
    bool halbeTage = false;
    QString hinweis;
};

// A person planned for production on a booked day (the list `fehler`).
struct Eingeplant {
    QString mitarbeiter;
    QString meldung;
};

// `buchen` of `fehlzeiten2`. The day records and bookings stay pending in the session until
// the form's OK commits them all; the questions of a person come before any change, so a
// person skipped by one keeps nothing.
class Fehlzeitbuchung {
public:
    Fehlzeitbuchung(db::DataSession& session, Fehlzeitauftrag auftrag);

    // Books one person from `von` to `bis` (an invalid `bis` is `von`); false when the person
    // was skipped by a question. The planned-worker rows of the person are in `eingeplant()`
    // and in the session's cursor "fehler" afterwards.
    bool buchen(qint64 person, const QDate& von, QDate bis);
    const std::vector<Eingeplant>& eingeplant() const { return eingeplant_; }

private:
    struct Modellzeiten;
    void planungPruefen(qint64 person, const QString& name, const QDate& tag);
    void fehlerListe();

    db::DataSession& s_;
    Fehlzeitauftrag a_;
    int kosTyp_ = 0;
    std::vector<std::pair<QDate, QDate>> ferien_;
    std::vector<Eingeplant> eingeplant_;
};

// `absence(person, cost centre, from, to)`: the person's dates in the period with bookings on
// that absence cost centre, each counted by the vacation-day rule (1 or 0.5).
double absence(db::Database& db, qint64 person, qint64 kostenstelle, const QDate& von, const QDate& bis);

}  // namespace mivo::time::absences
