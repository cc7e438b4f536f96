#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time {

class Modellabfrage;

inline const char* const kZuschlagSection = "Zuschlag";

// The part of a working day [day with `von`, day with `bis`] that falls into a surcharge band
// (`bandVon`, `bandBis` as hh:mm): bounds inclusive, a band of 15 minutes or less is empty, the
// band once on the day and once on the next.
struct Ueberlappung {
    QDateTime von, bis;
    double stunden = 0;
};
std::optional<Ueberlappung> bandUeberlappung(const QDate& tag, const QString& von, const QString& bis,
                                             const QString& bandVon, const QString& bandBis);

// One row of `curzuschläge`.
struct Zuschlagszeile {
    QString ctag;
    QString ctime;
    double nsatz = 0;
    double nzeit = 0;
    double npause = 0;
};

// The day texts of the two runs by day kind 1 to 12.
QString tagtextSchichtstunden(int art);
QString tagtextZuschlag(int art);

// `ueberstunden_zuschlag_neu(tvon, tbis, nperid)`: the band hours of the person's counting
// working days, grouped by day text, band and rate.
std::vector<Zuschlagszeile> ueberstundenZuschlagNeu(db::Database& db, Modellabfrage& abfrage, const QDate& von,
                                                    const QDate& bis, qint64 person);

// `ueberstunden_zuschlag(nzu, nnmonat, nperid)` without the sheet: the line it writes for band
// `band` of day kind `art` over the working days `tage` (date, from, to) of the month, or
// nothing when the band's from and to are the same. The caller writes it into its sheet.
struct Schichtstundenzeile {
    QString text;      // "<day> in der Zeit von <von>-<bis> Uhr"
    QString satz;      // "Zuschlagssatz: <rate> %"
    double stunden = 0;
    double pause = 0;  // rounded to two decimals
    double netto = 0;
};
struct Arbeitstag {
    QDate datum;
    QString von, bis;
};
std::optional<Schichtstundenzeile> ueberstundenZuschlag(db::Database& db, Modellabfrage& abfrage, int band, int monat,
                                                        qint64 person, int art, const std::vector<Arbeitstag>& tage);

}  // namespace mivo::time
