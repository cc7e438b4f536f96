/*
 * Loads incoming invoices and splits each into the signed expense and cost-centre lines of the
 * hand-over. khkEingangsListe comes first: it reads the marked invoices with their joined master
 * data, sets aside incomplete ones and fixes sign, booking kind and display order. A row it built
 * is then the input of khkEingangsZeilen, which reads that invoice's cost lines and falls back on
 * the row's own account, booking circle, tax code and cost unit. The stored amounts stay unsigned
 * beside the signed ones, because the check of the cost lines needs the unsigned net amount.
 */
#include "exchange/accounting/KhkEingang.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::exchange::accounting {

namespace E = mivo::fields::eingangsrg;
namespace U = mivo::fields::umsatzsteuer;
namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::konten;
namespace M = mivo::fields::materf;
namespace AU = mivo::fields::auftrag;

using db::Decimal;

namespace {
Decimal dez(const QVariant& v) { return db::storedDecimal(v); }
// A product that cannot be formed becomes a default Decimal instead of an error; plus and runden
// treat their failures in the same way.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(Decimal()); }
// Goes through text with two decimal places and parses it back, so later sums work on the
// two-place figure.
Decimal runden(const Decimal& d) { return Decimal::parse(d.toString(2)).value_or(Decimal()); }
QString trim(const QVariant& v) { return v.toString().trimmed(); }
}  // namespace

// The last argument of leftJustified cuts longer input: "4400" becomes "4400000000", a
// twelve-digit number keeps its first ten digits, and an empty account becomes ten zeros.
QString khkAufwandskonto(const QString& konto) { return konto.trimmed().leftJustified(10, u'0', true); }

