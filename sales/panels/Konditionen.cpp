/*
 * Copies the values of a payment term or currency from their tables into the document's buffer,
 * and decides whether a shipment can be tracked and with which link. Because the document holds
 * copies, a term changed later does not alter it until the term is taken over again. Lookups in
 * this code consider live rows only, and nothing is committed here.
 */
#include "sales/panels/Konditionen.h"

#include "frame/procs/WebLinks.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/shipping/Versandart.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace K = F::skonto;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Compares first and skips an equal value, so taking over the same term again writes nothing to
// the buffer.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

// The six values of a payment term into the document; zeros and an empty text without one.
void zielWerte(SalesDocument& doc, qint64 skoid) {
    db::Database& database = doc.database();
    db::Decimal sko1, sko2;
    qint64 tag1 = 0, tag2 = 0, netto = 0;
    QString text;
    if (skoid > 0) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", K::sko_nsko1, K::sko_ntag1,
                                                K::sko_nsko2, K::sko_ntag2, K::sko_ntag, K::sko_mbem, K::kTable, K::sko_nid) +
                                        db::liveRows(database),
                                    {skoid});
        // Without a live row the variables keep their zeros and empty text. They are still written
        // below, so the tiers of the previous term do not stay behind.
        if (q.next()) {
            sko1 = db::storedDecimal(q.value(0));
            tag1 = q.value(1).toLongLong();
            sko2 = db::storedDecimal(q.value(2));
            tag2 = q.value(3).toLongLong();
            netto = q.value(4).toLongLong();
            text = q.value(5).toString();
        }
    }
    db::Cursor& beleg = doc.auftrag();
    setze(beleg, A::auf_nsko, db::Value::numeric(sko1, 2));
    setze(beleg, A::auf_nsktag, tag1);
    setze(beleg, A::auf_nsko2, db::Value::numeric(sko2, 2));
    setze(beleg, A::auf_nsktag2, tag2);
    setze(beleg, A::auf_nnetto, netto);
    setze(beleg, A::auf_mzahltxt, db::Value::memo(text));
}

}  // namespace

void zahlungszielUebernehmen(SalesDocument& doc) {
    // `zielWerte` must run first: it writes the term's own text, which would otherwise overwrite
    // the one in the document language.
    zielWerte(doc, doc.auftrag().value(n(A::auf_nskonid)).toInt());
    zahlungsbedingungen(doc);
}

void zahlungszielGewaehlt(SalesDocument& doc, qint64 skoid) {
    // No term picked leaves the document as it is, whereas `zahlungszielUebernehmen` clears the
    // six values when the link is 0.
    if (skoid <= 0)
        return;
    zielWerte(doc, skoid);
    // The link goes with the values: a document never shows one term's tiers under another's name.
    setze(doc.auftrag(), A::auf_nskonid, skoid);
}

bool waehrungUebernehmen(SalesDocument& doc) {
    namespace W = F::waehrung;
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = beleg.value(n(A::auf_nwaeid)).toInt();
    if (id <= 0)
        return false;
    db::Database& database = doc.database();
    const QVariant faktor =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", W::wae_nfaktor, W::kTable, W::wae_nid) + db::liveRows(database),
                        {id});
    // An invalid variant means that no row was found. Testing the variant and not the number keeps
    // an unknown currency from being stored as factor 0.
    if (!faktor.isValid())
        return false;
    setze(beleg, A::auf_nfaktor, db::Value::numeric(db::storedDecimal(faktor), 6));
    return true;
}

QString trackingVorlage(SalesDocument& doc) {
    return versandart::trackingVorlage(doc.database(), doc.auftrag().value(n(A::auf_nvsdid)).toInt());
}

bool trackingMoeglich(SalesDocument& doc) {
    // The number is tested first, so without one the template is not looked up. A number made only
    // of spaces counts as missing.
    return !doc.auftrag().value(n(A::auf_ctrack)).toString().trimmed().isEmpty() && !trackingVorlage(doc).isEmpty();
}

bool sendungVerfolgen(SalesDocument& doc) {
    // Checked here as well, so a caller need not have asked before; the address is built only when
    // number and template exist.
    if (!trackingMoeglich(doc))
        return false;
    const QString adresse = trackingAdresse(trackingVorlage(doc), doc.auftrag().value(n(A::auf_ctrack)).toString());
    return frame::openUrl(QUrl(adresse));
}

bool ueberwiesenSichtbar(int belegart) { return belegart == belegart::kAuftrag; }

}  // namespace mivo::sales::panels
