/*
 * Applies a document discount to the buffered header and positions, and works out the discount
 * that reaches a target price. zielpreis asks for an amount, sets it against the value at discount
 * 0 from wertOhneRabatt, turns the two into a percentage with zielrabatt and hands that to
 * rabattVerlassen, which does the writing. The steps before that only read, so a cancelled or
 * refused target leaves the buffers alone.
 */
#include "sales/panels/Belegrabatt.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/editor/PufferPositionen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

namespace mivo::sales::panels {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const char* rabattFeld(Rabattfeld feld) { return feld == Rabattfeld::InPositionen ? A::auf_nrab : A::auf_nrab2; }

bool rabatteEinrechnen() { return frame::getglobsetting(QStringLiteral("rabatte"), QStringLiteral("0")).trimmed() == u"0"; }

void inPositionen(SalesDocument& doc, const Decimal& rabatt) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const int fix = p.fieldIndex(n(D::adt_lfixpreis));
    const int nummer = p.fieldIndex(n(D::adt_npos));
    const int rab = p.fieldIndex(n(D::adt_nrab));
    const db::Value neu = db::Value::numeric(rabatt, 2);
    for (int zeile = 0; zeile < p.rowCount(); ++zeile) {
        // Rows the cursor hides are left out; they get neither a message nor a new price.
        if (!p.isVisible(zeile))
            continue;
        if (p.value(zeile, fix).toBool()) {
            frame::basemsgbox(festpreisMeldung(p.value(zeile, nummer).toString().trimmed()), frame::IconExclamation);
            continue;
        }
        // The discount is written only where it differs, but the unit price is computed again
        // either way, so a position that already has this discount is repriced too.
        if (!(p.value(zeile, rab) == neu))
            p.setValue(zeile, rab, neu);
        stueckpreisNeu(doc, zeile);
    }
}

}  // namespace

QString festpreisMeldung(const QString& positionsnummer) {
    return QStringLiteral("Position %1: Preis ist fix und wird nicht angepasst!!").arg(positionsnummer);
}

bool rabattVerlassen(SalesDocument& doc, Rabattfeld feld, const Decimal& rabatt) {
    db::Cursor& beleg = doc.auftrag();
    // The comparison runs on the value at two decimals, so the same discount entered again ends
    // here.
    const db::Value neu = db::Value::numeric(rabatt, 2);
    if (beleg.value(n(rabattFeld(feld))) == neu)
        return false;
    // The positions' discount field is the narrower one; a value that does not fit is refused
    // before anything changes.
    requireFits(rabatt, 8, 2, feld == Rabattfeld::InPositionen ? QStringLiteral("Rabatt (in Positionen einrechnen)")
                                                               : QStringLiteral("Rabatt (separat ausweisen)"));
    beleg.setValue(n(rabattFeld(feld)), neu);
    if (feld == Rabattfeld::InPositionen) {
        // Set even when the setting keeps the positions from being repriced.
        doc.stand.lpricechanged = true;
        if (rabatteEinrechnen())
            inPositionen(doc, rabatt);
    }
    // Comes last because the header value follows the positions changed above.
    pufferwertUebernehmen(doc);
    return true;
}

Decimal wertOhneRabatt(SalesDocument& doc, Rabattfeld feld) {
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const int fix = p.fieldIndex(n(D::adt_lfixpreis));
    const int vk = p.fieldIndex(n(D::adt_nvk));
    const int menge = p.fieldIndex(n(D::adt_nmenge));
    const bool einrechnen = feld == Rabattfeld::InPositionen && rabatteEinrechnen();
    std::vector<WertZeile> zeilen;
    for (const PufferPosition& z : zaehlendePufferPositionen(doc)) {
        Decimal preis = p.value(z.zeile, vk).toDecimal();
        if (einrechnen && !p.value(z.zeile, fix).toBool()) {
            PreisEingabe e = pufferPreisEingabe(doc, z.zeile);
            // Only this local set of price inputs gets discount 0; the buffered position keeps its
            // own.
            e.rab = Decimal();
            preis = stueckpreis(e);
        }
        zeilen.push_back({preis, p.value(z.zeile, menge).toDecimal(), z.keinRabatt});
    }
    // For the separate box its own discount is left out; for the positions box the separate
    // discount stays in the calculation.
    const Decimal separat = feld == Rabattfeld::Separat ? Decimal() : doc.auftrag().value(n(A::auf_nrab2)).toDecimal();
    return nettoWert(zeilen, separat);
}

std::optional<Decimal> zielrabatt(const Decimal& ziel, const Decimal& basis) {
    if (!(ziel > Decimal()) || !(basis > Decimal()))
        return std::nullopt;
    // Target 900 on a value of 1000 gives 900 × 100 / 1000 = 90 and so a discount of 10; target
    // 1100 gives −10, a surcharge.
    const Decimal anteil = checked(Decimal::div(times(ziel, Decimal(100)), basis));
    return rounded(minus(Decimal(100), anteil), 2);
}

Decimal betragLesen(const QString& text) {
    QString t = text.trimmed();
    // With a comma present, points are thousands marks: "1.234,56" becomes "1234.56". Without one,
    // a point is the decimal mark.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return Decimal::parse(t).value_or(Decimal());
}

bool zielpreis(SalesDocument& doc, Rabattfeld feld) {
    const Decimal aktuell = doc.auftrag().value(n(A::auf_nwert)).toDecimal();
    // The preset is the value at discount 0, computed from the buffers without writing.
    const QString vorgabe = wertOhneRabatt(doc, feld).toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
    const std::optional<QString> antwort = frame::inputOrCancel(QStringLiteral("mivo"), n(kZielpreisFrage), vorgabe);
    if (!antwort)
        return false;
    const QString text = antwort->trimmed();
    // The preset taken unchanged, or the current value typed: the discount stays as it is.
    if (text == vorgabe || betragLesen(text) == aktuell)
        return false;
    const std::optional<Decimal> rabatt = zielrabatt(betragLesen(text), wertOhneRabatt(doc, feld));
    if (!rabatt) {
        frame::basemsgbox(n(kWertNull), frame::IconStop, QStringLiteral("Achtung"));
        return false;
    }
    return rabattVerlassen(doc, feld, *rabatt);
}

}  // namespace mivo::sales::panels
