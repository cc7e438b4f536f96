/*
 * Spreads a fixed price over a document by giving its discountable positions one common discount.
 * festpreisVerlassen stores the entered price, asks the user if the value changed, and calls
 * festpreisVerteilen, which works on the buffered positions. Failures come back as text in the
 * result and are shown by the caller; they are detected before the first position is written.
 */
#include "sales/documents/editor/Festpreisverteilung.h"

#include "frame/core/GlobalSettings.h"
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

// Writes only a differing value, so leaving the box with the same price adds no edit to the
// buffer.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

}  // namespace

FestpreisVerteilung festpreisVerteilen(SalesDocument& doc, const Decimal& wert) {
    FestpreisVerteilung r;
    db::Cursor& p = doc.cursor(SalesDocument::kPositionen);
    const auto feld = [&](int zeile, const char* name) { return p.value(zeile, p.fieldIndex(n(name))).toDecimal(); };
    const std::vector<PufferPosition> positionen = zaehlendePufferPositionen(doc);
    const bool leistungsstand = rechnungMitLeistungsstand(int(doc.auftrag().value(n(A::auf_nrgtyp)).toInt()));

    // Base values of the discountable lines, totals of the others.
    Decimal basis, fest;
    for (const PufferPosition& z : positionen) {
        const Decimal menge = feld(z.zeile, D::adt_nmenge);
        if (z.keinRabatt) {
            fest = plus(fest, zeilenwert(feld(z.zeile, D::adt_nvk), menge));
            continue;
        }
        // The line's present discount is not passed in, so spreading a second time starts from the
        // undiscounted price instead of stacking discounts.
        PreisEingabe e;
        e.vko = feld(z.zeile, D::adt_nvko);
        e.tk = feld(z.zeile, D::adt_ntk);
        e.tz = feld(z.zeile, D::adt_ntz);
        e.vpe = p.value(z.zeile, p.fieldIndex(n(D::adt_nvpe))).toInt();
        e.mitLeistungsstand = leistungsstand;
        e.fort = feld(z.zeile, D::adt_nfort);
        basis = plus(basis, zeilenwert(stueckpreis(e), menge));
    }
    const Decimal nachBelegrabatt = minus(Decimal(100), doc.auftrag().value(n(A::auf_nrab2)).toDecimal());
    // Both values are divisors below: no discountable value, or a document discount of 100, leaves
    // nothing to calculate with.
    if (basis.isZero() || nachBelegrabatt.isZero()) {
        r.fehler = QStringLiteral("Es gibt keine rabattfähigen Positionen mit einem Wert, auf die der Festpreis verteilt werden kann.");
        return r;
    }
    // The discountable lines' share of the value, before the document's own discount.
    const Decimal anteil = checked(Decimal::div(times(minus(wert, fest), Decimal(100)), nachBelegrabatt));
    // For a price of 1000 with 50 in fixed lines, a document discount of 5 and a base of 1250, the
    // share is 950 * 100 / 95 = 1000, which is 80 percent of the base and gives a discount of 20.
    // A price above the base gives a negative discount, that is a surcharge.
    const Decimal rabatt = rounded(minus(Decimal(100), checked(Decimal::div(times(anteil, Decimal(100)), basis))), 2);
    if (rabatt > Decimal(100)) {
        r.fehler = QStringLiteral("Der Festpreis ist kleiner als die nicht rabattfähigen Positionen; er wurde nicht verteilt.");
        return r;
    }
    requireFits(rabatt, 8, 2, QStringLiteral("Rabatt"));
    const int rab = p.fieldIndex(n(D::adt_nrab));
    for (const PufferPosition& z : positionen) {
        if (z.keinRabatt)
            continue;
        const db::Value neu = db::Value::numeric(rabatt, 2);
        if (!(p.value(z.zeile, rab) == neu))
            p.setValue(z.zeile, rab, neu);
        // Called for an unchanged discount as well, so each discountable line's unit price is
        // worked out anew.
        stueckpreisNeu(doc, z.zeile);
    }
    r.verteilt = true;
    r.rabatt = rabatt;
    return r;
}

bool festpreisVerlassen(SalesDocument& doc, const Decimal& wert) {
    db::Cursor& beleg = doc.auftrag();
    // Has to be determined before the next statement overwrites the old price.
    const bool geaendert = !(beleg.value(n(A::auf_nwert)).toDecimal() == wert);
    setze(beleg, A::auf_nwert, db::Value::numeric(wert, 2));
    if (db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz); zusatz && !zusatz->eof())
        setze(*zusatz, Z::afz_nfestpreiswert, db::Value::numeric(wert, 4));
    // Only a changed value is offered for spreading: leaving the box again changes nothing.
    if (!geaendert || wert.isZero() || frame::getglobsetting(QStringLiteral("AbfrageFestpreis"), QStringLiteral("0")).trimmed() != u"0")
        return false;
    if (frame::basemsgbox(QString::fromUtf8(kFestpreisFrage), frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    const FestpreisVerteilung r = festpreisVerteilen(doc, wert);
    if (!r.verteilt)
        frame::basemsgbox(r.fehler, frame::IconExclamation);
    return r.verteilt;
}

}  // namespace mivo::sales
