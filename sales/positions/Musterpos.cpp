/*
 * Lists the template positions kept under the reserved document kMusterAuftrag, cuts the list into
 * pages of pictures and makes sure that document exists. musterSeite works on the list
 * musterpositionen delivered and asks no database, so turning a page costs no query. Of the
 * functions here, pseudoauftragSichern alone writes.
 */
#include "sales/positions/Musterpos.h"

#include "frame/core/AppContext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::auftrag;

std::vector<Muster> musterpositionen(db::Database& db) {
    std::vector<Muster> out;
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::adt_nid, P::adt_mpos, P::kTable,
                                      P::adt_naufid) +
                              db.falseLiteral() + QStringLiteral(" ORDER BY ") + db::Database::quote(QString::fromUtf8(P::adt_nid)),
                          {kMusterAuftrag});
    while (r.next())
        out.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

MusterSeite musterSeite(const std::vector<Muster>& alle, int seite) {
    MusterSeite s;
    const int anzahl = int(alle.size());
    // Counting from 0, 15 templates give (15 - 1) / 15 = 0 and 16 give 1, so a full page is not
    // followed by an empty one. The result is not below 0, as std::clamp needs its upper bound at
    // or above the lower.
    s.letzteSeite = anzahl > 0 ? (anzahl - 1) / kMusterJeSeite : 0;
    s.seite = std::clamp(seite, 0, s.letzteSeite);
    // With 17 templates page 1 takes the indexes 15 and 16: std::min ends the loop at the end of
    // the list, and an empty list does not enter it.
    for (int i = s.seite * kMusterJeSeite; i < std::min(anzahl, (s.seite + 1) * kMusterJeSeite); ++i)
        s.bilder.push_back(alle[std::size_t(i)]);
    s.hoch = s.seite > 0;
    s.runter = s.seite < s.letzteSeite;
    return s;
}

QString musterBild(qint64 id) {
    return QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("logikal/bild%1.emf").arg(id));
}

void pseudoauftragSichern(db::DataSession& session) {
    db::Database& db = session.database();
    const QString where = db::sqlText(u"{} = ?", A::auf_nid);
    // Counts live rows only, so a deleted pseudo document goes on to the restore below instead of
    // passing as present.
    const int stehen = db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", A::kTable) + where + QStringLiteral(" AND \"row_deleted\" = ") +
                                     db.falseLiteral(),
                                 {kMusterAuftrag})
                           .toInt();
    if (stehen > 0)
        return;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    // A deleted one is taken back: the key -1 is the templates' for good.
    if (session.restoreWhere(QString::fromUtf8(A::kTable), where, {kMusterAuftrag}) == 0)
        session.insertRow(QString::fromUtf8(A::kTable), {{QString::fromUtf8(A::auf_nid), kMusterAuftrag},
                                                         {QString::fromUtf8(A::auf_nstatus), kMusterArt},
                                                         {QString::fromUtf8(A::auf_mans), QStringLiteral("Pseudoauftrag für Musterpositionen")}});
    tx.commit();
}

}  // namespace mivo::sales
