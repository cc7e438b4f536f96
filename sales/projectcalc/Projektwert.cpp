/*
 * Folds the stored calculations of one project into its current revision, its value and its time.
 * The query fetches the undeleted rows, the summing works on that list alone without touching the
 * database, and the revision lookup runs both in turn.
 */
#include "sales/projectcalc/Projektwert.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
using namespace articles::rechnen;

std::vector<Kalkulationsstand> kalkulationsstaende(db::Database& database, qint64 aufid) {
    // The column order here is the index order of q.value() below, so both change together. A
    // revision stored as NULL is read as 0.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, COALESCE({}, 0), {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                            D::adt_nid, D::adt_nrev, D::adt_lstorno, D::adt_laktiv, D::adt_nvk, D::adt_nmenge,
                                            D::adt_nsoll_te, D::adt_nsoll_tr, D::kTable, D::adt_naufid)
                                    .arg(database.falseLiteral()),
                                {aufid});
    std::vector<Kalkulationsstand> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toInt(), db::storedBool(q.value(2)), db::storedBool(q.value(3)),
                       db::storedDecimal(q.value(4)), db::storedDecimal(q.value(5)), db::storedDecimal(q.value(6)),
                       db::storedDecimal(q.value(7))});
    return out;
}

Projektwert projektwert(const std::vector<Kalkulationsstand>& kalkulationen) {
    Projektwert p;
    bool offene = false;
    // The comma puts both assignments under the if. Open revisions 1 and 2 beside a cancelled 3
    // give 2.
    for (const Kalkulationsstand& k : kalkulationen)
        if (!k.storno)
            p.revision = offene ? std::max(p.revision, k.revision) : k.revision, offene = true;
    // With no calculations at all the revision stays 0.
    if (!offene)
        for (const Kalkulationsstand& k : kalkulationen)
            p.revision = std::max(p.revision, k.revision);
    // Cancellation only helped to pick the revision; a cancelled row inside it still counts.
    for (const Kalkulationsstand& k : kalkulationen) {
        if (k.revision != p.revision || k.alternativ)
            continue;
        // Rounded per calculation, not at the end: two of 1.111 × 3 give 3.33 + 3.33 = 6.66, not
        // 6.67.
        p.wert = add(p.wert, runden(mul(k.vk, k.menge), 2));
        // The time tr enters once per calculation: te 0.25 × 10 + tr 1.5 = 4.
        p.zeit = add(p.zeit, runden(add(mul(k.te, k.menge), k.tr), 2));
    }
    return p;
}

int aktuelleRevision(db::Database& database, qint64 aufid) { return projektwert(kalkulationsstaende(database, aufid)).revision; }

}  // namespace mivo::sales::projectcalc
