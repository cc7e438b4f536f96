/*
 * Lists what is still to be delivered of one article by joining its order positions with their
 * orders in one read, then has fertigungsstand supply the production status of each entry. The
 * list is filled completely before the first status call, so the two kinds of reads do not
 * interleave. An article key of 0 or less gives an empty list without a read.
 */
#include "production/weekplan/ArtikelFertigungsstand.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::weekplan {

namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;

namespace {
constexpr int kAuftrag = 11;
}

std::vector<OffenePosition> offenePositionen(db::Database& db, qint64 artid) {
    std::vector<OffenePosition> out;
    if (artid <= 0)
        return out;
    // NULL quantities count as 0: 10 ordered with NULL delivered is listed, while 10 of 10 or two
    // NULLs (0 < 0) drop out.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, a.{}, a.{}, d.{}, d.{}, d.{} FROM {} d JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = ? "
                                      u"WHERE d.\"row_deleted\" = ? AND (d.{} = ? OR d.{} = ?) AND a.{} = ? "
                                      u"AND (d.{} IS NULL OR d.{} = ?) AND COALESCE(d.{}, 0) < COALESCE(d.{}, 0) "
                                      u"ORDER BY a.{}, a.{}, d.{}",
                                      D::adt_nid, A::auf_nid, A::auf_cfaufnr, D::adt_npos, D::adt_nmenge, D::adt_ngeliefert, D::kTable,
                                      A::kTable, A::auf_nid, D::adt_naufid, D::adt_nartid, D::adt_nartid2, A::auf_nstatus, D::adt_lstorno,
                                      D::adt_lstorno, D::adt_ngeliefert, D::adt_nmenge, A::auf_deing, A::auf_nid, D::adt_nid),
                          {false, false, artid, artid, kAuftrag, false});
    const db::Row row(q);
    while (q.next()) {
        OffenePosition p;
        p.adtid = row.id(D::adt_nid);
        p.aufid = row.id(A::auf_nid);
        p.auftrag = row.text(A::auf_cfaufnr).trimmed();
        p.pos = row.text(D::adt_npos).trimmed();
        p.menge = row.value(D::adt_nmenge).toDouble();
        p.geliefert = row.value(D::adt_ngeliefert).toDouble();
        out.push_back(std::move(p));
    }
    // Day plan 0 means no restriction to one day plan; a position that yields no status keeps its
    // empty one.
    for (OffenePosition& p : out)
        if (auto stand = fertigungsstand(db, p.adtid, 0, false))
            p.stand = std::move(*stand);
    return out;
}

}  // namespace mivo::production::weekplan
