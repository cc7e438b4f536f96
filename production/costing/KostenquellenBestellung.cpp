/*
 * Turns purchase positions into actual costs and into the list of delivered goods. bestellzeilen
 * gathers the positions through lesen, drops repeats and sorts them; bestellungen then walks the
 * result twice, first for the delivered values in nk::Summen and kalkdetails2, then for the
 * ordered values still open, which it returns as an Istbeitrag. mitKostenzeile supplies the
 * positions that cost lines refer to, so that their taken-over quantity is not counted a second
 * time.
 */
#include "production/costing/KostenquellenSchritte.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <QSet>
#include <algorithm>

namespace mivo::production::costing::quellen {

namespace B = mivo::fields::bestell;
namespace D = mivo::fields::bestelldetails;
namespace V = mivo::fields::auftragbestell;
namespace R = mivo::fields::adresse;
namespace A = mivo::fields::artikel;
namespace M = mivo::fields::materf;
using namespace articles::rechnen;

namespace {

// One purchase position as read by lesen. verknuepfung holds the id of the linking row, 0 when the
// position was not reached through one; position is the sales position, 0 for rows found through
// the family's orders.
struct Bestellzeile {
    qint64 bdtid = 0, verknuepfung = 0, besid = 0, position = 0, einheit = 0, einheit2 = 0, grpid = 0;
    bool werkvertrag = false, elektroteil = false;
    Decimal bestellt, geliefert, uebernommen, preis, preis2, gewicht, aufschlagVk;
    Decimal tz, rab, lz, sz, tza, tzb;
    QString nummer, pos, match, artnr, text, abmess;
    QDate datum;
};

// The purchase positions of one of the three sources; `menge` and `position` name the columns
// their quantities and sales position come from, `woher` the join and condition.
void lesen(Kontext& k, const QString& mengen, const QString& position, const QString& verbindung, const QString& bedingung,
           const QVariantList& mehr, std::vector<Bestellzeile>& r) {
    // The placeholders bind in the order they stand in the text: the period first, then the values
    // of bedingung, which is appended last.
    QVariantList p{k.von, k.bis};
    p += mehr;
    // The callback reads columns by number, so mengen must supply exactly four columns (2 to 5:
    // ordered, delivered, taken over, link id) and position exactly one (6). A column added or
    // removed in the SELECT shifts the numbers after it.
    zeilenDurchgehen(k.db,
        db::sqlText(u"SELECT d.{}, b.{}, %1, %2, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                    u"d.{}, d.{}, b.{}, b.{}, b.{}, r.{}, r.{}, a.{}, a.{} "
                    u"FROM {} d JOIN {} b ON b.{} = d.{} AND b.\"row_deleted\" = %3 "
                    u"LEFT JOIN {} r ON r.{} = b.{} AND r.\"row_deleted\" = %3 "
                    u"LEFT JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %3 %4 "
                    u"WHERE d.\"row_deleted\" = %3 AND b.{} >= ? AND b.{} <= ? AND b.{} IN (0, 3) AND b.{} = %3 AND d.{} = %3 AND ",
                    D::bdt_nid, B::bes_nid, D::bdt_npreis, D::bdt_npreis2, D::bdt_ngew, D::bdt_neinid, D::bdt_neinid2, D::bdt_ngrpid,
                    D::bdt_ntz, D::bdt_nrab, D::bdt_nlz, D::bdt_nsz, D::bdt_ntza, D::bdt_ntzb, D::bdt_npos, D::bdt_cartnr, D::bdt_mpos,
                    D::bdt_cabmess, B::bes_nextid, B::bes_dbdate, B::bes_nstatus, R::adr_cmatch, R::adr_nzuschlag, A::art_cteilart,
                    A::art_nkalk, D::kTable, B::kTable, B::bes_nid, D::bdt_nbesid, R::kTable, R::adr_nid, B::bes_nadrid, A::kTable,
                    A::art_nid, D::bdt_nartid, B::bes_dbdate, B::bes_dbdate, B::bes_nstatus, B::bes_lohne, D::bdt_lstorno)
                .arg(mengen, position, k.live(), verbindung) +
            bedingung,
        p, [&](const db::ResultRows& q) {
        Bestellzeile z;
        z.bdtid = id(q, 0);
        z.besid = id(q, 1);
        z.bestellt = dez(q, 2);
        z.geliefert = dez(q, 3);
        z.uebernommen = dez(q, 4);
        z.verknuepfung = id(q, 5);
        z.position = id(q, 6);
        // The supplier's surcharge goes into the price here, so later values already contain it: a
        // price of 200 with a surcharge of 5 percent becomes 210.
        z.preis = mul(dez(q, 7), add(zahl(1), div(dez(q, 27), zahl(100))));
        z.preis2 = dez(q, 8);
        z.gewicht = dez(q, 9);
        z.einheit = id(q, 10);
        z.einheit2 = id(q, 11);
        z.grpid = id(q, 12);
        z.tz = dez(q, 13), z.rab = dez(q, 14), z.lz = dez(q, 15), z.sz = dez(q, 16), z.tza = dez(q, 17), z.tzb = dez(q, 18);
        z.pos = text(q, 19).trimmed();
        z.artnr = text(q, 20).trimmed();
        z.text = text(q, 21);
        z.abmess = text(q, 22).trimmed();
        z.nummer = text(q, 23).trimmed();
        z.datum = datum(q, 24);
        // The query admits status 0 and 3; status 3 gives the line the caption of a work contract
        // instead of an order.
        z.werkvertrag = q.value(25).toInt() == 3;
        z.match = text(q, 26).trimmed();
        z.elektroteil = elektro(text(q, 28));
        z.aufschlagVk = dez(q, 29);
        r.push_back(std::move(z));
    });
}

std::vector<Bestellzeile> bestellzeilen(Kontext& k) {
    std::vector<Bestellzeile> r;
    // The position's own quantities; the literal 0 fills the link column, which marks the row as
    // read without a linking row.
    const QString eigene = db::sqlText(u"d.{}, d.{}, d.{}, 0", D::bdt_nmenge, D::bdt_nmenge2, D::bdt_nueber);
    if (!k.positionen.isEmpty()) {
        // First source: purchase positions that name a sales position directly.
        lesen(k, eigene, db::sqlText(u"d.{}", D::bdt_nadtid), {}, db::sqlText(u"d.{} IN ", D::bdt_nadtid) + inListe(k.positionen.size()),
              k.positionen, r);
        // Second source: positions assigned through linking rows. Quantities and sales position
        // come from the link, so one purchase position split over two sales positions gives two
        // rows with their own shares.
        lesen(k, db::sqlText(u"v.{}, v.{}, v.{}, v.{}", V::aub_nmenge, V::aub_nmenge2, V::aub_nueber, V::aub_nid), db::sqlText(u"v.{}", V::aub_nadtid),
              db::sqlText(u"JOIN {} v ON v.{} = d.{} AND v.\"row_deleted\" = %1", V::kTable, V::aub_nbdtid, D::bdt_nid).arg(k.live()),
              db::sqlText(u"v.{} IN ", V::aub_nadtid) + inListe(k.positionen.size()),
              k.positionen, r);
    }
    // Third source: miscellaneous positions without a sales position, found through the orders of
    // the family. They carry position 0, so the filter below removes them when a single position
    // is asked for.
    if (!k.familie.isEmpty())
        lesen(k, eigene, QStringLiteral("0"), {},
              db::sqlText(u"d.{} = 0 AND d.{} = %1 AND b.{} IN ", D::bdt_nadtid, D::bdt_ldiverse, B::bes_naufid).arg(k.live()) +
                  inListe(k.familie.size()),
              k.familie, r);
    // Equal rows count once; with a position given only its own rows stay.
    QSet<std::pair<qint64, qint64>> gesehen;
    // The key pairs the purchase position with its link, so two links of the same purchase
    // position both stay, while a repeat of the same pair goes.
    std::vector<Bestellzeile> eindeutig;
    for (Bestellzeile& z : r)
        if ((k.position() == 0 || z.position == k.position()) && !gesehen.contains({z.bdtid, z.verknuepfung})) {
            gesehen.insert({z.bdtid, z.verknuepfung});
            eindeutig.push_back(std::move(z));
        }
    // Fixes the order of both detail lists: supplier, order number, date, then position text.
    // Being stable, it leaves rows equal in all four in reading order.
    std::stable_sort(eindeutig.begin(), eindeutig.end(), [](const Bestellzeile& a, const Bestellzeile& b) {
        return std::tie(a.match, a.nummer, a.datum, a.pos) < std::tie(b.match, b.nummer, b.datum, b.pos);
    });
    return eindeutig;
}

// The purchase positions that a cost line has taken over.
QSet<qint64> mitKostenzeile(Kontext& k, const std::vector<Bestellzeile>& zeilen) {
    QSet<qint64> r;
    QVariantList ids;
    for (const Bestellzeile& z : zeilen)
        ids << z.bdtid;
    // inListe must not be called with zero values, so an empty list ends here without a query.
    if (ids.isEmpty())
        return r;
    zeilenDurchgehen(k.db,
                     db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN ", M::maf_nbdtid, M::kTable, M::maf_nbdtid)
                             .arg(k.live()) +
                         inListe(ids.size()),
                     ids, [&](const db::ResultRows& q) { r.insert(id(q, 0)); });
    return r;
}

// Fills what the delivered and the ordered lines have in common; quantity, value and price
// conditions are left to the caller, because they differ between the two lists.
nk::Kostenzeile zeileAus(Kontext& k, const Bestellzeile& z, const QString& vorgang) {
    nk::Kostenzeile l;
    l.vorgang = vorgang;
    l.einheit = k.stamm.einheit(z.einheit2);
    l.einheit2 = k.stamm.einheit(z.einheit);
    l.kgpreis = z.preis2;
    l.gewicht = z.gewicht;
    l.lieferant = z.match;
    l.nr = z.nummer + u'-' + z.pos;
    l.gruppe = k.stamm.kostenart(z.grpid).name;
    l.nid = z.besid;
    l.nid2 = z.bdtid;
    l.pos = k.posnr.value(z.position).trimmed();
    // Kind 1 marks a purchase position, which quelleDerZeile opens through nid2, so nid2 must hold
    // the position's id and not the order's.
    l.art = 1;
    // The short text takes the description up to its first line break, while text2 keeps it whole.
    qsizetype ende = 0;
    while (ende < z.text.size() && z.text[ende] != u'\r' && z.text[ende] != u'\n')
        ++ende;
    l.text = z.text.left(ende) + u' ' + z.abmess + u' ' + z.artnr;
    l.text2 = z.text + u'\r' + z.abmess + u' ' + z.artnr;
    l.datum = z.datum;
    return l;
}

}  // namespace

// Writes the delivered totals and kalkdetails2 even when it returns nothing; the result covers
// just the open ordered values. They go past the Istbuch, so a later neustart does not take them
// back.
std::optional<Istbeitrag> bestellungen(Kontext& k, nk::Summen& s, std::vector<nk::Kostenzeile>& kalkdetails2) {
    const std::vector<Bestellzeile> zeilen = bestellzeilen(k);
    Decimal lief, liefElektro;
    for (const Bestellzeile& z : zeilen) {
        const Decimal wert = mul(z.geliefert, z.preis);
        lief = add(lief, wert);
        if (z.elektroteil)
            liefElektro = add(liefElektro, wert);
        // Undelivered positions add nothing to the delivered list but can still appear among the
        // ordered ones below.
        if (z.geliefert > Decimal()) {
            nk::Kostenzeile l = zeileAus(k, z, z.werkvertrag ? QStringLiteral("Werkvertrag") : QStringLiteral("gelief. Bestellung"));
            l.menge = z.geliefert;
            l.wert = wert;
            kalkdetails2.push_back(std::move(l));
        }
    }
    s.nistmat_lief = lief;
    s.nistmat_lief_elektro = runden(liefElektro, 2);
    // The rest is taken as a difference instead of being summed, so the two parts fit the total:
    // 100.004 delivered with 40.00 electrical leaves 60.00.
    s.nistmat_lief_mech = runden(sub(lief, s.nistmat_lief_elektro), 2);

    // With manual actual values the incoming-invoice lines are not costed, so nothing has to be
    // deducted for them and the query is spared.
    const QSet<qint64> uebernommen = k.schalter.erbuchen ? QSet<qint64>() : mitKostenzeile(k, zeilen);
    Istbeitrag beitrag;
    for (const Bestellzeile& z : zeilen) {
        Decimal menge = z.bestellt;
        if (!k.schalter.erbuchen) {
            // The taken-over quantity counts only if a cost line really refers to the position. Of
            // 10 ordered and 4 taken over, 6 remain to be valued; with all 10 taken over the
            // position is left out; without a cost line all 10 count.
            const Decimal genommen = uebernommen.contains(z.bdtid) ? z.uebernommen : Decimal();
            if (genommen >= z.bestellt)
                continue;
            menge = sub(z.bestellt, genommen);
        }
        const Decimal netto = runden(mul(menge, z.preis), 2);
        // When sales prices are wanted, the article's markup is added to the value while the net
        // value stays at cost: 200 net with a markup of 15 gives a value of 230. The result is not
        // rounded again.
        const Decimal wert = k.basis.vkStattEk ? add(netto, div(mul(netto, z.aufschlagVk), zahl(100))) : netto;
        nk::Kostenzeile l = zeileAus(k, z, z.werkvertrag ? QStringLiteral("Werkvertrag") : QStringLiteral("Bestellung"));
        l.menge = z.bestellt;
        l.wert = wert;
        l.teuzu = z.tz, l.rabatt = z.rab, l.lz = z.lz, l.sz = z.sz, l.tza = z.tza, l.tzb = z.tzb;
        beitrag.zeilen.push_back(std::move(l));
        // The cost type decides which total grows; a position whose cost type does not exist
        // counts as material.
        beitrag.buchen(k.stamm.kostenart(z.grpid).art, wert, netto, z.bestellt, z.elektroteil ? Teil::elektro : Teil::mech);
    }
    // An empty result tells the caller not to restart the totals, so earlier contributions and the
    // preset material stay.
    if (beitrag.zeilen.empty())
        return std::nullopt;
    return beitrag;
}

}  // namespace mivo::production::costing::quellen
