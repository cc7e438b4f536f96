#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>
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

// The next work step of a week plan to put on a day: the first target time of the position
// (by its calculation article) no day plan of the week plan holds yet.
struct PpsSchritt {
    qint64 solid = 0, arbid = 0;
    double minuten = 0;  // unit time times the week plan's quantity
};
std::optional<PpsSchritt> naechsterSchritt(db::Database& db, qint64 adtid, qint64 plaid);

// The orders in the given order; ids of missing or deleted orders are left out.
std::vector<PpsAuftrag> fertigungsplanung(db::Database& db, const QVector<qint64>& aufids);

}  // namespace mivo::production::weekplan
