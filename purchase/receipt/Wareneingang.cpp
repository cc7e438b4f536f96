/*
 * Reads a purchase document and turns its positions and partial deliveries into the rows of the
 * receipt list, without writing anything. One joined query yields a row per stored delivery, or a
 * single row for a position that has none. A second pass adds an empty row for the remainder of
 * each partly delivered position, and a third gives rows without quantity the header place and the
 * current user. kopfLagerort() supplies that header place and so has to run before
 * listeAufbauen(). The small number helpers convert between the German notation of the cells and
 * Decimal.
 */
#include "purchase/receipt/Wareneingang.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::purchase::receipt {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace S = F::bestell;
namespace LP = F::lagerplatz;
using db::Decimal;
using stock::minus;
using stock::plus;
using stock::toDecimal;

namespace {

// When the value can't be rescaled it is returned unrounded, so a quantity is never lost through
// rounding.
Decimal gerundet(const Decimal& d, int stellen) { return d.rescaled(stellen).value_or(d); }
// A stored date as the row shows it: the empty date stays invalid on either engine, so that OK
// dates an untouched delivery by the server's day.
QDate gespeichertesDatum(const QVariant& v) { return db::fromStorage(db::FieldMeta{{}, db::FieldType::Date}, v).toDate(); }
// A product that can't be formed counts as zero, so the row is still built.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
// Dividing by zero gives zero instead of an error, as does a quotient that can't be formed.
Decimal durch(const Decimal& a, const Decimal& b) {
    if (b.isZero())
        return {};
    return Decimal::div(a, b).value_or(Decimal());
}
const Decimal kTausend(1000);

// Cuts at the first carriage return or line feed, at the latest after 80 characters, so a long
// product text fits one list cell. Empty text stays empty.
QString ersteZeile(const QString& text) {
    qsizetype ende = 0;
    while (ende < text.size() && ende < 80 && text.at(ende) != u'\r' && text.at(ende) != u'\n')
        ++ende;
    return text.left(ende);
}

}  // namespace

// Gross decides whether something came, net whether it was enough. With 10 ordered, a delivery of
// 4 is partial. If all 4 are claimed, net is 0 but gross is still 4, so the row counts as partial
// and not as red.
bool EingangZeile::teil() const { return liefermenge2.sign() > 0 && Decimal::compare(liefermenge, bestellmenge) < 0; }
bool EingangZeile::rot() const { return liefermenge2.isZero() && Decimal::compare(liefermenge, bestellmenge) < 0; }

std::optional<EingangBeleg> belegLesen(db::Database& database, qint64 besid) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nextid,
                                            S::bes_nstatus, S::bes_ldirekt, S::bes_nadrid, S::bes_naufid, S::bes_mans, S::bes_cbetreff,
                                            S::bes_cabnr, S::kTable, S::bes_nid)
                                    .arg(database.falseLiteral()),
                                {besid});
    // A document marked as deleted is treated like one that doesn't exist.
    if (!q.next())
        return std::nullopt;
    const db::Row row(q);
    EingangBeleg b;
    b.besid = besid;
    b.nextid = row.id(S::bes_nextid);
    b.status = row.value(S::bes_nstatus).toInt();
    b.direkt = db::fromVariant(row.value(S::bes_ldirekt)).toBool();
    b.adrid = row.id(S::bes_nadrid);
    b.naufid = row.id(S::bes_naufid);
    b.anschrift = row.text(S::bes_mans);
    b.betreff = row.text(S::bes_cbetreff).trimmed();
    b.abnr = row.text(S::bes_cabnr).trimmed();
    return b;
}

std::optional<QString> lagerortName(db::Database& database, qint64 lplid) {
    // Zero stands for "no place" throughout the list, so no query is spent on it.
    if (lplid <= 0)
        return std::nullopt;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", LP::lpl_cbez, LP::kTable, LP::lpl_nid)
                                    .arg(database.falseLiteral()),
                                {lplid});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

void kopfLagerort(db::Database& database, EingangKopf& kopf) {
    // A setting that is no number also converts to 0 and so leads to the standard place.
    qint64 id = frame::getsetting(QStringLiteral("Default_Lagerort"), QStringLiteral("0")).toString().trimmed().toLongLong();
    if (id == 0) {
        // If several places carry the standard mark, the lowest id wins, which keeps the choice
        // stable between openings.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", LP::lpl_nid, LP::kTable,
                                                LP::lpl_lstd, LP::lpl_nid)
                                        .arg(database.falseLiteral(), database.trueLiteral()));
        if (q.next())
            id = q.value(0).toLongLong();
    }
    // Cleared first, so the header never keeps an old place when the lookup below finds none.
    kopf.lplid = 0;
    kopf.lagerort.clear();
    // The id is checked here even when it comes from the setting. A configured place that was
    // deleted leaves the header empty; the standard place isn't tried, as the id wasn't 0.
    if (const std::optional<QString> name = lagerortName(database, id)) {
        kopf.lplid = id;
        kopf.lagerort = *name;
    }
}

