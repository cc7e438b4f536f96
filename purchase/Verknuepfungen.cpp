#include "purchase/Verknuepfungen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace F = mivo::fields;

std::vector<db::Decimal> anteileVerteilen(const std::vector<db::Decimal>& anteile, const db::Decimal& menge) {
    std::vector<db::Decimal> verteilt;
    verteilt.reserve(anteile.size());
    db::Decimal rest = menge.sign() > 0 ? menge : db::Decimal();
    for (const db::Decimal& anteil : anteile) {
        const db::Decimal teil = anteil.sign() <= 0 ? db::Decimal() : std::min(anteil, rest);
        verteilt.push_back(teil);
        rest = minus(rest, teil);
    }
    return verteilt;
}

void verknuepfungenVerteilen(db::DataSession& session, qint64 bdtid) {
    namespace B = F::bestelldetails;
    namespace L = F::auftragbestell;
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    QSqlQuery pos = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nmenge2,
                                              B::bdt_nueber, B::kTable, B::bdt_nid)
                                      .arg(no),
                                  {bdtid});
    if (!pos.next())
        return;
    const db::Decimal geliefert = stock::toDecimal(pos.value(0));
    const db::Decimal berechnet = stock::toDecimal(pos.value(1));
    pos.finish();
    struct Link {
        qint64 id;
        db::Decimal anteil, geliefert, berechnet;
    };
    std::vector<Link> links;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                            L::aub_nid, L::aub_nmenge, L::aub_nmenge2, L::aub_nueber, L::kTable, L::aub_nbdtid,
                                            L::aub_nid)
                                    .arg(no),
                                {bdtid});
    while (q.next())
        links.push_back({q.value(0).toLongLong(), stock::toDecimal(q.value(1)), stock::toDecimal(q.value(2)),
                         stock::toDecimal(q.value(3))});
    q.finish();
    std::vector<db::Decimal> anteile;
    for (const Link& l : links)
        anteile.push_back(l.anteil);
    const std::vector<db::Decimal> lieferung = anteileVerteilen(anteile, geliefert);
    const std::vector<db::Decimal> rechnung = anteileVerteilen(anteile, berechnet);
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i].geliefert == lieferung[i] && links[i].berechnet == rechnung[i])
            continue;
        stock::updateRow(session, L::kTable, L::aub_nid, links[i].id,
                         {{L::aub_nmenge2, db::Value::numeric(lieferung[i], 3)}, {L::aub_nueber, db::Value::numeric(rechnung[i], 3)}});
    }
}

}  // namespace mivo::purchase
