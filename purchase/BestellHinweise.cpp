#include "purchase/BestellHinweise.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo::purchase {

namespace N = mivo::fields::notizen;

BestellHinweise bestellHinweise(db::Database& database, int kind, qint64 lieferant, qint64 besid) {
    BestellHinweise h;
    const QString spalten =
        db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", N::not_datum, N::not_cuserkz, N::not_text, N::kTable, N::not_wichtig) +
        db::liveRows(database) + QStringLiteral(" AND ");
    const auto lesen = [&](const QString& wo, const QVariantList& params) {
        database.read(spalten + wo + db::sqlText(u" ORDER BY {}", N::not_nid), QVariantList{true} + params, [&](QSqlQuery& q) {
            while (q.next())
                masters::hinweisAnhaengen(h, q);
        });
    };
    if (kind == 0 && lieferant > 0)
        lesen(db::sqlText(u"{} = ? AND {} = ?", N::not_nadrid, N::not_lbest), {lieferant, true});
    if (besid > 0)
        lesen(db::sqlText(u"{} = ?", N::not_nbesid), {besid});
    return h;
}

}  // namespace mivo::purchase
