#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// One row of the capacity form's list: a planned work step of the week.
struct Kapazitaetsposten {
    QString auftrag, pos, arbeitsschritt;
    double menge = 0;
    qint64 arbid = 0, adtid = 0, plaid = 0;
    qint64 tagid = 0;  // the day plan made from the row; 0 until one is made
    qint64 aufid = 0;
};

// The week's planned work steps (`istkapa` joined to position, order and step; rows lacking one
// drop out). With a business unit other than 0 only orders filed in an order folder (type 11)
// of that unit remain.
std::vector<Kapazitaetsposten> kapazitaetsliste(db::Database& db, int kw, int jahr, qint64 werk);

// The target time a day plan made from the row takes: the position's first of the step (its
// own, else its calculation article's) and its minutes for the planned quantity
// (quantity x target quantity x unit time + set-up); none: id 0 and 0 minutes.
struct Vorgabe {
    qint64 solid = 0;
    double minuten = 0;
};
Vorgabe vorgabeFuer(db::Database& db, qint64 adtid, qint64 arbid, double menge);

// The date of day button `knopf` (Monday 1 ... Sunday 7) in the ISO week; invalid for a week the
// year lacks.
QDate knopfDatum(int kw, int jahr, int knopf);
// Whether a typed date lies outside the form's ISO week (week and week-year); an empty date
// does not.
bool ausserhalbWoche(const QDate& datum, int kw, int jahr);
inline const char* const kNichtInWoche = "Tag liegt nicht in der geplanten Woche";

}  // namespace mivo::production::capacity
