#include "purchase/receipt/Wareneingang.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/Database.h"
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

Decimal gerundet(const Decimal& d, int stellen) { return d.rescaled(stellen).value_or(d); }
// A stored date as the row shows it: the empty date stays invalid on either engine, so that OK
// dates an untouched delivery by the server's day.
QDate gespeichertesDatum(const QVariant& v) { return db::fromStorage(db::FieldMeta{{}, db::FieldType::Date}, v).toDate(); }
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal durch(const Decimal& a, const Decimal& b) {
    if (b.isZero())
        return {};
    return Decimal::div(a, b).value_or(Decimal());
}
const Decimal kTausend(1000);

QString ersteZeile(const QString& text) {
    qsizetype ende = 0;
    while (ende < text.size() && ende < 80 && text.at(ende) != u'\r' && text.at(ende) != u'\n')
        ++ende;
    return text.left(ende);
}

}  // namespace

bool EingangZeile::teil() const { return liefermenge2.sign() > 0 && Decimal::compare(liefermenge, bestellmenge) < 0; }
bool EingangZeile::rot() const { return liefermenge2.isZero() && Decimal::compare(liefermenge, bestellmenge) < 0; }

std::optional<EingangBeleg> belegLesen(db::Database& database, qint64 besid) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nextid,
                                            S::bes_nstatus, S::bes_ldirekt, S::bes_nadrid, S::bes_naufid, S::bes_mans, S::bes_cbetreff,
                                            S::bes_cabnr, S::kTable, S::bes_nid)
                                    .arg(database.falseLiteral()),
                                {besid});
    if (!q.next())
        return std::nullopt;
    EingangBeleg b;
    b.besid = besid;
    b.nextid = q.value(0).toLongLong();
    b.status = q.value(1).toInt();
    b.direkt = db::fromVariant(q.value(2)).toBool();
    b.adrid = q.value(3).toLongLong();
    b.naufid = q.value(4).toLongLong();
    b.anschrift = q.value(5).toString();
    b.betreff = q.value(6).toString().trimmed();
    b.abnr = q.value(7).toString().trimmed();
    return b;
}