KhkEingangsListe khkEingangsListe(db::Database& db, const std::vector<qint64>& ids, bool storno) {
    KhkEingangsListe out;
    // Without ids the statement would end in "IN ()", which is not valid SQL.
    if (ids.empty())
        return out;
    // One placeholder is made per id, so three ids give "?,?,?" and the values are bound in the
    // same order.
    QStringList marken;
    QVariantList params;
    for (qint64 id : ids) {
        marken << QStringLiteral("?");
        params << id;
    }
    // Kept apart so that the message is grouped by what is lacking. An invoice lacking two things
    // appears in two groups.
    QStringList ohneKonto, ohneLieferant, ohneUst;
    // The deletion test of each joined table stands in its ON clause. In the WHERE clause it would
    // drop an invoice whose supplier, rate or account is gone; here the invoice still arrives,
    // with null columns that the loop can test.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, e.{}, "
                                      u"e.{}, u.{}, u.{}, u.{}, u.{}, a.{}, a.{}, k.{}, k.{} FROM {} e "
                                      u"LEFT JOIN {} u ON u.{} = e.{} AND u.\"row_deleted\" = ",
                                      E::erg_nid, E::erg_nart, E::erg_crgnr, E::erg_nrgnetto, E::erg_nmwst, E::erg_nrgbrutto, E::erg_nadrid, E::erg_ddatum,
                                      E::erg_dnetto, E::erg_cbukreis, E::erg_ckostst, E::erg_ckosttr, E::erg_nskt1, E::erg_nskonto1, E::erg_nskt2,
                                      E::erg_nskonto2, E::erg_nkonid, E::erg_nust, U::ums_nid, U::ums_nsatz, U::ums_ccode, U::ums_cbez, AD::adr_nid,
                                      AD::adr_cmatch, KO::kon_nid, KO::kon_ckonto, E::kTable, U::kTable, U::ums_nid, E::erg_nust) +
                              db.falseLiteral() +
                              db::sqlText(u" LEFT JOIN {} a ON a.{} = e.{} AND a.\"row_deleted\" = ", AD::kTable, AD::adr_nid, E::erg_nadrid) +
                              db.falseLiteral() +
                              db::sqlText(u" LEFT JOIN {} k ON k.{} = e.{} AND k.\"row_deleted\" = ", KO::kTable, KO::kon_nid, E::erg_nkonid) +
                              db.falseLiteral() + db::sqlText(u" WHERE e.{} IN (", E::erg_nid) + marken.join(u',') +
                              QStringLiteral(") AND e.\"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY e.{}", E::erg_nid),
                          params);
    const db::Row row(q);
    while (q.next()) {
        const int art = row.value(E::erg_nart).toInt();
        const QString wer = (art == 1 ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ")) + row.text(E::erg_crgnr);
        // An id of 0 means that nothing was assigned. This differs from an id whose record no
        // longer joins, which shows as a null key column.
        const bool keinKonto = row.id(E::erg_nkonid) == 0, keinLieferant = row.id(E::erg_nadrid) == 0, keineUst = row.id(E::erg_nust) == 0;
        if (keinKonto)
            ohneKonto << wer + QStringLiteral(" hat kein Aufwandskonto\n");
        if (keinLieferant)
            ohneLieferant << wer + QStringLiteral(" hat keinen Lieferanten\n");
        if (keineUst)
            ohneUst << wer + QStringLiteral(" hat keine Umsatzsteuer\n");
        // Named ones are left out; so is one whose rate, supplier or account is gone.
        if (keinKonto || keinLieferant || keineUst || row.value(U::ums_nid).isNull() || row.value(AD::adr_nid).isNull() ||
            row.value(KO::kon_nid).isNull())
            continue;
        KhkEingangsRechnung r;
        r.nid = row.id(E::erg_nid);
        r.status = art;
        // Kept as stored, untrimmed; code that compares or prints the number trims it there.
        r.regnr = row.text(E::erg_crgnr);
        r.rgnetto = dez(row.value(E::erg_nrgnetto));
        r.rgmwst = dez(row.value(E::erg_nmwst));
        r.rgbrutto = dez(row.value(E::erg_nrgbrutto));
        r.adresse = row.id(AD::adr_nid);
        r.name = trim(row.value(AD::adr_cmatch));
        r.datum = row.value(E::erg_ddatum).toDate();
        r.faellig = row.value(E::erg_dnetto).toDate();
        r.bukreis = trim(row.value(E::erg_cbukreis));
        r.kostenstelle = trim(row.value(E::erg_ckostst));
        r.kostentraeger = trim(row.value(E::erg_ckosttr));
        r.skontoTage1 = dez(row.value(E::erg_nskt1));
        r.skonto1 = dez(row.value(E::erg_nskonto1));
        r.skontoTage2 = dez(row.value(E::erg_nskt2));
        r.skonto2 = dez(row.value(E::erg_nskonto2));
        r.umsSatz = dez(row.value(U::ums_nsatz));
        r.umsCode = trim(row.value(U::ums_ccode));
        r.umsBez = trim(row.value(U::ums_cbez));
        r.konto = trim(row.value(KO::kon_ckonto));
        // Both cases are 11 characters wide: "Storno" with five blanks, or eleven blanks.
        r.storno = storno ? QStringLiteral("Storno").leftJustified(11) : QString(11, u' ');
        // Type 0 gives 1 and type 1 gives 2; a cancellation run turns these into -1 and -2.
        r.buchNart = (art + 1) * (storno ? -1 : 1);
        // An invoice and a cancelled credit note count positive, a credit note and a cancelled
        // invoice negative. A credit note stored as 100.00 has booking kind 2 and becomes -100.00;
        // in a cancellation run it has kind -2 and becomes 100.00.
        r.faktor = r.buchNart == 1 || r.buchNart == -2 ? 1 : -1;
        const Decimal f(r.faktor);
        r.netto = mal(r.rgnetto, f);
        r.mwst = mal(r.rgmwst, f);
        r.brutto = mal(r.rgbrutto, f);
        out.rechnungen.push_back(r);
    }
    out.fehlend = ohneKonto.join(QString()) + ohneLieferant.join(QString()) + ohneUst.join(QString());
    // Rows equal in name and trimmed number keep the query's order by record id, since the sort is
    // stable.
    std::stable_sort(out.rechnungen.begin(), out.rechnungen.end(), [](const KhkEingangsRechnung& a, const KhkEingangsRechnung& b) {
        const int c = QString::compare(a.name, b.name);
        return c != 0 ? c < 0 : QString::compare(a.regnr.trimmed(), b.regnr.trimmed()) < 0;
    });
    return out;
}

