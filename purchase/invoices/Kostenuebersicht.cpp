/*
 * Adds up an invoice's cost lines in one pass over a single query, so that the totals can be held
 * against the typed invoice amounts. Each line feeds its group of the cost grid, the undiscounted
 * control sum and the gross; the discounted net is derived from the sums after the loop. Rounding
 * and the treatment of negative VAT rates come from the invoice arithmetic, which keeps both sides
 * comparable.
 */
#include "purchase/invoices/Kostenuebersicht.h"

#include "purchase/materials/Materfzeilen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "purchase/invoices/Rechnungsbetraege.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <tuple>

namespace mivo::purchase::invoices {

namespace M = mivo::fields::materf;
namespace G = mivo::fields::stugrp;
namespace U = mivo::fields::umsatzsteuer;
using purchase::materials::dezimal;
using db::Decimal;

namespace {
// Freight and difference lines are recognised by their text alone, ignoring case and outer blanks;
// a text such as "Fracht Mai" is discounted like any other line.
bool frachtOderDifferenz(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("fracht") || t == QLatin1String("differenz");
}
}  // namespace

Kostenuebersicht kostenuebersicht(db::Database& db, qint64 ergid, const Decimal& rabatt, const Decimal& satz1) {
    // The left joins keep lines whose cost type or VAT rate is missing or deleted; an inner join
    // would drop their cost from the control sum.
    static const QString sqlVorlage = db::sqlText(
        u"SELECT m.{}, COALESCE(g.{}, ''), m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, u.{} FROM {} m "
        u"LEFT JOIN {} g ON g.{} = m.{} AND g.\"row_deleted\" = %1 "
        u"LEFT JOIN {} u ON u.{} = m.{} AND m.{} <> 0 AND u.\"row_deleted\" = %1 "
        u"WHERE m.{} = ? AND m.{} >= 0 AND m.\"row_deleted\" = %1",
        M::maf_ngrpid, G::grp_cbez, M::maf_nkalk3, M::maf_nrab, M::maf_nmenge, M::maf_npreiso, M::maf_npreisf, M::maf_npreis,
        M::maf_cbez, U::ums_nsatz, M::kTable, G::kTable, G::grp_nid, M::maf_ngrpid, U::kTable, U::ums_nid, M::maf_nust, M::maf_nust,
        M::maf_nergid, M::maf_nbdtid);
    const QString sql = sqlVorlage.arg(db.falseLiteral());
    const Decimal hundert(100);
    const Decimal restanteil = minus(hundert, rabatt);
    // Grouped by cost type, factor and discount; ordered by the cost type's name.
    std::map<std::tuple<QString, qint64, Decimal, Decimal>, Kostengruppe> gruppen;
    Kostenuebersicht u;
    Decimal fracht, bruttoSumme;
    db.read(sql, {ergid}, [&](QSqlQuery& q) {
        while (q.next()) {
            ++u.zeilen;
            const qint64 grp = q.value(0).toLongLong();
            const QString name = grp != 0 && !q.value(1).toString().trimmed().isEmpty() ? q.value(1).toString().trimmed()
                                                                                           : QStringLiteral("sonstiges");
            const Decimal kalk = dezimal(q.value(2)), rab = dezimal(q.value(3)), menge = dezimal(q.value(4));
            Decimal preisf = dezimal(q.value(6));
            if (preisf.isZero())
                preisf = dezimal(q.value(7));
            const Decimal summe = r2(mal(menge, dezimal(q.value(5))));
            const Decimal gesamt = r2(mal(menge, preisf));
            // The id is part of the key, so two cost types with the same name stay separate rows.
            Kostengruppe& g = gruppen[{name, grp, kalk, rab}];
            g.kostenart = name;
            g.rabatt = rab;
            g.summe = plus(g.summe, summe);
            g.gesamt = plus(g.gesamt, gesamt);
            u.kontrollsumme = plus(u.kontrollsumme, gesamt);
            // `v` carries the discounted amount unrounded into the gross, while `gesamt` stays
            // undiscounted for the grid. A line of 200 with 3 % discount and 19 % VAT gives 194
            // and then 230.86.
            Decimal v = gesamt;
            if (frachtOderDifferenz(q.value(8).toString()))
                fracht = plus(fracht, gesamt);
            else if (!rabatt.isZero())
                v = geteilt(mal(v, restanteil), hundert, 12);
            // NULL means the join found no rate, which differs from a stored rate of 0: the former
            // falls back to rate 1, the latter stays untaxed.
            const Decimal satz = q.value(9).isNull() ? satz1 : dezimal(q.value(9));
            bruttoSumme = plus(bruttoSumme, geteilt(mal(v, plus(hundert, steuersatz(satz))), hundert, 12));
        }
        return 0;
    });
    for (auto& [schluessel, g] : gruppen)
        u.gruppen.push_back(std::move(g));
    // Freight and difference are taken out before the discount and added back afterwards: a
    // control sum of 1050 with 50 freight and 3 % discount gives 970 + 50 = 1020.
    u.abzueglichRabatt = plus(r2(geteilt(mal(r2(minus(u.kontrollsumme, fracht)), restanteil), hundert, 10)), fracht);
    u.brutto = r2(bruttoSumme);
    return u;
}

}  // namespace mivo::purchase::invoices
