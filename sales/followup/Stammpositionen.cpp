/*
 * Merges the groups and positions of a master order into the lists of a take-over, and later
 * re-links copied groups to their copied parents. The first step works on the work list and group
 * cursor before copying: it reads the master rows, sorts them into blocks above and below the
 * source's rows, and rebuilds the list. The second runs on the target's groups once the old and
 * new ids are known. Both change cursor rows and leave the saving to the caller.
 */
#include "sales/followup/Stammpositionen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Namen.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;

namespace {

qint64 ganz(const db::Cursor& c, const char* feld) { return c.value(n(feld)).toInt(); }

}  // namespace

qint64 stammpositionenEinfuegen(db::Database& database, db::Cursor& gruppen, std::vector<Zeile>& liste) {
    const QString lebend = database.falseLiteral();
    // The lowest id wins when several live master orders exist; MIN over no rows gives NULL, which
    // reads as 0.
    const qint64 stamm = database
                             .scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4")
                                         .arg(q(A::auf_nid), q(A::kTable), q(A::auf_nstatus), lebend),
                                     {art::kStamm})
                             .toLongLong();
    if (stamm == 0)
        return 0;
    // This has to run before the master groups are appended below, or their levels would be raised
    // as well.
    for (bool ok = gruppen.first(); ok; ok = gruppen.next())
        gruppen.setValue(n(G::pog_nlevel), db::Value(ganz(gruppen, G::pog_nlevel) + 1));

    // Cancelled positions and those without a group are left out by the query, so every entry here
    // belongs to a group id.
    QHash<qint64, std::vector<Zeile>> positionenVon;  // by group, in number order
    QSqlQuery p = database.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? AND %7 <> 0 AND %10 = %11 AND "
                                               "\"row_deleted\" = %11 ORDER BY %2, %1")
                                    .arg(q(D::adt_nid), q(D::adt_npos), q(D::adt_cposlv), q(D::adt_cprodukt), q(D::adt_czgnr),
                                         q(D::adt_nmenge), q(D::adt_npogid), q(D::kTable), q(D::adt_naufid))
                                    .arg(q(D::adt_lstorno), lebend),
                                {stamm});
    while (p.next()) {
        Zeile z;
        z.adtid = p.value(0).toLongLong();
        z.position = p.value(1).toString();
        z.poslv = p.value(2).toString();
        z.text = p.value(3).toString();
        z.zgnr = p.value(4).toString();
        z.gesamtmenge = z.menge = z.menge2 = db::storedDecimal(p.value(5));
        z.pogid = p.value(6).toLongLong();
        z.stammpos = true;
        positionenVon[z.pogid].push_back(std::move(z));
    }

    db::DataSession& s = gruppen.session();
    const QString alias = QStringLiteral("stammgruppen");
    db::Cursor& sg = s.select(alias,
                              QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3 ORDER BY %4, %5")
                                  .arg(q(G::kTable), q(G::pog_naufid), lebend, q(G::pog_nsort), q(G::pog_nid)),
                              {stamm});
    std::vector<Zeile> oben, unten;
    qint64 kaufmaennisch = 0;
    // One pass per kind keeps the stored sort order within a kind; groups of any other kind are
    // skipped.
    for (int kind : {0, 1, 2})
        for (bool ok = sg.first(); ok; ok = sg.next()) {
            if (ganz(sg, G::pog_nstatus) != kind)
                continue;
            gruppen.append();
            // Fields are copied by name, the id included, so the positions' group ids still match
            // the appended group row.
            for (const db::FieldMeta& f : gruppen.fields())
                if (sg.hasField(f.name))
                    gruppen.setValue(f.name, sg.value(f.name));
            Zeile g;
            g.gruppe = ganz(sg, G::pog_nid);
            g.poslv = sg.value(n(G::pog_cpos)).toString();
            g.text = sg.value(n(G::pog_cgrp)).toString();
            std::vector<Zeile> block{g};
            const std::vector<Zeile> eigene = positionenVon.value(g.gruppe);
            block.insert(block.end(), eigene.begin(), eigene.end());
            std::vector<Zeile>& ziel = kind == 1 ? oben : unten;
            // The block goes in as a whole, so positions stay behind their group. Commercial
            // groups K1 and K2, read in that order, end up as K2, K1, and K2 is remembered as the
            // parent.
            ziel.insert(kind == 1 ? ziel.begin() : ziel.end(), block.begin(), block.end());
            if (kind == 1)
                kaufmaennisch = g.gruppe;
        }
    s.close(alias);

    if (kaufmaennisch != 0) {
        // The source's former top groups are found at level 1, because the loop at the start
        // raised them from 0.
        for (bool ok = gruppen.first(); ok; ok = gruppen.next())
            if (ganz(gruppen, G::pog_nstatus) == 0 && ganz(gruppen, G::pog_nlevel) == 1)
                gruppen.setValue(n(G::pog_npogid), db::Value(kaufmaennisch));
        // At this point the list holds only the source's rows; the master rows join it afterwards
        // and keep their own groups.
        for (Zeile& z : liste)
            if (!z.gruppenzeile() && z.pogid == 0)
                z.pogid = kaufmaennisch;
    }
    oben.insert(oben.end(), liste.begin(), liste.end());
    oben.insert(oben.end(), unten.begin(), unten.end());
    liste = std::move(oben);
    return stamm;
}

void gruppenVerschachteln(db::Cursor& zielgruppen, const std::vector<std::pair<qint64, qint64>>& altneu, bool einordnen) {
    db::Cursor& zg = zielgruppen;
    const int eltern = zg.fieldIndex(n(G::pog_npogid)), id = zg.fieldIndex(n(G::pog_nid)), sort = zg.fieldIndex(n(G::pog_nsort)),
              level = zg.fieldIndex(n(G::pog_nlevel));
    auto wert = [&](int row, int feld) { return zg.value(row, feld).toInt(); };
    for (const auto& [alt, neu] : altneu)
        for (int row = 0; row < zg.rowCount(); ++row) {
            if (!zg.isVisible(row) || wert(row, eltern) != alt)
                continue;
            zg.setValue(row, eltern, db::Value(neu));
            if (!einordnen)
                continue;
            if (neu == 0)
                zg.setValue(row, level, db::Value(qint64(0)));
            // The highest sort number is taken from the new parent and its present children:
            // parent 3 with children 4 and 5 gives 6, and the next group moved there gets 7. For
            // parent 0 the other top-level groups count.
            qint64 hoechste = 0;
            for (int andere = 0; andere < zg.rowCount(); ++andere)
                if (andere != row && zg.isVisible(andere) && ((neu != 0 && wert(andere, id) == neu) || wert(andere, eltern) == neu))
                    hoechste = std::max(hoechste, wert(andere, sort));
            zg.setValue(row, sort, db::Value(hoechste + 1));
        }
    // A parent that was not taken names no group of the target.
    for (int row = 0; row < zg.rowCount(); ++row) {
        // Groups that were already in the target are passed over, even if their parent cannot be
        // found; only appended rows are corrected.
        if (!zg.isVisible(row) || !zg.rowAt(row).appended || wert(row, eltern) == 0)
            continue;
        const qint64 p = wert(row, eltern);
        bool da = false;
        for (int andere = 0; andere < zg.rowCount() && !da; ++andere)
            da = andere != row && zg.isVisible(andere) && wert(andere, id) == p;
        if (!da) {
            zg.setValue(row, eltern, db::Value(qint64(0)));
            if (einordnen)
                zg.setValue(row, level, db::Value(qint64(0)));
        }
    }
}

}  // namespace mivo::sales::followup