KhkEingangsZeilen khkEingangsZeilen(db::Database& db, const KhkEingangsRechnung& r) {
    // One cost line after its gaps are filled, with the amount still unsigned.
    struct Kostenzeile {
        Decimal betrag;
        QString konto, bukreis, code, traeger;
    };
    std::vector<Kostenzeile> zeilen;
    // The order is joined only for a non-zero order id, so lines without an order cannot pick up
    // an order record by accident.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, a.{} FROM {} m LEFT JOIN {} a ON m.{} <> 0 AND a.{} = m.{} "
                                      u"WHERE m.{} = ? AND m.\"row_deleted\" = ",
                                      M::maf_npreis, M::maf_nmenge, M::maf_naufid, M::maf_ckto, M::maf_cbukreis, M::maf_ccode, AU::auf_cfaufnr, M::kTable,
                                      AU::kTable, M::maf_naufid, AU::auf_nid, M::maf_naufid, M::maf_nergid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY m.{}", M::maf_nid),
                          {r.nid});
    const db::Row row(q);
    Decimal summe;
    while (q.next()) {
        Kostenzeile z;
        // Brought to two places before summing, so the check against the net amount uses the very
        // figures that are written later.
        z.betrag = runden(mal(dez(row.value(M::maf_npreis)), dez(row.value(M::maf_nmenge))));
        z.konto = trim(row.value(M::maf_ckto));
        z.bukreis = trim(row.value(M::maf_cbukreis));
        z.code = trim(row.value(M::maf_ccode));
        // The order id decides, not the text: a line with an order takes that order's number, and
        // only a line without one takes the invoice's cost unit.
        z.traeger = row.id(M::maf_naufid) != 0 ? trim(row.value(AU::auf_cfaufnr)) : r.kostentraeger;
        if (z.konto.isEmpty())
            z.konto = r.konto;
        if (z.bukreis.isEmpty())
            z.bukreis = r.bukreis;
        if (z.code.isEmpty())
            z.code = r.umsCode;
        summe = plus(summe, z.betrag);
        zeilen.push_back(z);
    }
    KhkEingangsZeilen out;
    const Decimal f(r.faktor);
    // The comparison has no tolerance. For a net amount of 100.00, lines of 60.00 and 40.00 are
    // used, while 60.00 and 39.99 lead to one expense and one cost-centre line over the full
    // 100.00.
    if (zeilen.empty() || !(summe == r.rgnetto)) {
        out.aufwand.push_back({khkAufwandskonto(r.konto), r.bukreis, r.umsCode, mal(r.rgnetto, f)});
        out.kosten.push_back({r.kostenstelle, r.kostentraeger, khkAufwandskonto(r.konto), mal(r.rgnetto, f)});
        return out;
    }
    out.ausKostenzeilen = true;
    // Grouped in the order of the keys' values, as the accounting package expects them sorted.
    QMap<std::tuple<QString, QString, QString>, Decimal> aufwand, kosten;
    // Each amount goes into both maps, so both kinds of line add up to the same net. Lines of
    // 60.00 and 40.00 on one account, circle and code but with different orders give one expense
    // line of 100.00 and two cost-centre lines.
    for (const Kostenzeile& z : zeilen) {
        // Filled before it becomes a key, so "4400" and "44000" fall into the same group.
        const QString konto = khkAufwandskonto(z.konto);
        auto& a = aufwand[{konto, z.bukreis, z.code}];
        a = plus(a, z.betrag);
        auto& k = kosten[{r.kostenstelle, z.traeger, konto}];
        k = plus(k, z.betrag);
    }
    // The sign is applied only now, after the unsigned amounts have been checked and grouped.
    for (auto it = aufwand.cbegin(); it != aufwand.cend(); ++it)
        out.aufwand.push_back({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), mal(it.value(), f)});
    for (auto it = kosten.cbegin(); it != kosten.cend(); ++it)
        out.kosten.push_back({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), mal(it.value(), f)});
    return out;
}

}  // namespace mivo::exchange::accounting
