/*
 * Values the stock on hand and the order positions in work from the database. For each of the two,
 * one function reads the rows and works out a sum per row, and a second adds these sums up, so a
 * list and its total rest on the same figures. Bewertung changes the SQL conditions of both
 * readers and, for stock, the rounding of the total. Amounts stay in Decimal throughout, and a
 * calculation that yields no value falls back to a fixed substitute instead of stopping the
 * report.
 */
#include "exchange/statistics/Bestandswert.h"

#include "exchange/statistics/StatistikKategorien.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace F = mivo::fields;
using db::Decimal;

namespace {

// A product that can't be formed counts as zero, so it adds nothing to a sum.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
// If the difference can't be formed, a comes back unchanged.
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

}  // namespace

std::vector<Lagerposten> lagerposten(db::Database& database, Bewertung bewertung) {
    namespace L = F::artlager;
    namespace Ar = F::artikel;
    namespace P = F::lagerplatz;
    const QString nein = database.falseLiteral();
    // The {} places take table and column names, %1 and %2 the database's own literals for false
    // and true. Each piece of SQL gets its arg() call before it is joined on, so the numbering
    // starts anew in each.
    QString sql = db::sqlText(u"SELECT r.{}, r.{}, l.{}, l.{}, l.{}, l.{} FROM {} l JOIN {} r ON r.{} = l.{} AND r.\"row_deleted\" = %1 "
                              u"WHERE l.\"row_deleted\" = %1 AND r.{} = %2 AND r.{} NOT IN (3, 4)",
                              Ar::art_nnr, Ar::art_ckbez, L::ala_ddatum, L::ala_nbestand, L::ala_nep, L::ala_nartid, L::kTable, Ar::kTable, Ar::art_nid,
                              L::ala_nartid, Ar::art_llager, Ar::art_nfert)
                      .arg(nein, database.trueLiteral());
    // EXISTS only tests for the stock place and can't multiply a lot, as a join could if several
    // places matched.
    if (bewertung == Bewertung::B)
        sql += db::sqlText(u" AND l.{} <> 0 AND EXISTS (SELECT 1 FROM {} p WHERE p.{} = l.{} AND p.\"row_deleted\" = %1)", L::ala_nep,
                           P::kTable, P::lpl_nid, L::ala_nlagid)
                   .arg(nein);
    sql += db::sqlText(u" ORDER BY r.{}, l.{}", Ar::art_nnr, L::ala_nid);
    std::vector<Lagerposten> posten;
    database.read(sql, {}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            Lagerposten p{row.text(Ar::art_nnr).trimmed(), row.text(Ar::art_ckbez).trimmed(), datumWert(row.value(L::ala_ddatum)),
                          db::storedDecimal(row.value(L::ala_nbestand)), db::storedDecimal(row.value(L::ala_nep)), {}};
            // A stock of 12 at a unit value of 2.50 gives 30.
            p.summe = mal(p.bestand, p.wert);
            p.artid = row.id(L::ala_nartid);
            posten.push_back(std::move(p));
        }
    });
    return posten;
}

Decimal lagerwert(const std::vector<Lagerposten>& posten, Bewertung bewertung) {
    Decimal summe;
    for (const Lagerposten& p : posten)
        summe = plus(summe, p.summe);
    // Only the total is rounded, not each lot: 1.004 and 1.004 give 2.008 and so 2.01, where
    // rounded lots would give 2.00. If rescaling fails, the unrounded sum is returned.
    return bewertung == Bewertung::A ? summe.rescaled(2).value_or(summe) : summe;
}

