/*
 * Reads the open invoices of one address in a single query and turns each stored row into a plain
 * value. An address id of zero or less gives an empty list without asking the database.
 */
#include "sales/receivables/OffeneRechnungen.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::offene {

namespace A = mivo::fields::auftrag;

std::vector<OffeneRechnung> offeneRechnungen(db::Database& database, qint64 adrid) {
    std::vector<OffeneRechnung> out;
    if (adrid <= 0)
        return out;
    // The id as second sort key gives invoices of the same date a fixed order. The columns are
    // read by position below, so their order here must match the indexes.
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = 13 AND \"row_deleted\" = %1 "
                                    u"ORDER BY {}, {}",
                                    A::auf_nid, A::auf_cfaufnr, A::auf_deing, A::auf_nnetto, A::auf_nrestwert2, A::auf_nmahn,
                                    A::auf_lber, A::auf_lstorno, A::kTable, A::auf_nadrid, A::auf_nstatus, A::auf_deing, A::auf_nid)
                            .arg(database.falseLiteral());
    QSqlQuery q = database.exec(sql, {adrid});
    while (q.next()) {
        // Paid or cancelled ones are left out here, so that an unset flag counts as not set.
        if (db::storedBool(q.value(6)) || db::storedBool(q.value(7)))
            continue;
        OffeneRechnung r;
        r.nid = q.value(0).toLongLong();
        r.nummer = q.value(1).toString().trimmed();
        r.datum = db::storedDate(q.value(2));
        // An invoice of 1 March with 30 net days is due on 31 March; without a valid date there is
        // no due date.
        r.faellig = r.datum.isValid() ? r.datum.addDays(q.value(3).toInt()) : QDate();
        r.offen = db::storedDecimal(q.value(4));
        r.mahnstufe = q.value(5).toInt();
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace mivo::sales::offene