std::optional<QString> lagerortName(db::Database& database, qint64 lplid) {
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
    qint64 id = frame::getsetting(QStringLiteral("Default_Lagerort"), QStringLiteral("0")).toString().trimmed().toLongLong();
    if (id == 0) {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", LP::lpl_nid, LP::kTable,
                                                LP::lpl_lstd, LP::lpl_nid)
                                        .arg(database.falseLiteral(), database.trueLiteral()));
        if (q.next())
            id = q.value(0).toLongLong();
    }
    kopf.lplid = 0;
    kopf.lagerort.clear();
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
    QSqlQuery q = database.exec(sql.arg(no), {besid});
    std::vector<EingangZeile> zeilen;
    while (q.next()) {
        EingangZeile z;
        z.bdtid = q.value(0).toLongLong();
        z.pos = q.value(1).toString().trimmed();
        z.artnr = q.value(2).toString().trimmed();
        z.produkt = ersteZeile(q.value(3).toString());
        z.abmessungen = q.value(4).toString().trimmed();
        z.norm = q.value(5).toString().trimmed();
        z.werkstoff = q.value(6).toString().trimmed();
        z.zgnr = q.value(7).toString().trimmed();
        z.nhoch = stock::toDecimal(q.value(8));
        z.bestellmenge = stock::toDecimal(q.value(9));
        const Decimal geliefert = stock::toDecimal(q.value(10));
        z.reklamiert = stock::toDecimal(q.value(11));
        z.vpeMenge = stock::toDecimal(q.value(12));
        z.einzelgewicht = stock::toDecimal(q.value(13));
        if (!z.einzelgewicht.isZero())
            z.einzelgewicht = gerundet(z.einzelgewicht, 3);
        const bool mitTeil = !q.value(19).isNull();
        z.komplett = Decimal::compare(minus(geliefert, z.reklamiert), z.bestellmenge) >= 0;
        z.offen = stock::plus(minus(z.bestellmenge, geliefert), z.reklamiert);
        if (mitTeil) {
            z.teiid = q.value(19).toLongLong();
            z.liefermenge2 = stock::toDecimal(q.value(20));
            z.zeileReklamiert = toDecimal(q.value(21));
            z.liefermenge = minus(z.liefermenge2, z.zeileReklamiert);
            z.charge = q.value(22).toString().trimmed();
            z.lieferschein = q.value(23).toString().trimmed();
            z.lieferdatum = gespeichertesDatum(q.value(24));
            z.perid = q.value(25).toLongLong();
            z.lplid = q.value(26).toLongLong();
        } else {
            z.liefermenge2 = geliefert;
            z.zeileReklamiert = z.reklamiert;
            z.liefermenge = minus(geliefert, z.reklamiert);
            z.charge = q.value(14).toString().trimmed();
            z.lieferschein = q.value(15).toString().trimmed();
            z.lieferdatum = gespeichertesDatum(q.value(16));
            z.perid = q.value(17).toLongLong();
            z.lplid = q.value(18).toLongLong();
        }
        z.einheit = q.value(27).toString().trimmed();
        z.einTyp = q.value(28).toInt();
        z.vpeEinheit = q.value(29).toString().trimmed();
        z.artLager = db::fromVariant(q.value(30)).toBool();
        z.lagerort = q.value(31).toString().trimmed();
        z.angenommen = z.perid != 0 ? q.value(32).toString().trimmed() : QString();
        // Most positions have neither length nor weight: no arithmetic for them.
        if (!z.nhoch.isZero()) {
            z.einzellaenge = gerundet(durch(z.nhoch, kTausend), 3);
            z.gesamtlaenge = gerundet(durch(mal(z.nhoch, z.liefermenge), kTausend), 3);
        }
        if (!z.einzelgewicht.isZero())
            z.gewicht = gerundet(mal(z.bestellmenge, z.einzelgewicht), 3);
        zeilen.push_back(std::move(z));
    }
    // Partly delivered positions: a position row becomes the takeover, and a new row offers the rest.
    std::vector<EingangZeile> neu;
    for (std::size_t i = 0; i < zeilen.size();) {
        std::size_t j = i;
        Decimal brutto, netto;
        while (j < zeilen.size() && zeilen[j].bdtid == zeilen[i].bdtid) {
            brutto = stock::plus(brutto, zeilen[j].liefermenge2);
            netto = stock::plus(netto, zeilen[j].liefermenge);
            ++j;
        }
        if (brutto.sign() > 0 && Decimal::compare(netto, zeilen[i].bestellmenge) < 0) {
            EingangZeile* vorlage = &zeilen[i];
            for (std::size_t k = i; k < j; ++k)
                if (zeilen[k].positionsZeile()) {
                    zeilen[k].teiid = 0;
                    zeilen[k].uebernahme = true;
                    vorlage = &zeilen[k];
                }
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
    if (ergaenzt)
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const EingangZeile& a, const EingangZeile& b) {
        return a.pos != b.pos ? a.pos < b.pos : a.bdtid < b.bdtid;
    });
    for (EingangZeile& z : zeilen) {
        if (!z.liefermenge.isZero())
            continue;
        if (kopf.lplid != 0) {
            z.lplid = kopf.lplid;
            z.lagerort = kopf.lagerort;
        }
        z.angenommen.clear();
        z.perid = userId;
    }
    if (nurOffene)
        std::erase_if(zeilen, [](const EingangZeile& z) { return !z.liefermenge.isZero(); });
    return zeilen;
}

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

QString mengeText(const Decimal& menge) {
    QString t = menge.normalized().toString();
    t.replace(u'.', u',');
    return t;
}

}  // namespace mivo::purchase::receipt
