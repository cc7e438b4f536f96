/*
 * Lists the incoming invoices and credit notes that belong to a purchase document and removes such
 * a reference on request. An invoice can belong to it in two ways, by its own `erg_nbesid` or by a
 * row in the link table, so both functions handle both. The list is read from the database,
 * whereas the removal changes session cursors; a removal not yet saved therefore does not show in
 * a list read again.
 */
#include "purchase/BestellRechnungen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace E = mivo::fields::eingangsrg;
namespace L = mivo::fields::eingangsrg_bestell;

std::vector<BestellRechnung> bestellRechnungen(db::Database& database, qint64 besid) {
    std::vector<BestellRechnung> liste;
    if (besid <= 0)
        return liste;
    // The links are tested in a subquery instead of a join, so an invoice with several link rows,
    // or one that is also named directly, still comes once. `liveRows` is applied to both tables,
    // which keeps deleted links from counting. Invoices of the same date follow in key order.
    const QString sql =
        db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{} FROM {} e WHERE ", E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum,
                    E::erg_nrgnetto, E::erg_nrgbrutto, E::erg_cbelegnr, E::kTable) +
        db::liveRows(database, "e") +
        db::sqlText(u" AND (e.{} = ? OR e.{} IN (SELECT l.{} FROM {} l WHERE l.{} = ? AND ", E::erg_nbesid, E::erg_nid, L::ebe_nergid,
                    L::kTable, L::ebe_nbesid) +
        db::liveRows(database, "l") + db::sqlText(u")) ORDER BY e.{} DESC, e.{}", E::erg_ddatum, E::erg_nid);
    // The document's key is bound twice, for the direct reference and for the link. The values are
    // read by place, so the order of the SELECT columns must match the indexes 0 to 6.
    database.read(sql, {besid, besid}, [&](QSqlQuery& q) {
        while (q.next()) {
            BestellRechnung r;
            r.ergid = q.value(0).toLongLong();
            r.art = q.value(1).toInt() == 1 ? QStringLiteral("EG") : QStringLiteral("ER");
            r.rechnungsnummer = q.value(2).toString().trimmed();
            r.datum = db::fromVariant(q.value(3)).toDate();
            r.netto = db::fromVariant(q.value(4)).toDecimal();
            r.brutto = db::fromVariant(q.value(5)).toDecimal();
            r.belegnummer = q.value(6).toString().trimmed();
            liste.push_back(r);
        }
    });
    return liste;
}

bool rechnungVerweisLoeschen(db::DataSession& session, qint64 besid, const BestellRechnung& r) {
    if (besid <= 0 || r.ergid <= 0)
        return false;
    const QString wort = r.art == u"ER" ? QStringLiteral("Rechnung") : QStringLiteral("Gutschrift");
    // The two-argument `arg` replaces both %1 places in one pass, and text inside the invoice
    // number is not taken for a placeholder.
    const QString frage = QStringLiteral("Möchten Sie den Verweis auf die %1 %2 wirklich löschen?\nEs wird lediglich der Verweis gelöscht, "
                                         "jedoch nicht die %1!")
                              .arg(wort, r.rechnungsnummer.trimmed());
    if (frame::basemsgbox(frage, frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    const QString e = QString::fromLatin1(E::kTable), l = QString::fromLatin1(L::kTable);
    // The invoices naming the document, opened once, so that several unlinks stay buffered together.
    db::Cursor& rg = session.isOpen(e) ? *session.cursor(e)
                                       : session.openTable(e, e, db::OpenSpec::byKey(QString::fromLatin1(E::erg_nbesid), besid));
    // An invoice known just through the link table may not be in this cursor, so not finding it is
    // no error. The document key is compared again because a cursor opened earlier may hold other
    // rows, and a reference to another document must stay.
    if (rg.locateById(r.ergid) && rg.value(QString::fromLatin1(E::erg_nbesid)).toInt() == besid)
        rg.setValue(QString::fromLatin1(E::erg_nbesid), 0);
    db::Cursor& links = session.isOpen(l) ? *session.cursor(l)
                                          : session.openTable(l, l, db::OpenSpec::byKey(QString::fromLatin1(L::ebe_nbesid), besid));
    // Runs on after a hit, so duplicate links to the same invoice go too. `go` has to succeed
    // first, since `markDeleted` acts on the current row.
    for (int row = 0; row < links.rowCount(); ++row)
        if (links.isVisible(row) && links.go(row) && links.value(QString::fromLatin1(L::ebe_nergid)).toInt() == r.ergid &&
            links.value(QString::fromLatin1(L::ebe_nbesid)).toInt() == besid)
            links.markDeleted();
    return true;
}

}  // namespace mivo::purchase
