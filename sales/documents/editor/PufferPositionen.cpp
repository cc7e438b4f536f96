/*
 * Works on the buffered positions of an open document, so a step can change prices and read the
 * new net value before anything is saved. One pass picks the visible top-level rows that count,
 * and pufferwert sums them from their unit price and quantity. It reads `adt_nvk` as buffered and
 * recomputes no price, so stueckpreisNeu has to run on the changed rows before
 * pufferwertUebernehmen carries the sum into the document. Rows are addressed by their index in
 * the positions cursor, and the current row is not moved.
 */
#include "sales/documents/editor/PufferPositionen.h"

#include "platform/db/Cursor.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/ZaehlendePosition.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace DZ = F::adtzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool wahr(const db::Cursor& c, int zeile, const char* feld) { return c.value(zeile, c.fieldIndex(n(feld))).toBool(); }

// The positions whose live side row keeps them outside the document's discount.
QSet<qint64> ohneRabatt(SalesDocument& doc) {
    QSet<qint64> ids;
    // The side rows may not be open; then no position is exempt from the discount.
    db::Cursor* z = doc.findCursor(SalesDocument::kPosZusatz);
    if (!z)
        return ids;
    const int pos = z->fieldIndex(n(DZ::adz_nadtid));
    const int kein = z->fieldIndex(n(DZ::adz_lkeinrabatt));
    for (int zeile = 0; zeile < z->rowCount(); ++zeile)
        if (z->isVisible(zeile) && z->value(zeile, kein).toBool())
            ids.insert(z->value(zeile, pos).toInt());
    return ids;
}

}  // namespace

std::vector<PufferPosition> zaehlendePufferPositionen(SalesDocument& doc) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const QSet<qint64> kein = ohneRabatt(doc);
    // Read once ahead of the loop, so one setting applies to all positions of the pass.
    const bool mitOhne = mitOhneBerechnung();
    const int idFeld = p.fieldIndex(n(D::adt_nid));
    const int eltern = p.fieldIndex(n(D::adt_nadtid));
    std::vector<PufferPosition> out;
    for (int zeile = 0; zeile < p.rowCount(); ++zeile) {
        // Rows hidden in the buffer and sub-positions (`adt_nadtid` not 0) are passed over before
        // the counting rule is asked.
        if (!p.isVisible(zeile) || p.value(zeile, eltern).toInt() != 0)
            continue;
        const PositionsArt art{wahr(p, zeile, D::adt_laktiv), wahr(p, zeile, D::adt_lstorno), wahr(p, zeile, D::adt_lintpos),
                               wahr(p, zeile, D::adt_lzwischen2), wahr(p, zeile, D::adt_lober)};
        if (zaehlt(art, mitOhne))
            out.push_back({zeile, kein.contains(p.value(zeile, idFeld).toInt())});
    }
    return out;
}

PreisEingabe pufferPreisEingabe(SalesDocument& doc, int zeile) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const auto wert = [&](const char* feld) { return p.value(zeile, p.fieldIndex(n(feld))).toDecimal(); };
    PreisEingabe e;
    e.vko = wert(D::adt_nvko);
    e.tk = wert(D::adt_ntk);
    e.rab = wert(D::adt_nrab);
    e.tz = wert(D::adt_ntz);
    e.vpe = p.value(zeile, p.fieldIndex(n(D::adt_nvpe))).toInt();
    // Comes from the document's invoice type, not from the position, so it is the same for all
    // rows of a document.
    e.mitLeistungsstand = rechnungMitLeistungsstand(int(doc.auftrag().value(n(A::auf_nrgtyp)).toInt()));
    e.fort = wert(D::adt_nfort);
    return e;
}

void stueckpreisNeu(SalesDocument& doc, int zeile) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const PreisEingabe e = pufferPreisEingabe(doc, zeile);
    const int vk = p.fieldIndex(n(D::adt_nvk));
    // Built with the decimals of the `adt_nvk` column, so that the comparison below sets like
    // against like.
    const db::Value neu = db::Value::numeric(stueckpreis(e), p.fields()[std::size_t(vk)].decimals);
    // An unchanged price is not written, so a recompute without effect adds no edit to the row.
    if (!(p.value(zeile, vk) == neu))
        p.setValue(zeile, vk, neu);
}

db::Decimal pufferwert(SalesDocument& doc) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    std::vector<WertZeile> zeilen;
    for (const PufferPosition& z : zaehlendePufferPositionen(doc))
        zeilen.push_back({p.value(z.zeile, p.fieldIndex(n(D::adt_nvk))).toDecimal(),
                          p.value(z.zeile, p.fieldIndex(n(D::adt_nmenge))).toDecimal(), z.keinRabatt});
    // The document discount `auf_nrab2` is handed over once; the flag in each line tells nettoWert
    // which lines stay outside it.
    return nettoWert(zeilen, doc.auftrag().value(n(A::auf_nrab2)).toDecimal());
}

void pufferwertUebernehmen(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    // A fixed price leaves `auf_nwert` untouched, whatever the positions add up to.
    if (beleg.value(n(A::auf_lfestpreis)).toBool())
        return;
    const db::Value neu = db::Value::numeric(pufferwert(doc), 2);
    if (!(beleg.value(n(A::auf_nwert)) == neu))
        beleg.setValue(n(A::auf_nwert), neu);
}

}  // namespace mivo::sales