std::vector<Teilfertigposition> teilfertigPositionen(db::Database& database, Bewertung bewertung, const QDate& stichtag) {
    namespace A = F::auftrag;
    namespace D = F::auftragdetail;
    namespace I = F::istzeit;
    namespace P = F::person;
    namespace Z = F::arbeitszeitist;
    const QString nein = database.falseLiteral();
    QVariantList params;
    // Returns one row per labour booking, with the position's data repeated in each. All joins are
    // inner: a position without a booking doesn't appear, and a booking needs its person and
    // working day in B too, though only A tests the date.
    QString sql = db::sqlText(u"SELECT d.{}, a.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, i.{}, p.{}, a.{} FROM {} d "
                              u"JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 "
                              u"JOIN {} i ON i.{} = d.{} AND i.\"row_deleted\" = %1 "
                              u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = %1 "
                              u"JOIN {} z ON z.{} = i.{} AND z.\"row_deleted\" = %1 "
                              u"WHERE d.\"row_deleted\" = %1 AND a.{} = 11 AND a.{} = %1 AND d.{} > 0",
                              D::adt_nid, A::auf_cfaufnr, D::adt_npos, D::adt_nmenge, D::adt_ngeliefert, D::adt_nberechnet, D::adt_nek,
                              D::adt_nvk, I::ist_nte, P::per_nkalk, A::auf_nid, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, I::kTable,
                              I::ist_nadtid, D::adt_nid, P::kTable, P::per_nid, I::ist_nperid, Z::kTable, Z::azi_nid, I::ist_naziid,
                              A::auf_nstatus, A::auf_lber, D::adt_nmenge)
                      .arg(nein);
    // The date limit removes single bookings. A position with later bookings only disappears,
    // while one with both kinds counts just the earlier labour. Delivered and invoiced quantities
    // are not tied to the key date.
    if (bewertung == Bewertung::A) {
        sql += db::sqlText(u" AND a.{} = %1 AND z.{} <= ?", A::auf_lteil, Z::azi_ddatum).arg(nein);
        params << stichtag;
    }
    // The grouping below needs the rows of one position next to each other; sorting by adt_nid
    // within the order number ensures that.
    sql += db::sqlText(u" ORDER BY a.{}, d.{}", A::auf_cfaufnr, D::adt_nid);
    std::vector<Teilfertigposition> positionen;
    struct Lesung {
        Decimal menge, geliefert, berechnet, ek, vk, lohn;
    };
    // Runs parallel to positionen: both get an entry in the same step, and index i means the same
    // position in each.
    std::vector<Lesung> lesungen;
    qint64 letzte = -1;
    database.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            const qint64 id = row.id(D::adt_nid);
            // A new id starts a new position; further rows with the same id only add their labour.
            if (id != letzte) {
                letzte = id;
                Teilfertigposition p;
                p.nr = row.text(A::auf_cfaufnr).trimmed() + QLatin1Char('/') + row.text(D::adt_npos).trimmed();
                p.aufid = row.id(A::auf_nid);
                positionen.push_back(p);
                lesungen.push_back({db::storedDecimal(row.value(D::adt_nmenge)), db::storedDecimal(row.value(D::adt_ngeliefert)),
                                    db::storedDecimal(row.value(D::adt_nberechnet)), db::storedDecimal(row.value(D::adt_nek)),
                                    db::storedDecimal(row.value(D::adt_nvk)), {}});
            }
            Lesung& l = lesungen.back();
            l.lohn = plus(l.lohn, mal(db::storedDecimal(row.value(I::ist_nte)), db::storedDecimal(row.value(P::per_nkalk))));
        }
    });
    // Runs after reading because the labour of a position is complete only after its last row.
    for (std::size_t i = 0; i < positionen.size(); ++i) {
        const Lesung& l = lesungen[i];
        Teilfertigposition& p = positionen[i];
        // With 10 ordered, 4 delivered and 6 invoiced, 6 and 4 are open, so 4 counts. With 12
        // invoiced the result is -2.
        p.menge = std::min(minus(l.menge, l.geliefert), minus(l.menge, l.berechnet));
        // Labour is spread over the ordered quantity, not the open one: 300 on 10 pieces gives 30
        // each. The query admits only quantities above 0, so the divisor is never zero.
        p.lohn = Decimal::div(l.lohn, l.menge).value_or(Decimal());
        p.material = l.ek;
        p.vkpreis = l.vk;
        p.geliefert = l.geliefert;
        p.berechnet = l.berechnet;
        p.lohnGesamt = l.lohn;
        // The sales price caps the unit value: material 50 plus labour 30 gives 80, but at a sales
        // price of 70 the value is 70. Four open pieces then make 280.
        p.wert = std::min(plus(l.ek, p.lohn), l.vk);
        p.summe = mal(p.menge, p.wert);
    }
    return positionen;
}

// Positions with a negative sum lower the total.
Decimal teilfertigWert(const std::vector<Teilfertigposition>& positionen) {
    Decimal summe;
    for (const Teilfertigposition& p : positionen)
        summe = plus(summe, p.summe);
    return summe;
}

}  // namespace mivo::exchange::statistics
