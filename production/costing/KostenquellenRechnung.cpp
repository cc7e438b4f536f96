/*
 * Costs incoming invoices in two ways that do not overlap. kostenzeilen takes the single cost
 * lines, applies the invoice's discount and the supplier's surcharge and also lets lines without
 * invoice through; rechnungenOhneKostenzeilen takes the net total of those invoices that no live
 * cost line names. Each collects cost lines and bookings in one contribution and answers nullopt
 * if no line came about.
 */
#include "production/costing/KostenquellenMaterf.h"
#include "production/costing/KostenquellenSchritte.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::production::costing::quellen {

namespace M = mivo::fields::materf;
namespace E = mivo::fields::eingangsrg;
namespace R = mivo::fields::adresse;
using namespace articles::rechnen;

namespace {
// Adds a percentage on top: 200 with 15 gives 230.
Decimal prozentDazu(const Decimal& wert, const Decimal& prozent) { return add(wert, div(mul(wert, prozent), zahl(100))); }
}  // namespace

std::optional<Istbeitrag> kostenzeilen(Kontext& k) {
    Istbeitrag beitrag;
    for (const Materfzeile& z : materfLesen(k, Zeilenart::ausser_sollwerte)) {
        // The period is tested on the invoice date, so lines without invoice pass whatever the
        // period. The rows marked -1 pass here too, the same ones that manuelleIstwerte reads.
        if (z.ergid > 0 && (!z.mitRechnung || !k.imZeitraum(z.rgdatum)))
            continue;
        const bool rechnung = z.ergid > 0;
        // A credit note turns the sign of both value and net value. Lines without invoice get
        // factor 1 and no discount or surcharge.
        const Decimal faktor = rechnung && z.gutschrift ? zahl(-1) : zahl(1);
        const Decimal rabatt = rechnung ? z.rgRabatt : Decimal();
        const Decimal zuschlag = rechnung ? z.zuschlag : Decimal();
        const Decimal restanteil = div(sub(zahl(100), rabatt), zahl(100));
        const Decimal brutto = runden(mul(z.menge, z.preisf), 2);
        // Surcharge first, then discount, rounded once after both. Quantity 2 at 50 is 100; a
        // surcharge of 10 makes 110, a discount of 5 leaves 104.50, and a credit note makes it
        // -104.50.
        Decimal wert = mul(runden(mul(mul(brutto, add(zahl(1), div(zuschlag, zahl(100)))), restanteil), 2), faktor);
        // The article's mark-up applies to the value only: 104.50 with 20 percent becomes 125.40,
        // while netto below stays as it is.
        if (k.basis.vkStattEk)
            wert = prozentDazu(wert, z.aufschlagVk);
        // The net value starts from the price instead of the post-costing price and takes the
        // discount but no surcharge: 2 at 40 with a discount of 5 gives 76.00.
        const Decimal netto = mul(runden(mul(runden(mul(z.menge, z.preis), 2), restanteil), 2), faktor);

        nk::Kostenzeile l;
        // The two units change places: the line's second unit is shown first.
        l.einheit = k.stamm.einheit(z.einheit2);
        l.einheit2 = k.stamm.einheit(z.einheit);
        l.vorgang = !rechnung ? QStringLiteral("manuell") : z.gutschrift ? QStringLiteral("Eingangsgutschrift") : QStringLiteral("Eingangsrechnung");
        l.lieferant = rechnung ? z.match : QString();
        l.kgpreis = z.ek;
        l.gewicht = z.gewicht;
        l.nr = l.rgnr = rechnung ? z.rgnr : QString();
        l.menge = z.menge;
        l.wert = wert;
        l.gruppe = k.stamm.kostenart(z.grpid).name;
        l.nid = rechnung ? z.ergid : 0;
        l.art = 2;
        l.text = z.bez;
        l.text2 = z.langtext;
        l.datum = rechnung ? z.rgdatum : QDate();
        // With a position given its lines show no position number.
        l.pos = k.position() == 0 ? k.posnr.value(z.position).trimmed() : QString();
        l.teuzu = z.tz, l.rabatt = z.rab, l.lz = z.lz, l.sz = z.sz, l.tza = z.tza, l.tzb = z.tzb;
        beitrag.zeilen.push_back(std::move(l));
        beitrag.buchen(k.stamm.kostenart(z.grpid).art, wert, netto, z.menge, z.elektroteil ? Teil::elektro : Teil::mech);
    }
    if (beitrag.zeilen.empty())
        return std::nullopt;
    return beitrag;
}

std::optional<Istbeitrag> rechnungenOhneKostenzeilen(Kontext& k) {
    // Invoices are found through the family alone, so without one there is nothing to look for.
    if (k.familie.isEmpty())
        return std::nullopt;
    // The order matters: both dates come before the family in the query text. A single live cost
    // line is enough for NOT EXISTS to exclude an invoice, even one that kostenzeilen leaves out.
    QVariantList p{k.von, k.bis};
    p += k.familie;
    QSqlQuery q = k.db.exec(
        db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, r.{}, r.{} FROM {} e "
                    u"LEFT JOIN {} r ON r.{} = e.{} AND r.\"row_deleted\" = %1 "
                    u"WHERE e.\"row_deleted\" = %1 AND e.{} >= ? AND e.{} <= ? AND e.{} IN %2 "
                    u"AND NOT EXISTS (SELECT 1 FROM {} m WHERE m.{} = e.{} AND m.\"row_deleted\" = %1) ORDER BY e.{}",
                    E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_ddatum, E::erg_nrgnetto, E::erg_ngrpid, R::adr_cmatch, R::adr_nzuschlag,
                    E::kTable, R::kTable, R::adr_nid, E::erg_nadrid, E::erg_ddatum, E::erg_ddatum, E::erg_naufid, M::kTable, M::maf_nergid,
                    E::erg_nid, E::erg_nid)
            .arg(k.live(), inListe(k.familie.size())),
        p);
    Istbeitrag beitrag;
    while (q.next()) {
        const bool gutschrift = q.value(1).toInt() == 1;
        // The sign is turned here, before the surcharge, so both amounts of a credit note are
        // negative: 1000 with a surcharge of 3 gives -1000 net and a value of -1030.
        const Decimal netto = gutschrift ? -dez(q, 4) : dez(q, 4);
        const Decimal wert = mul(netto, add(zahl(1), div(dez(q, 7), zahl(100))));
        const Kostenart art = k.stamm.kostenart(id(q, 5));
        nk::Kostenzeile l;
        l.vorgang = gutschrift ? QStringLiteral("Eingangsgutschrift Gesamt") : QStringLiteral("Eingangsrechnung Gesamt");
        l.lieferant = text(q, 6).trimmed();
        l.nr = text(q, 2).trimmed();
        // The whole invoice is one lump sum, so the line shows quantity 1.
        l.menge = Decimal(1);
        l.wert = wert;
        l.gruppe = art.name;
        l.nid = id(q, 0);
        l.datum = datum(q, 3);
        l.art = 2;
        beitrag.zeilen.push_back(std::move(l));
        // Labour counts no hours here, and all material counts as other parts.
        beitrag.buchen(art.art, wert, netto, Decimal(), Teil::mech);
    }
    if (beitrag.zeilen.empty())
        return std::nullopt;
    return beitrag;
}

}  // namespace mivo::production::costing::quellen
