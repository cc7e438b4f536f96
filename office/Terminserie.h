#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <array>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}

namespace mivo::office {

// Codes of a series row (`terminserie`).
enum Wiederholung : int { kTaeglich = 1, kWoechentlich = 2, kMonatlich = 3, kJaehrlich = 4 };
enum Serienende : int { kOhneEnde = 1, kEndeNachAnzahl = 2, kEndeAmDatum = 3 };
// Daily: 1 every `tagTage` days, 2 every working day (Monday to Friday).
// Monthly and yearly: 1 a day of the month ("zp" of the yearly rule, "zr" of the monthly one),
// 2 the n-th weekday (1 to 4, 5 the last; weekdays 1 Monday to 7 Sunday).
enum Tagesregel : int { kAlleNTage = 1, kWerktags = 2 };
enum Monatsregel : int { kTagImMonat = 1, kNterWochentag = 2 };

// The recurrence rule of one appointment, as the series row holds it.
struct Serienregel {
    qint64 id = 0;       // tr_nid; 0 = not stored yet
    qint64 aufgabe = 0;  // tr_naufid
    QDate beginn, ende;
    int zeitpunkt = kJaehrlich;
    int optEnde = kOhneEnde;
    int endetNach = 0;
    // daily
    int optTag = kAlleNTage;
    int tagTage = 1;
    // weekly: every `wochen` weeks on the ticked days, Monday first; none ticked: the start's day
    int wochen = 1;
    std::array<bool, 7> wochentage{};
    // monthly: day `mTag` every `mMonate` months, or the `mZeit`-th weekday `mWochentag`
    int optMonat = kTagImMonat;
    int mTag = 1, mMonate = 1;
    int mZeit = 1, mWochentag = 1, mMonate2 = 1;
    // yearly: every `jahre` years on day `jTag` of month `jMonat`, or the `jZeit`-th weekday
    // `jWochentag` of month `jMonat2`
    int optJahr = kTagImMonat;
    int jahre = 1;
    int jTag = 1, jMonat = 1;
    int jZeit = 1, jWochentag = 1, jMonat2 = 1;
};

// The field values of the row, and the rule back from them (names of the generated fields).
QVariantMap alsFelder(const Serienregel& regel);
Serienregel ausFeldern(const QVariantMap& felder);

// Rules read row by row from a query over every column of `terminserie`.
class SerienLeser {
public:
    explicit SerienLeser(const QSqlRecord& spalten);
    Serienregel lesen(const QSqlQuery& zeile) const;

private:
    QHash<QString, int> spalten_;
    mutable QHash<const char*, int> indizes_;
};

// The rule in the current row of a cursor over `terminserie`, and back into it.
Serienregel ausCursor(const db::Cursor& zeile);
void inCursor(db::Cursor& zeile, const Serienregel& regel);

// A rule that starts on `tag`: yearly on that day, no end.
Serienregel jaehrlichAb(const QDate& tag, int jahre);

// One occurrence and its number counted from the series' first (1).
struct Vorkommen {
    QDate datum;
    int nummer = 0;
};

// The first occurrence on or after `ab`. `grenze` > 0 bounds the occurrences counted from the
// series' start: one numbered beyond it is not found. None after the series' end.
std::optional<Vorkommen> naechstesVorkommen(const Serienregel& regel, const QDate& ab, int grenze = 0);
bool findetStatt(const Serienregel& regel, const QDate& tag);

// `GetNextAppointment(task, limit[, from])`: the next date of the task's series from `ab` on
// (invalid `ab`: from today), invalid when the task has no series or none comes.
QDate naechsterTermin(db::Database& db, qint64 aufgabe, int grenze, const QDate& ab, const QDate& heute);

// The stored rule of a task (the live row of `tr_naufid`), none without one.
std::optional<Serienregel> serieDerAufgabe(db::Database& db, qint64 aufgabe);

// Stores the rule (new row or its own) and marks the task as a series appointment, in one
// transaction. False with the engine's text in `fehler`.
bool serieSpeichern(db::DataSession& session, Serienregel& regel, QString* fehler = nullptr);

// A readable summary of the rule for the editor ("jährlich alle 2 Jahre am 15.03.").
QString beschreibung(const Serienregel& regel);

}  // namespace mivo::office
