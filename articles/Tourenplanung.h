#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::articles {

// Tour-planning states `arz_nemissionstatus` of an article.
enum TourenStatus : int { TourHauptartikel = 1, TourNebenartikel = 2, TourFreierArtikel = 3 };

// Which bill-of-material lines of a tour-planning main article a copy into a position takes:
// the engine is `adz_nmotorid` of the position's side row, a flex-value row whose field 66
// holds its type. A component is left out when it is due for service later than the
// document's delivery year (its interval added to the year of its last service for that
// engine) or when its valid engine type does not begin with the engine's type.
class TourenFilter {
public:
    TourenFilter(db::Database& db, qint64 position);
    bool hatMotor() const { return motor_ != 0; }
    bool nimmt(qint64 komponente) const;

private:
    QDate letzteWartung(qint64 komponente) const;

    db::Database& db_;
    qint64 motor_ = 0;
    QString motortyp_;
    int lieferjahr_ = 0;
};

}  // namespace mivo::articles