std::vector<EingangZeile> listeAufbauen(db::Database& database, qint64 besid, const EingangKopf& kopf, bool nurOffene, int userId) {
    namespace E = F::mengeneinheit;
    namespace V = F::verpackungseinheiten;
    namespace A = F::artikel;
    namespace P = F::person;
    const QString no = database.falseLiteral();
    // One read of the positions with their deliveries and the names the list shows.
    const QString sql =
        db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, ",
                    B::bdt_nid, B::bdt_npos, B::bdt_cartnr, B::bdt_mpos, B::bdt_cabmess, B::bdt_cdin, B::bdt_cwerks, B::bdt_czgnr,
                    B::bdt_nhoch, B::bdt_nmenge, B::bdt_nmenge2, B::bdt_nmenge3, B::bdt_nvpemenge2, B::bdt_ngew, B::bdt_ccharge,
                    B::bdt_clsnr, B::bdt_dldate2, B::bdt_nperid2, B::bdt_nlplid) +
        db::sqlText(u"t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, e.{}, e.{}, v.{}, a.{}, l.{}, p.{} FROM {} d ", T::tei_nid, T::tei_nmenge,
                    T::tei_nmenge3, T::tei_ccharge, T::tei_clsnr, T::tei_ddatum, T::tei_nperid, T::tei_nlplid, E::ein_cbez, E::ein_ntyp,
                    V::vpe_cbez, A::art_llager, LP::lpl_cbez, P::per_cname, B::kTable) +
        db::sqlText(u"LEFT JOIN {} t ON t.{} = d.{} AND t.\"row_deleted\" = %1 LEFT JOIN {} e ON e.{} = d.{} LEFT JOIN {} v ON v.{} = d.{} ",
                    T::kTable, T::tei_nbdtid, B::bdt_nid, E::kTable, E::ein_nid, B::bdt_neinid, V::kTable, V::vpe_nid, B::bdt_nvpeid) +
        db::sqlText(u"LEFT JOIN {} a ON a.{} = d.{} LEFT JOIN {} l ON l.{} = CASE WHEN t.{} IS NULL THEN d.{} ELSE t.{} END ", A::kTable,
                    A::art_nid, B::bdt_nartid, LP::kTable, LP::lpl_nid, T::tei_nid, B::bdt_nlplid, T::tei_nlplid) +
        db::sqlText(u"LEFT JOIN {} p ON p.{} = CASE WHEN t.{} IS NULL THEN d.{} ELSE t.{} END WHERE d.{} = ? AND d.\"row_deleted\" = %1 "
                    u"ORDER BY d.{}, d.{}, t.{}",
                    P::kTable, P::per_nid, T::tei_nid, B::bdt_nperid2, T::tei_nperid, B::bdt_nbesid, B::bdt_npos, B::bdt_nid, T::tei_nid);
    // The single arg() call fills both %1 markers, the one in the join on deliveries and the one
    // in the WHERE clause. Because the deleted mark of a delivery is tested in the join, a
    // position whose deliveries are all deleted still appears, as a position without deliveries.
    QSqlQuery q = database.exec(sql.arg(no), {besid});
    // The places looked up before the first row, each once.
    const db::Row row(q);
    // Column indexes are resolved by field name, so the order of the SELECT list may change
    // without touching the loop. A new field needs an entry both in the query and here.
    const int bdtid = row.column(B::bdt_nid), pos = row.column(B::bdt_npos), artnr = row.column(B::bdt_cartnr),
              produkt = row.column(B::bdt_mpos), abmessungen = row.column(B::bdt_cabmess), norm = row.column(B::bdt_cdin),
              werkstoff = row.column(B::bdt_cwerks), zgnr = row.column(B::bdt_czgnr), nhoch = row.column(B::bdt_nhoch),
              bestellmenge = row.column(B::bdt_nmenge), geliefertSpalte = row.column(B::bdt_nmenge2),
              reklamiert = row.column(B::bdt_nmenge3), vpeMenge = row.column(B::bdt_nvpemenge2), gewicht = row.column(B::bdt_ngew),
              charge = row.column(B::bdt_ccharge), lieferschein = row.column(B::bdt_clsnr), lieferdatum = row.column(B::bdt_dldate2),
              perid = row.column(B::bdt_nperid2), lplid = row.column(B::bdt_nlplid), teiid = row.column(T::tei_nid),
              teilMenge = row.column(T::tei_nmenge), teilReklamiert = row.column(T::tei_nmenge3), teilCharge = row.column(T::tei_ccharge),
              teilLieferschein = row.column(T::tei_clsnr), teilDatum = row.column(T::tei_ddatum), teilPerid = row.column(T::tei_nperid),
              teilLplid = row.column(T::tei_nlplid), einheit = row.column(E::ein_cbez), einTyp = row.column(E::ein_ntyp),
              vpeEinheit = row.column(V::vpe_cbez), artLager = row.column(A::art_llager), lagerort = row.column(LP::lpl_cbez),
              angenommen = row.column(P::per_cname);
    std::vector<EingangZeile> zeilen;
    while (q.next()) {
        EingangZeile z;
        z.bdtid = q.value(bdtid).toLongLong();
        z.pos = q.value(pos).toString().trimmed();
        z.artnr = q.value(artnr).toString().trimmed();
        z.produkt = ersteZeile(q.value(produkt).toString());
        z.abmessungen = q.value(abmessungen).toString().trimmed();
        z.norm = q.value(norm).toString().trimmed();
        z.werkstoff = q.value(werkstoff).toString().trimmed();
        z.zgnr = q.value(zgnr).toString().trimmed();
        z.nhoch = stock::toDecimal(q.value(nhoch));
        z.bestellmenge = stock::toDecimal(q.value(bestellmenge));
        // This is the gross total of the whole position, repeated on each of its delivery rows;
        // the quantity of a single delivery comes from the joined table further down.
        const Decimal geliefert = stock::toDecimal(q.value(geliefertSpalte));
        z.reklamiert = stock::toDecimal(q.value(reklamiert));
        z.vpeMenge = stock::toDecimal(q.value(vpeMenge));
        z.einzelgewicht = stock::toDecimal(q.value(gewicht));
        if (!z.einzelgewicht.isZero())
            z.einzelgewicht = gerundet(z.einzelgewicht, 3);
        const QVariant teil = q.value(teiid);
        const bool mitTeil = !teil.isNull();
        // Claimed goods don't count as received. With 10 ordered, 10 delivered and 2 claimed, net
        // is 8, so the position isn't complete and `offen` is 10 - 10 + 2 = 2. With 12 delivered
        // and none claimed it is complete and `offen` is -2.
        z.komplett = Decimal::compare(minus(geliefert, z.reklamiert), z.bestellmenge) >= 0;
        z.offen = stock::plus(minus(z.bestellmenge, geliefert), z.reklamiert);
        // A stored delivery supplies its own quantity, note, date, receiver and place; otherwise
        // the position's fields are used. The CASE expressions in the query make the same choice
        // for the names of place and receiver, so both must be changed together.
        if (mitTeil) {
            z.teiid = teil.toLongLong();
            z.liefermenge2 = stock::toDecimal(q.value(teilMenge));
            z.zeileReklamiert = toDecimal(q.value(teilReklamiert));
            z.liefermenge = minus(z.liefermenge2, z.zeileReklamiert);
            z.charge = q.value(teilCharge).toString().trimmed();
            z.lieferschein = q.value(teilLieferschein).toString().trimmed();
            z.lieferdatum = gespeichertesDatum(q.value(teilDatum));
            z.perid = q.value(teilPerid).toLongLong();
            z.lplid = q.value(teilLplid).toLongLong();
        } else {
            // `teiid` stays unset in this branch, which is what positionsZeile() tests in the pass
            // below.
            z.liefermenge2 = geliefert;
            z.zeileReklamiert = z.reklamiert;
            z.liefermenge = minus(geliefert, z.reklamiert);
            z.charge = q.value(charge).toString().trimmed();
            z.lieferschein = q.value(lieferschein).toString().trimmed();
            z.lieferdatum = gespeichertesDatum(q.value(lieferdatum));
            z.perid = q.value(perid).toLongLong();
            z.lplid = q.value(lplid).toLongLong();
        }
        z.einheit = q.value(einheit).toString().trimmed();
        z.einTyp = q.value(einTyp).toInt();
        z.vpeEinheit = q.value(vpeEinheit).toString().trimmed();
        z.artLager = db::fromVariant(q.value(artLager)).toBool();
        z.lagerort = q.value(lagerort).toString().trimmed();
        z.angenommen = z.perid != 0 ? q.value(angenommen).toString().trimmed() : QString();
        // Most positions have neither length nor weight: no arithmetic for them.
        if (!z.nhoch.isZero()) {
            // The stored length is in millimetres and shown in metres: 2500 with 4 usable pieces
            // gives 2.5 single and 10 in total.
            z.einzellaenge = gerundet(durch(z.nhoch, kTausend), 3);
            z.gesamtlaenge = gerundet(durch(mal(z.nhoch, z.liefermenge), kTausend), 3);
        }
        // The weight is based on the ordered quantity, whereas the total length above follows the
        // delivered one.
        if (!z.einzelgewicht.isZero())
            z.gewicht = gerundet(mal(z.bestellmenge, z.einzelgewicht), 3);
        zeilen.push_back(std::move(z));
    }
    // Partly delivered positions: a position row becomes the takeover, and a new row offers the rest.
    std::vector<EingangZeile> neu;
    // Walks the rows position by position, with `j` ending up behind the last row of the group.
    // This needs all rows of a position to be adjacent, which the ORDER BY on position number and
    // position id provides.
    for (std::size_t i = 0; i < zeilen.size();) {
        std::size_t j = i;
        Decimal brutto, netto;
        while (j < zeilen.size() && zeilen[j].bdtid == zeilen[i].bdtid) {
            brutto = stock::plus(brutto, zeilen[j].liefermenge2);
            netto = stock::plus(netto, zeilen[j].liefermenge);
            ++j;
        }
        // Only a position that has received something and is still short gets an extra row. With
        // 10 ordered and 4 delivered, net 4 is below 10 and a row for the rest is added. An
        // untouched position has gross 0 and already offers its own row for entry.
        if (brutto.sign() > 0 && Decimal::compare(netto, zeilen[i].bestellmenge) < 0) {
            // The pointer into `zeilen` stays valid because new rows are gathered in `neu`;
            // appending to `zeilen` inside this loop could move the elements and shift the groups.
            EingangZeile* vorlage = &zeilen[i];
            for (std::size_t k = i; k < j; ++k)
                if (zeilen[k].positionsZeile()) {
                    // Id 0 takes the row out of the "position without deliveries" kind, and
                    // `uebernahme` tells it apart from the new row, which also carries 0.
                    zeilen[k].teiid = 0;
                    zeilen[k].uebernahme = true;
                    vorlage = &zeilen[k];
                }
            // The copy brings along article data, open quantity and place; what belongs to the
            // earlier delivery is cleared below.
            EingangZeile n = *vorlage;
            n.teiid = 0;
            n.uebernahme = false;
            n.zeileReklamiert = Decimal();
            n.liefermenge = Decimal();
            n.liefermenge2 = Decimal();
            n.charge.clear();
            n.lieferschein.clear();
            n.lieferdatum = QDate();
            neu.push_back(std::move(n));
        }
        i = j;
    }
    const bool ergaenzt = !neu.empty();
    for (EingangZeile& n : neu)
        zeilen.push_back(std::move(n));
    // The added rows sit at the end and have to move to their positions. A stable sort keeps the
    // stored deliveries in their order and puts the new row after them, since both compare equal
    // within one position.
    if (ergaenzt)
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const EingangZeile& a, const EingangZeile& b) {
        return a.pos != b.pos ? a.pos < b.pos : a.bdtid < b.bdtid;
    });
    for (EingangZeile& z : zeilen) {
        if (!z.liefermenge.isZero())
            continue;
        // Without a header place, the row keeps the one read from the tables.
        if (kopf.lplid != 0) {
            z.lplid = kopf.lplid;
            z.lagerort = kopf.lagerort;
        }
        z.angenommen.clear();
        z.perid = userId;
    }
    // Filtering comes last, so a partly delivered position loses its delivery rows but keeps the
    // added row for the remainder.
    if (nurOffene)
        std::erase_if(zeilen, [](const EingangZeile& z) { return !z.liefermenge.isZero(); });
    return zeilen;
}

// Empty text is zero, not an error. The comma decides the notation: "1.234,5" becomes 1234.5,
// while "1.234" has no comma and is read as 1.234.
std::optional<Decimal> mengeLesen(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return Decimal();
    // German notation: dots group thousands, the comma is the decimal mark.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return Decimal::parse(t);
}

// A stored 2.500 is shown as "2,5". No thousands separators are written, and mengeLesen() can read
// the result back.
QString mengeText(const Decimal& menge) {
    QString t = menge.normalized().toString();
    t.replace(u'.', u',');
    return t;
}

}  // namespace mivo::purchase::receipt
