#pragma once

#include "time/Modellabfrage.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

// What `checkurlaub` tells about a person's day.
struct Tageszustand {
    quint32 farbe = 0xFFFFFF;  // RGB; always a usable colour
    QString utype;             // the absence's or holiday's text, empty otherwise
    QString utype2;            // "WE", "FE", "1", "0,5" or a short text; else the caller's preset
    int ntype = 0;             // booking kind of the absence; 100 + kind for a planned vacation alone
    double fehlstunden = 8;    // absent hours
    int utype3 = 0;            // booking kind of the absence (9 to 20)
    double urlaubstag = 0;     // 0.5 or 1 on a vacation day
    double kranktag = 0;       // 0.5 or 1 on a sick day
    qint64 aufgabenId = 0;     // the planned-vacation task covering the date
};

inline constexpr quint32 kFarbeNeutral = 0xFFFFFF;
inline constexpr quint32 kFarbeWochenende = 0xC0C0C0;
inline constexpr quint32 kFarbeFeiertag = 0xFFC080;
inline constexpr quint32 kFarbePlanurlaub = 0xC0FFC0;

// The text of a booking kind (`aplantext`), empty for kinds without one.
QString buchungsartText(int art);
// The booking kind of a planned vacation by its `auf_nprio`.
int planurlaubArt(int prio);
// The vacation-day rule, the one place every reader counts a day's vacation: booked hours of
// 0 or more than half the model hours (8 when the model gives none) are a whole day, else half.
double urlaubstagAnteil(double gebuchteStunden, double modellstunden);

// `checkurlaub` for a run over persons and days. Booked absence wins over a holiday, a holiday
// over the weekend, the weekend over a planned vacation; a planned vacation sets `aufgabenId`
// and, on a working day without a booking, `ntype`. Holidays and
// cost centres are read once per object. `vorrat` reads the bookings and tasks of the persons
// and period at once (the cursor argument), after which days inside it read no table.
class Urlaubsabfrage {
public:
    explicit Urlaubsabfrage(db::Database& db);
    void vorrat(const QList<qint64>& personen, const QDate& von, const QDate& bis);
    // `fehlstunden` preset: the day's target hours, or 8; `utype2`: the caller's preset.
    Tageszustand tag(qint64 person, const QDate& tag, double fehlstunden = 8, const QString& utype2 = {});

private:
    struct Buchung {
        int art = 0;
        qint64 kostid = 0;
        double stunden = 0;
    };
    struct Aufgabe {
        qint64 id = 0;
        QDate von, bis;
        int prio = 0;
    };
    struct Kostenstelle {
        QString text, kurz;
        quint32 farbe = 0;
    };
    std::vector<Buchung> buchungenLesen(qint64 person, const QDate& tag);
    std::vector<Aufgabe> aufgabenLesen(qint64 person, const QDate& tag);
    const Kostenstelle& kostenstelle(qint64 id);

    db::Database& db_;
    Modellabfrage feiertage_;
    QHash<qint64, Kostenstelle> kosten_;
    bool vorrat_ = false;
    QDate vorratVon_, vorratBis_;
    QSet<qint64> vorratPersonen_;
    QHash<QPair<qint64, QDate>, std::vector<Buchung>> buchungen_;
    QHash<qint64, std::vector<Aufgabe>> aufgaben_;
};

// The absence calendar's task: the planned-vacation task of the person covering the day,
// among the live tasks or, with `geloescht`, among those marked deleted; 0 when none.
qint64 planurlaubAufgabe(db::Database& db, qint64 person, const QDate& tag, bool geloescht);

}  // namespace mivo::time
