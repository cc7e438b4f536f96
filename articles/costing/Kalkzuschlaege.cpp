#include "articles/costing/Kalkzuschlaege.h"

#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace K = F::kalkpara;
using namespace rechnen;

KalkZuschlaege kalkzuschlaege(db::DataSession& session, qint64 artnid, const Decimal& betrag) {
    KalkZuschlaege z;
    z.betrag = betrag;
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} "
                                      u"FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}",
                                      K::kal_npara1, K::kal_npar11, K::kal_cpara1, K::kal_npara2, K::kal_npar12,
                                      K::kal_cpara2, K::kal_npara3, K::kal_npar13, K::kal_cpara3, K::kal_npara4,
                                      K::kal_npar14, K::kal_cpara4, K::kal_npara5, K::kal_npar15, K::kal_cpara5,
                                      K::kal_npara6, K::kal_npar16, K::kal_cpara6, K::kTable, K::kal_nartid, K::kal_nid)
                              .arg(live),
                          {artnid});
    if (q.next()) {
        for (int i = 0; i < 6; ++i) {
            const Decimal p = db::fromVariant(q.value(3 * i)).toDecimal();
            if (p.isZero())
                continue;
            const bool imHundert = q.value(3 * i + 1).toInt() == 2;
            Decimal anteil;
            if (!imHundert) {
                anteil = runden(div(mul(z.betrag, p), zahl(100)), 2);
            } else if (p >= zahl(100)) {
                const QString name = q.value(3 * i + 2).toString().trimmed();
                frame::setStatusTextOnce(QStringLiteral("Zuschlag %1 mit %2 % im Hundert nicht berechenbar, ausgelassen")
                                             .arg(name.isEmpty() ? QString::number(i + 1) : name, p.toString()));
                continue;
            } else {
                anteil = sub(runden(div(z.betrag, div(sub(zahl(100), p), zahl(100))), 2), z.betrag);
            }
            z.p[std::size_t(i)] = anteil;
            z.betrag = add(z.betrag, anteil);
        }
    }
    const Decimal db_ = db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1",
                                                              F::artikel::art_ndb, F::artikel::kTable, F::artikel::art_nid)
                                                      .arg(live),
                                                  {artnid}))
                            .toDecimal();
    if (!db_.isZero())
        z.betrag = add(z.betrag, runden(div(mul(z.betrag, db_), zahl(100)), 2));
    return z;
}

}  // namespace mivo::articles::costing
