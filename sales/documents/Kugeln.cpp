/*
 * Derives one of six document markers by comparing two counts: all counting positions, and those
 * among them that carry the marker. Both counts share one FROM and WHERE text, so they cannot
 * differ in what they regard as a position. Documents whose marker is not kept by position are
 * left before anything is counted.
 */
#include "sales/documents/Kugeln.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/ZaehlendePosition.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;

bool KugelAktualisieren(db::DataSession& session, qint64 naufid, int nummer) {
    // Also guards the two arrays below, which are indexed with nummer - 1.
    if (nummer < 1 || nummer > 6)
        return false;
    db::Database& database = session.database();
    const int kind = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nstatus, A::kTable, A::auf_nid),
                                     {naufid}).toInt();
    // Marker 2 on a document of kind 11 looks up "x2_11_Position".
    const QString key = QStringLiteral("x%1_%2_Position").arg(nummer).arg(kind);
    if (frame::getglobsetting(key, {}, QStringLiteral("Kugeln")).trimmed().toUpper() != u"T")
        return false;
    // The marker field is chosen from the fixed six, never from outside text.
    static const char* const positionsFeld[] = {Z::adz_lf1, Z::adz_lf2, Z::adz_lf3, Z::adz_lf4, Z::adz_lf5, Z::adz_lf6};
    // Must keep the order of positionsFeld: marker 3 reads adz_lf3 and writes auf_lf3.
    static const char* const belegFeld[] = {A::auf_lf1, A::auf_lf2, A::auf_lf3, A::auf_lf4, A::auf_lf5, A::auf_lf6};
    const QString t = database.trueLiteral(), f = database.falseLiteral();
    const QString zaehlend = db::sqlText(u" FROM {} WHERE {} = ? AND \"row_deleted\" = %1 AND ", D::kTable, D::adt_naufid).arg(f) +
                             zaehlendeBedingung(database, mitOhneBerechnung());
    const int alle = database.scalar(QStringLiteral("SELECT COUNT(*)") + zaehlend, {naufid}).toInt();
    // EXISTS counts a position once however many matching adtzusatz rows it has; a join could lift
    // the count above alle. A position without such a row counts as unmarked.
    const int markiert =
        database.scalar(QStringLiteral("SELECT COUNT(*)") + zaehlend +
                            db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z WHERE z.{} = {}.{} AND z.{} = %1 AND z.\"row_deleted\" = %2)",
                                        Z::kTable, Z::adz_nadtid, D::kTable, D::adt_nid, positionsFeld[nummer - 1])
                                .arg(t, f),
                        {naufid})
            .toInt();
    // With 5 counting positions and 4 marked the result is false. The test for alle > 0 is needed
    // because 0 equals 0 and would set the marker on a document without counting positions.
    session.updateWhere(QString::fromUtf8(A::kTable), {{QString::fromUtf8(belegFeld[nummer - 1]), alle > 0 && markiert == alle}},
                        db::sqlText(u"{} = ?", A::auf_nid), {naufid});
    return true;
}

}  // namespace mivo::sales
