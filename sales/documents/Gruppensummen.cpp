/*
 * Keeps the stored sums of a document's position groups in step with its positions. gruppenSummen
 * does the arithmetic in memory; gruppensummenSpeichern first detaches positions from groups that
 * do not exist, then loads, sums and writes the differences. Its result is what gruppenNachladen
 * takes as positionenVerschoben, to decide whether cursors over the positions need reading again
 * too.
 */
#include "sales/documents/Gruppensummen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;

using db::Decimal;

// Works in two passes: positions are first added up per group, then each group's own sum is handed
// up its chain of parents. Every listed group gets an entry in eigen, even without positions, so
// eigen.contains also serves as the test for a known group. Positions of unknown groups are passed
// over.
QHash<qint64, Decimal> gruppenSummen(const std::vector<SummenGruppe>& gruppen, const std::vector<SummenPosten>& posten,
                                     bool mitOhne) {
    QHash<qint64, Decimal> eigen;
    QHash<qint64, qint64> eltern;
    for (const SummenGruppe& g : gruppen) {
        eigen.insert(g.id, Decimal());
        eltern.insert(g.id, g.eltern);
    }
    for (const SummenPosten& p : posten)
        if (eigen.contains(p.gruppe) && zaehlt(p.art, mitOhne))
            eigen[p.gruppe] = plus(eigen[p.gruppe], p.betrag);
    // Each group's own sum is added to itself and every ancestor; the walk up stops at a group
    // seen on the same walk, which cuts a loop of parent links.
    QHash<qint64, Decimal> summe;
    for (const SummenGruppe& g : gruppen) {
        const Decimal betrag = eigen.value(g.id);
        QList<qint64> weg;
        // Groups 1, 2 under 1 and 3 under 2 with own sums 10, 20 and 30 end at 60, 50 and 30. The
        // walk also ends at a parent outside the list. If 1 and 2 name each other as parent, each
        // walk visits both once and both get the joint sum.
        for (qint64 k = g.id; eigen.contains(k) && !weg.contains(k); k = eltern.value(k)) {
            weg.push_back(k);
            summe[k] = plus(summe.value(k), betrag);
        }
    }
    return summe;
}

bool gruppensummenSpeichern(db::DataSession& session, qint64 naufid) {
    db::Database& database = session.database();
    const QString f = database.falseLiteral();
    std::vector<SummenGruppe> gruppen;
    QHash<qint64, Decimal> gespeichert;
    {
        QSqlQuery q = database.exec(
            db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", G::pog_nid, G::pog_npogid,
                        G::pog_npreis, G::kTable, G::pog_naufid, G::pog_nsort)
                .arg(f),
            {naufid});
        while (q.next()) {
            gruppen.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
            gespeichert.insert(gruppen.back().id, db::storedDecimal(q.value(2)));
        }
    }
    // This runs before the check for an empty group list, so positions are released even when the
    // document's last group is gone. It also comes before the positions are read: released ones
    // have adt_npogid 0 and drop out of that query.
    const int verschoben = session.updateWhere(QString::fromUtf8(D::kTable), {{QString::fromUtf8(D::adt_npogid), 0}},
                        db::sqlText(u"{} = ? AND {} > 0 AND \"row_deleted\" = %1 AND {} NOT IN (SELECT {} FROM {} WHERE {} = ? "
                                    u"AND \"row_deleted\" = %1)",
                                    D::adt_naufid, D::adt_npogid, D::adt_npogid, G::pog_nid, G::kTable, G::pog_naufid)
                            .arg(f),
                        {naufid, naufid});
    if (gruppen.empty())
        return verschoben > 0;
    std::vector<SummenPosten> posten;
    {
        // Deduction positions are left out of the sums. The single arg fills both places of %1.
        QSqlQuery q = database.exec(
            db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} > 0 AND {} = %1 AND "
                        u"\"row_deleted\" = %1",
                        D::adt_npogid, D::adt_nmenge, D::adt_nvk, D::adt_laktiv, D::adt_lstorno, D::adt_lintpos,
                        D::adt_lzwischen2, D::adt_lober, D::kTable, D::adt_naufid, D::adt_npogid, D::adt_labzugpos)
                .arg(f),
            {naufid});
        while (q.next()) {
            SummenPosten p;
            p.gruppe = q.value(0).toLongLong();
            // Rounding is done per position, before adding: 3 × 0.333 gives 1.00, and two such
            // positions give 2.00 rather than 1.998 rounded at the end.
            p.betrag = rounded(times(db::storedDecimal(q.value(1)), db::storedDecimal(q.value(2))));
            // The flags are handed over by place, not by name, so the column order of the SELECT
            // and the order in PositionsArt must change together.
            p.art = {db::storedBool(q.value(3)), db::storedBool(q.value(4)), db::storedBool(q.value(5)),
                     db::storedBool(q.value(6)), db::storedBool(q.value(7))};
            posten.push_back(p);
        }
    }
    const QHash<qint64, Decimal> summen = gruppenSummen(gruppen, posten, mitOhneBerechnung());
    const QString where = db::sqlText(u"{} = ?", G::pog_nid);
    for (const SummenGruppe& g : gruppen) {
        const Decimal summe = summen.value(g.id);
        if (summe == gespeichert.value(g.id))
            continue;
        // Checked before the write, and just for sums that changed; an unchanged one was skipped
        // above.
        requireFits(summe, 10, 2, QStringLiteral("Preis der Positionsgruppe"));
        session.updateWhere(QString::fromUtf8(G::kTable),
                            {{QString::fromUtf8(G::pog_npreis), summe.toString(2)}}, where, {g.id});
    }
    // Changed sums do not show in the result; gruppenNachladen reads cursors over the groups again
    // in either case.
    return verschoben > 0;
}

void gruppenNachladen(db::DataSession& session, bool positionenVerschoben) {
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (!c || !c->table() || c->hasPendingChanges())
            continue;
        const QString& tabelle = c->table()->name;
        if (tabelle != QString::fromUtf8(G::kTable) && !(positionenVerschoben && tabelle == QString::fromUtf8(D::kTable)))
            continue;
        // The id has to be taken before the requery, as it is the means of finding the row again
        // afterwards; 0 means there is none to return to.
        const qint64 aktuell = c->id();
        c->requery();
        if (aktuell != 0)
            c->locateById(aktuell);
    }
}

}  // namespace mivo::sales
