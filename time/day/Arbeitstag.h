#pragma once

#include "time/Modellabfrage.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::time::day {

// The two switches of the installation that decide how a day is kept.
struct Modus {
    bool neueAnwesenheit = false;  // "NeueAWL": originals in istzeit2, computed bookings in istzeit
    bool freieZeitangabe = false;  // computed bookings may be changed
};
Modus modusLesen();

inline constexpr int kBegonnen = 1, kBeendet = 2, kKommen = 7, kGehen = 8;

// Answers the save needs from the user, asked all before anything is written.
struct Speicherfragen {
    std::function<bool()> tagAnlegen;          // a new day without bookings
    std::function<bool()> feiertagGearbeitet;  // the date is a holiday
    std::function<bool()> begonneneBeenden;    // running steps in the stored bookings
    std::function<bool()> schichtFuerWoche;    // a changed shift for the whole week
    std::function<void(const QString&)> hinweis;
};

enum class Speicherstand { Gespeichert, Abgebrochen, Fehler };
struct Speicherergebnis {
    Speicherstand stand = Speicherstand::Gespeichert;
    QString fehler;  // German, when the commit failed (every edit is kept then)
    explicit operator bool() const { return stand == Speicherstand::Gespeichert; }
};

// One person's working day with its bookings in both tables, its shift row and change
// history, buffered in the caller's session: edits stay pending until `speichern`, which
// asks every question first and then writes everything in one commit.
class Arbeitstag {
public:
    Arbeitstag(db::DataSession& session, Modus modus);

    // The stored day of that id; false when there is none.
    bool oeffnen(qint64 tagId);
    // `neu_tag`: the person's day on that date, or a new one from the model (pending).
    void neuTag(const QDate& datum, qint64 person);
    // The person's day on that date, if stored.
    std::optional<qint64> tagVon(const QDate& datum, qint64 person) const;

    db::Cursor& tag() const { return *tag_; }
    db::Cursor& istzeit() const { return *ist_; }
    db::Cursor& istzeit2() const { return *ist2_; }
    db::Cursor& schicht() const { return *schicht_; }
    const Modus& modus() const { return modus_; }
    qint64 id() const;
    qint64 person() const;
    QDate datum() const;
    bool istNeu() const;  // the day row is not stored yet

    // Summary values from the buffered day.
    Tageszeiten zeiten() const;
    double soll() const { return soll_; }
    double abgegolten() const;
    // Refreshes the summary into the day (`azi_nstd`, `azi_nstueber`) and returns the overtime.
    double zusammenfassungSpeichern();
    // Newer mode: the break total from the day's windows; true when it changed.
    bool calculatebreak();
    // "am" changed: false (and the date put back) when it may not stand.
    bool amPruefen();

    // A change-history row for a day field (istId 0) or a booking's time.
    void verlauf(const char* feld, const QDateTime& wert, qint64 istId = 0, qint64 ist2Id = 0);
    // At most one come (7) or go (8) booking in the table, at the given moment.
    void refreshtime(db::Cursor& tabelle, int art, const QDateTime& zeit, const QString& zeittext, bool abwesend);
    // Newer mode: new bookings of istzeit copied into istzeit2; false in the classic mode.
    bool transfer(bool loeschen);
    // The shift model chosen in the form (0: none); applied by the save when changed.
    qint64 schichtModell() const;
    void schichtWaehlen(qint64 modell);

    Speicherergebnis speichern(const Speicherfragen& fragen, bool revert);

    // Rows of a booking cursor that belong to the shown day (deleted ones left out).
    std::vector<int> zeilen(const db::Cursor& tabelle) const;

private:
    void buchungenLaden();
    void schichtLaden();
    void sollSetzen();
    bool reineAbwesenheit() const;

    db::DataSession& s_;
    Modus modus_;
    db::Cursor* tag_ = nullptr;
    db::Cursor* ist_ = nullptr;
    db::Cursor* ist2_ = nullptr;
    db::Cursor* schicht_ = nullptr;
    db::Cursor* verlauf_ = nullptr;
    double soll_ = 0;
    qint64 schichtModell_ = 0;
    bool schichtGeaendert_ = false;
};

}  // namespace mivo::time::day
