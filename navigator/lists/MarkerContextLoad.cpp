/*
 * Gathers in one pass what header and cell drawing later read from memory, so that no query runs
 * per cell. The type code decides which parts are filled; parts a list does not use keep their
 * empty defaults. The result set is asked for its columns, not for its rows.
 */
#include "navigator/lists/MarkerContextLoad.h"

#include "frame/procs/Guarantees.h"
#include "frame/text/FieldCaption.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ResultSet.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

namespace F = mivo::fields;

MarkerContext loadMarkerContext(db::Database& db, const ResultSet& rows, int typeCode, qint64 plantId,
                                const QHash<QString, QString>& settings) {
    MarkerContext c;
    c.typeCode = typeCode;
    c.settings = settings;
    c.costCoverCaption = frame::feldname(QString::fromLatin1(F::auftrag::auf_lkost));
    // Starts with AND, so each query that appends it needs a WHERE clause before it.
    const QString live = QStringLiteral(" AND \"row_deleted\" = %1").arg(db.falseLiteral());
    if (typeCode == 40) {
        namespace G = F::fertgrp;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} BETWEEN 1 AND 5", G::fgr_nanzeige, G::fgr_cbez,
                                          G::kTable, G::fgr_nwerid, G::fgr_nanzeige) +
                                  live + db::sqlText(u" ORDER BY {}", G::fgr_nid),
                              {plantId});
        while (q.next()) {
            // BETWEEN 1 AND 5 in the query keeps this index within the five slots. Rows come in
            // fgr_nid order, and a name that is blank after trimming leaves the slot open for the
            // next row: (2, " ") followed by (2, "B") puts "B" into planningGroups[1].
            QString& slot = c.planningGroups[std::size_t(q.value(0).toInt() - 1)];
            if (slot.isEmpty())  // the first group of a slot names it
                slot = q.value(1).toString().trimmed();
        }
    }
    if (typeCode == 8000 || typeCode == 8010 || typeCode == 8020)
        for (int m = 1; m <= 10; ++m) {
            c.milestoneLabels[std::size_t(m - 1)] = frame::getBuergKz(db, m);
            c.milestoneCaptions[std::size_t(m - 1)] = frame::getBuergKz(db, m, true);
        }
    if (rows.column(QStringLiteral("farbe")) >= 0) {
        namespace K = F::kennzeichen;
        // The condition 1 = 1 gives the appended AND something to follow.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE 1 = 1", K::ken_nid, K::ken_ncolor, K::kTable) + live);
        while (q.next())
            c.markingColours.insert(q.value(0).toLongLong(), q.value(1).toUInt());
    }
    return c;
}

}  // namespace mivo::navigator::lists
