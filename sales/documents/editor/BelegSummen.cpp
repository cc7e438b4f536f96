/*
 * Works out the totals shown in a document's header and mirrors them into the open cursors. awert
 * takes the sums from auftragswert and the set time from sollzeitMinuten, puts time and weight
 * into the buffers and returns the values for the boxes. It only reads the open net amount from
 * the header buffer, which is where refreshzahlungen puts the result of restwert.
 */
#include "sales/documents/editor/BelegSummen.h"

#include "sales/documents/editor/BelegAnsicht.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/ZaehlendePosition.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Writes only a value that differs, so recomputing an unchanged total does not touch the buffer.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

}  // namespace

// Rounding happens per position, before the sum: three positions of 2.332 minutes give 3 × 2.33 =
// 6.99, not 7.00. A document without counting positions yields 0 through COALESCE.
db::Decimal sollzeitMinuten(db::Database& database, qint64 naufid) {
    // Unit time × quantity + set-up time per counting position, each rounded to 2 decimals.
    const QString sql =
        db::sqlText(u"SELECT COALESCE(SUM(ROUND({} * {} + {}, 2)), 0) FROM {} WHERE {} = ? AND \"row_deleted\" = %1 AND ", D::adt_nsoll_te,
                    D::adt_nmenge, D::adt_nsoll_tr, D::kTable, D::adt_naufid)
            .arg(database.falseLiteral()) +
        zaehlendeBedingung(database, mitOhneBerechnung());
    return rounded(db::storedDecimal(database.scalar(sql, {naufid})));
}

BelegSummenAnzeige awert(SalesDocument& doc, bool store) {
    db::DataSession& session = doc.session();
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = beleg.id();
    // The position the tree stands on stays current.
    db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen);
    const qint64 posId = pos ? pos->id() : 0;

    BelegSummenAnzeige a;
    // Depends on the kind alone and is set before the early return, so a new document gets it too.
    a.restwertGezeigt = zeigtRestwert(int(beleg.value(n(A::auf_nstatus)).toInt()));
    if (doc.stand.nid == 0) {
        // A new document not stored yet has no stored positions: the boxes show its buffer.
        a.summe = beleg.value(n(A::auf_nwert)).toDecimal();
        a.transportkosten = beleg.value(n(A::auf_ntk)).toDecimal();
        a.restNetto = beleg.value(n(A::auf_nrestwert)).toDecimal();
        return a;
    }
    const Belegwerte w = auftragswert(session, id, store);
    // With a fixed price the header amount wins over the positions: positions worth 980 under a
    // fixed 1000 show 1000.
    a.summe = beleg.value(n(A::auf_lfestpreis)).toBool() ? beleg.value(n(A::auf_nwert)).toDecimal() : w.netto;
    a.transportkosten = beleg.value(n(A::auf_ntk)).toDecimal();
    // auf_nzeit holds minutes; the box shows hours.
    const db::Decimal minuten = sollzeitMinuten(session.database(), id);
    setze(beleg, A::auf_nzeit, db::Value::numeric(minuten, 2));
    // 90 minutes become 1.50 hours; only the box gets hours, the buffer keeps minutes.
    a.zeitStunden = rounded(checked(db::Decimal::div(minuten, db::Decimal(60))));
    if (db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz); zusatz && !zusatz->eof()) {
        // A weight entered by hand (afz_lgewman) is not overwritten. The box is read back from the
        // buffer afterwards, so it shows whichever weight applies.
        if (!zusatz->value(n(Z::afz_lgewman)).toBool())
            setze(*zusatz, Z::afz_ngesgew, db::Value::numeric(w.ngewicht, 3));
        a.gewicht = zusatz->value(n(Z::afz_ngesgew)).toDecimal();
    } else {
        a.gewicht = w.ngewicht;
    }
    a.flaeche = w.nqm;
    if (a.restwertGezeigt) {
        a.restNetto = beleg.value(n(A::auf_nrestwert)).toDecimal();
        // Gross is derived here from the buffered net and the document's tax rate, not read from
        // auf_nrestwert2.
        a.restBrutto = bruttoWert(a.restNetto, ustProzent(session.database(), beleg.value(n(A::auf_nust)).toInt()));
    }
    // Moves the cursor back only if the work above shifted it; a posId of 0 means there was no
    // position to return to.
    if (pos && posId != 0 && pos->id() != posId)
        pos->locateById(posId);
    return a;
}

Restwerte refreshzahlungen(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    // Read, not written: the open amounts go into the buffer and are stored by the next save.
    Restwerte r = restwert(doc.session(), beleg.id(), false);
    setze(beleg, A::auf_nrestwert, db::Value::numeric(r.netto, 2));
    setze(beleg, A::auf_nrestwert2, db::Value::numeric(r.brutto, 2));
    return r;
}

}  // namespace mivo::sales
