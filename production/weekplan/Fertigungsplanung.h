#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::weekplan {

// The production planning `fertigungsplanung` of marked orders: per position its week plans
// and under each the day plans made from it; day plans of no week plan stand under the position.
struct PpsTagplan {
    qint64 tagid = 0;
    QDate datum;
    QString arbeitsschritt, mitarbeiter;
};

struct PpsWoche {
    qint64 plaid = 0;
    int kw = 0, jahr = 0;
    QString gruppe;
    double menge = 0;
    std::vector<PpsTagplan> tage;
};

struct PpsPosition {
    qint64 adtid = 0;
    QString pos, text;
    double menge = 0;
    std::vector<PpsWoche> wochen;
    std::vector<PpsTagplan> ohneWoche;
};

struct PpsAuftrag {
    qint64 aufid = 0;
    QString nummer;
    std::vector<PpsPosition> positionen;
};

// The orders in the given order; ids of missing or deleted orders are left out.
std::vector<PpsAuftrag> fertigungsplanung(db::Database& db, const QVector<qint64>& aufids);

}  // namespace mivo::production::weekplan
