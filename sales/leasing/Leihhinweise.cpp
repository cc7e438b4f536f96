/*
 * Collects the important notes around one sales document into a single LeihHinweise value. The
 * same query runs first for the customer and then once per document of the family, and both feed
 * one lambda that counts the notes, joins their text and keeps id, date and code of the first. A
 * note can be edited only when it is the sole one, so the id is dropped at the end for every other
 * count.
 */
#include "sales/leasing/Leihhinweise.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace N = F::notizen;

QString LeihHinweise::titel() const {
    if (anzahl == 1)
        return QStringLiteral("Wichtiger Hinweis vom %1 %2").arg(datum.toString(QStringLiteral("dd.MM.yyyy")), kuerzel);
    return QStringLiteral("Wichtige Hinweise (%1)").arg(anzahl);
}

LeihHinweise leihHinweise(SalesDocument& doc) {
    db::Database& database = doc.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE ", N::not_nid, N::not_datum, N::not_cuserkz, N::not_text,
                                    N::kTable);
    // The placeholder in `wo` comes before this one, so the caller's parameters are bound first
    // and the `true` for not_wichtig is appended last.
    const QString wichtig = db::sqlText(u" AND {} = ? AND ", N::not_wichtig) + db::liveRows(database) +
                            db::sqlText(u" ORDER BY {}", N::not_nid);
    LeihHinweise h;
    const auto lesen = [&](const QString& wo, const QVariantList& params) {
        QSqlQuery q = database.exec(sql + wo + wichtig, QVariantList(params) << true);
        while (q.next()) {
            const QString text = q.value(3).toString().trimmed();
            // Skipped before counting: one blank and one filled note give anzahl 1, and the filled
            // one stays editable.
            if (text.isEmpty())
                continue;
            const QDate datum = q.value(1).toDate();
            const QString kuerzel = q.value(2).toString().trimmed();
            if (++h.anzahl == 1) {
                h.notizId = q.value(0).toLongLong();
                h.datum = datum;
                h.kuerzel = kuerzel;
            }
            h.text += datum.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + kuerzel + QLatin1Char('\n') + text +
                      QLatin1Char('\n') + QString(49, QLatin1Char('-')) + QLatin1Char('\n');
        }
    };
    const qint64 kunde = doc.auftrag().value(QString::fromUtf8(A::auf_nadrid)).toInt();
    if (kunde > 0)
        lesen(db::sqlText(u"{} = ? AND {} = 0", N::not_nadrid, N::not_naufid), {kunde});
    // The document's own id wins over the row's; with neither, only the customer's notes are
    // listed.
    const qint64 id = doc.aufnid > 0 ? doc.aufnid : doc.auftrag().id();
    if (id > 0)
        for (const qint64 mitglied : suche_auftraege(database, id))
            lesen(db::sqlText(u"{} = ?", N::not_naufid), {mitglied});
    if (h.anzahl != 1)
        h.notizId = 0;
    return h;
}

}  // namespace mivo::sales::leasing
