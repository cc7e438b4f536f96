/*
 * Spreads a document's transport costs over its counting positions, by price or by weight, and
 * refreshes the unit prices that depend on them. The function transportkostenVerlassen asks the
 * user for the method and hands over to transportVerteilen, which computes one factor, writes a
 * rounded share per unit into each position and then corrects the first usable position by what
 * rounding left. All position changes stay in the buffer.
 */
#include "sales/documents/editor/Transportverteilung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/editor/PufferPositionen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::auftragzusatz;

using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

bool transportVerteilen(SalesDocument& doc, Verteilung art) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const auto feld = [&](int zeile, const char* name) { return p.value(zeile, p.fieldIndex(n(name))).toDecimal(); };
    const Decimal kosten = doc.auftrag().value(n(A::auf_ntk)).toDecimal();
    const std::vector<PufferPosition> positionen = zaehlendePufferPositionen(doc);

    // The factor per unit of price or per kilogram.
    std::optional<Decimal> faktor;
    if (art == Verteilung::NachPreis) {
        // The lines' value before the document's discount, as the buffer holds them.
        Decimal wert;
        for (const PufferPosition& z : positionen)
            wert = plus(wert, zeilenwert(feld(z.zeile, D::adt_nvk), feld(z.zeile, D::adt_nmenge)));
        // Also covers a document without counting positions, whose sum stays zero. Leaving here
        // keeps the division below defined and the old shares unchanged.
        if (wert.isZero())
            return false;
        faktor = Decimal::div(kosten, wert);
    } else {
        db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz);
        const Decimal gewicht = zusatz && !zusatz->eof() ? zusatz->value(n(Z::afz_ngesgew)).toDecimal() : Decimal();
        if (gewicht.isZero())
            return false;
        faktor = Decimal::div(kosten, gewicht);
    }
    const Decimal f = checked(faktor);

    const int tk = p.fieldIndex(n(D::adt_ntk));
    // Writes one share and recomputes the price. An equal share is not written again, which avoids
    // a needless pending edit, but the unit price is recomputed in either case.
    const auto setzeAnteil = [&](int zeile, const Decimal& anteil) {
        requireFits(anteil, 14, 2, QStringLiteral("Transportkosten"));
        const db::Value neu = db::Value::numeric(anteil, 2);
        if (!(p.value(zeile, tk) == neu))
            p.setValue(zeile, tk, neu);
        stueckpreisNeu(doc, zeile);
    };
    Decimal summe;
    for (const PufferPosition& z : positionen) {
        const Decimal bezug = art == Verteilung::NachPreis ? feld(z.zeile, D::adt_nvk) : feld(z.zeile, D::adt_ngew);
        const Decimal anteil = rounded(times(f, bezug), 2);
        setzeAnteil(z.zeile, anteil);
        // Shares are per unit, so each counts times its quantity. The sum uses the rounded shares,
        // which is what makes the rounding difference visible.
        summe = plus(summe, times(feld(z.zeile, D::adt_nmenge), anteil));
    }
    // The remainder of the rounding, with the price following the share.
    const Decimal rest = minus(summe, kosten);
    if (!rest.isZero()) {
        for (const PufferPosition& z : positionen) {
            const Decimal menge = feld(z.zeile, D::adt_nmenge);
            if (menge.isZero())
                continue;
            // The difference is divided by the quantity because the share is per unit. Three lines
            // of quantity 1 with shares of 3.33 sum to 9.99; for costs of 10.00 the rest is -0.01
            // and the first share becomes 3.34. With larger quantities the correction is itself
            // rounded, so a few cents can remain.
            setzeAnteil(z.zeile, rounded(minus(feld(z.zeile, D::adt_ntk), checked(Decimal::div(rest, menge))), 2));
            break;
        }
    }
    // Comes last so that it sees the corrected share and its price.
    pufferwertUebernehmen(doc);
    return true;
}

bool transportkostenVerlassen(SalesDocument& doc, bool geaendert) {
    // Passing through the box without typing spreads nothing.
    if (!geaendert)
        return false;
    // Set before the question, so the mark stays even when nothing can be spread.
    doc.stand.lpricechanged = true;
    const int antwort = frame::basemsgbox(QString::fromUtf8(kVerteilenFrage), frame::ButtonsYesNo | frame::IconQuestion,
                                          QString::fromUtf8(kVerteilenTitel));
    // Any answer other than Yes means by weight; there is no way to cancel the spread at this
    // point.
    return transportVerteilen(doc, antwort == frame::ResultYes ? Verteilung::NachPreis : Verteilung::NachGewicht);
}

}  // namespace mivo::sales
