#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::project {

// "Stunden" of a day: to less from in hours (the to-time on the next day when earlier) less
// the break, rounded to 2 decimals; 0 when a time is missing or no time of day.
double tagesstunden(const QString& von, const QString& bis, double pause);
// A line's hours: the span in whole minutes (rounded), in hours rounded to 2 decimals, less the
// break; 0 when a moment is missing.
double zeilenstunden(const QDateTime& beginn, const QDateTime& ende, double pause);
// The line's kind after its cost type's cost centre of kind `kosTyp`: 2 vacation 9, 4 sick 10,
// 6 school 11, 7 unpaid 12, 8 special leave 13, 3 overtime taken 14, 5 doctor 15; any other
// kind keeps `bisher`.
int artNachKostenart(int kosTyp, int bisher);

// The person's come and go stamps of a day (creation stamps of the bookings).
struct Stempel {
    QDateTime kommt, geht;  // invalid when none; both invalid without a come booking
};
Stempel stempelzeiten(db::Database& db, qint64 person, const QDate& tag);

// What the model gives a day of the person: times, break and target hours of a working day.
struct Tagesvorgabe {
    bool arbeitstag = false;
    QString von, bis;
    double pause = 0, soll = 0;
};
Tagesvorgabe tagesvorgabe(db::Database& db, qint64 person, const QDate& tag);

// The questions OK asks before it saves; each returns true to go on.
struct Projekttagfragen {
    std::function<bool()> feiertag;    // "Haben Sie wirklich an einem Feiertag gearbeitet"
    std::function<bool()> wochenende;  // "Haben Sie wirklich an einem Wochenende gearbeitet"
    std::function<bool()> abweichung;  // booked hours differ from the hours of presence
};

// One working day of a person as hours on projects: the day row and its lines (bookings of
// any kind but come and go), buffered in the caller's session until it commits.
class Projekttag {
public:
    explicit Projekttag(db::DataSession& session);

    static QString tagAlias();
    static QString zeilenAlias();

    enum class Oeffnung { Geoeffnet, NichtGefunden };
    // `nid` above 0: that day; else a new day for `datum` (today when empty) of `person`.
    Oeffnung oeffnen(qint64 nid, const QDate& datum, qint64 person);

    db::Cursor& tag() const { return *tag_; }
    db::Cursor& zeilen() const { return *zeilen_; }
    qint64 person() const;
    QDate datum() const;
    double soll() const { return soll_; }
    double stunden() const;  // "Stunden" from the day's times and break
    double ist() const;      // "Ist-Stunden": the lines' hours
    // Writes "Stunden" and "Überstunden" (Ist less Soll) into the day.
    void auffrischen();

    // The date typed into "Datum". False (the date is not taken) when another day of the
    // person has it; a changed date takes the model's times, break and target.
    bool datumSetzen(const QDate& neu);
    // "Hinzufügen": an empty line (no hours, no cost centre) becomes current, else a new one.
    void hinzufuegen();
    // Deletes the current line (saved with the day) and makes the first line current.
    void zeileLoeschen();
    // The current line's cost type was chosen: its cost centre and kind follow.
    void kostenartGewaehlt();
    // The current line's begin, end or break changed: its hours follow.
    void zeilenzeitGeaendert();
    // Rows of the line cursor that are shown (deleted ones left out), in order.
    std::vector<int> sichtbareZeilen() const;

    // OK's steps before the save: the questions, then lines of kinds 0, 9, 10, 11 moved to
    // the day's date and person. False when a question was answered no (nothing changed).
    bool vorSpeichern(const Projekttagfragen& fragen);

private:
    db::DataSession& s_;
    db::Cursor* tag_ = nullptr;
    db::Cursor* zeilen_ = nullptr;
    double soll_ = 0;
};

}  // namespace mivo::time::project
