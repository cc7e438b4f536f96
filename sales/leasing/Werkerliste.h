#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::leasing {

// One row of the worker list `curpositionen`: a worker position of the document whose person
// still exists.
struct Werker {
    QString werker;   // per_cname
    QString lohnart;  // "Normalstunden"
    QString preis;    // adt_npreis with two decimals
    qint64 adtid = 0;
    qint64 perid = 0;
};

inline const QString kNormalstunden = QStringLiteral("Normalstunden");

// The workers of the document in table order; with `filter` only those whose name, wage kind or
// hourly price contains it (case ignored).
std::vector<Werker> werkerliste(db::Database& database, qint64 aufid, const QString& filter = {});
bool werkerPasst(const Werker& w, const QString& filter);

// Whether the document has any worker row (workers whose person is gone included).
bool hatWerker(db::Database& database, qint64 aufid);

}  // namespace mivo::sales::leasing
