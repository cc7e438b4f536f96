/*
 * Turns what a user types as order and position number into the ids of a sales document and its
 * position, and turns stored ids back into text for display. auftragZuordnen finds the document,
 * and auftragspositionZuordnen searches within the id it returned. Both skip rows marked deleted,
 * while auftragsanzeige reads by id without that condition. Nothing is written; results go back to
 * the caller.
 */
#include "purchase/positions/Auftragszuordnung.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

Auftragszuordnung auftragZuordnen(db::Database& database, const QString& nummer) {
    Auftragszuordnung r;
    const QString no = database.falseLiteral();
    const db::SqlCondition gleich = db::equalsFolded(database.engine(), QString::fromUtf8(A::auf_cfaufnr), nummer.trimmed());
    // Both arguments go into one arg call, so a percent sign inside the condition text is not
    // taken for a placeholder.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND %2 ORDER BY {}", A::auf_nid, A::kTable, A::auf_nid)
                                    .arg(no, gleich.sql),
                                gleich.params);
    // Two hits already prove the number ambiguous, so reading stops there.
    QList<qint64> treffer;
    while (q.next() && treffer.size() < 2)
        treffer << q.value(0).toLongLong();
    // A blank number is refused even if documents with a blank number exist.
    if (nummer.trimmed().isEmpty() || treffer.isEmpty()) {
        r.meldung = QStringLiteral("Auftrag nicht gefunden");
        return r;
    }
    if (treffer.size() > 1) {
        r.meldung = QStringLiteral("Auftrag nicht eindeutig");
        return r;
    }
    r.ok = true;
    r.naufid = treffer.front();
    // "First" means the lowest id, not the lowest position number. A document without a usable
    // position still counts as found, with nadtid 0.
    r.nadtid = database
                   .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1 ORDER BY {}", D::adt_nid, D::kTable,
                                       D::adt_naufid, D::adt_lstorno, D::adt_nid)
                               .arg(no),
                           {r.naufid})
                   .toLongLong();
    return r;
}

qint64 auftragspositionZuordnen(db::Database& database, qint64 naufid, const QString& nummer) {
    const QString text = db::rightTrimmed(nummer.trimmed());
    if (naufid == 0 || text.isEmpty())
        return 0;
    const QString no = database.falseLiteral();
    // The position number is tried over the whole document before the second field: with "10"
    // typed, a position numbered 10 wins over another that has "10" in adt_cposlv.
    for (const char* feld : {D::adt_npos, D::adt_cposlv}) {
        const qint64 id = database
                              .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1 AND TRIM({}) = ? ORDER BY {}",
                                                  D::adt_nid, D::kTable, D::adt_naufid, D::adt_lstorno, feld, D::adt_nid)
                                          .arg(no),
                                      {naufid, text})
                              .toLongLong();
        if (id != 0)
            return id;
    }
    return 0;
}

Auftragsanzeige auftragsanzeige(db::Database& database, qint64 nadtid, qint64 naufid, qint64 nbesid) {
    namespace S = F::bestell;
    Auftragsanzeige r;
    const auto nummerVon = [&](qint64 auftrag) {
        return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {auftrag}).toString().trimmed();
    };
    // If the position row no longer exists, control falls through to the document id instead of
    // returning an empty box.
    if (nadtid != 0) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", D::adt_naufid, D::adt_cposlv, D::adt_npos, D::kTable, D::adt_nid),
                                    {nadtid});
        if (q.next()) {
            r.vorgang = nummerVon(q.value(0).toLongLong());
            const QString lv = q.value(1).toString().trimmed();
            r.position = lv.isEmpty() ? q.value(2).toString().trimmed() : lv;
            return r;
        }
    }
    if (naufid != 0) {
        r.vorgang = nummerVon(naufid);
        return r;
    }
    // Last resort is the purchase document itself: its linked sales document if the id is not 0,
    // else the order text stored with it.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", S::bes_naufid, S::bes_caufnr, S::kTable, S::bes_nid), {nbesid});
    if (q.next())
        r.vorgang = q.value(0).toLongLong() != 0 ? nummerVon(q.value(0).toLongLong()) : q.value(1).toString().trimmed();
    return r;
}

}  // namespace mivo::purchase::positions
