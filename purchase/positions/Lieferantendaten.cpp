/*
 * Works out what the position editor shows about a supplier: minimum quantity, delivery date,
 * remaining contingent and average delivery time. One pass over the article's supplier rows picks
 * the terms; the date follows from them, and the contingent is then reduced by the supplier's
 * orders. The average is computed separately from stored order and delivery dates. Both order
 * queries take documents of status 0, so inquiries and returns do not count.
 */
#include "purchase/positions/Lieferantendaten.h"

#include "frame/procs/Werktage.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "purchase/positions/Mengenregeln.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <set>
#include <utility>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace P = F::artlief;
namespace B = F::bestelldetails;
namespace S = F::bestell;

namespace {

QDate datum(const QVariant& v) { return db::fromStorage(db::FieldMeta{QString(), db::FieldType::Date}, v).toDate(); }
db::Decimal zahl(const QVariant& v) { return db::fromStorage(db::FieldMeta{QString(), db::FieldType::Numeric, 20, 6}, v).toDecimal(); }

}  // namespace

// An exhausted contingent shows as a number such as "0"; "kein" means that no contingent was
// agreed.
QString Lieferantendaten::kontingentText() const { return kontingent ? mengeText(*kontingent) : QStringLiteral("kein"); }

Lieferantendaten lieferantendaten(db::Database& database, const Lieferantenbeleg& beleg) {
    Lieferantendaten r;
    const QString no = database.falseLiteral();
    bool eigene = false, standard = false;
    qint64 kontingent = 0;
    QDate kontingentAb;
    database.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {} DESC, {}", P::arl_nadrid,
                              P::arl_lkz, P::arl_nmmenge, P::arl_nzeit, P::arl_nkont, P::arl_dkont, P::kTable, P::arl_nartid, P::arl_nmmenge,
                              P::arl_dkont, P::arl_nid)
                      .arg(no),
                  {beleg.artikel}, [&](QSqlQuery& q) {
                      // The sort order makes the first matching row the right one, so later rows
                      // of the same kind are ignored. If a standard row with minimum 10 comes
                      // first and the document's supplier follows with 50, the 50 replaces it; in
                      // the reverse order the standard row is skipped.
                      while (q.next()) {
                          const bool lkz = db::fromVariant(q.value(1)).toBool();
                          // Without the test for 0, a document that has no supplier yet would
                          // match rows whose supplier id is 0.
                          if (!eigene && beleg.lieferant != 0 && q.value(0).toLongLong() == beleg.lieferant) {
                              eigene = true;
                              r.mindestmenge = zahl(q.value(2));
                              r.lieferzeit = q.value(3).toInt();
                              kontingent = q.value(4).toLongLong();
                              kontingentAb = datum(q.value(5));
                          } else if (!eigene && !standard && lkz) {
                              standard = true;
                              r.mindestmenge = zahl(q.value(2));
                              r.lieferzeit = q.value(3).toInt();
                          }
                      }
                  });
    // The delivery time counts from the order date, and from today while the document has none.
    const QDate start = beleg.bestelldatum.isValid() ? beleg.bestelldatum : beleg.heute;
    r.liefertermin = frame::werktage2(database, start, r.lieferzeit);
    // Delivery on the desired date itself is not late, and without a desired date nothing is.
    r.spaet = beleg.wunschtermin.isValid() && r.liefertermin > beleg.wunschtermin;
    // A contingent of 0 counts as none, and the contingent of a standard supplier is not used.
    if (eigene && kontingent != 0) {
        db::Decimal verbraucht;
        QSqlQuery p = database.exec(db::sqlText(u"SELECT p.{}, p.{}, s.{} FROM {} p JOIN {} s ON s.{} = p.{} AND s.\"row_deleted\" = %1 "
                                                u"WHERE p.{} = ? AND s.{} = ? AND s.{} = 0 AND p.\"row_deleted\" = %1",
                                                B::bdt_nmenge2, B::bdt_nmenge, S::bes_dbdate, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid,
                                                B::bdt_nartid, S::bes_nadrid, S::bes_nstatus)
                                        .arg(no),
                                    {beleg.artikel, beleg.lieferant});
        while (p.next()) {
            const QDate bestellt = datum(p.value(2));
            // The empty date sorts before every date, as the stored one does.
            if (kontingentAb.isValid() && (!bestellt.isValid() || bestellt < kontingentAb))
                continue;
            const db::Decimal geliefert = zahl(p.value(0));
            // A delivered quantity replaces the ordered one, since it is what was really drawn.
            // With a contingent of 100, one order of 40 with 35 delivered and one of 20 still
            // open, 55 is used and 45 remains.
            verbraucht = plus(verbraucht, geliefert.sign() > 0 ? geliefert : zahl(p.value(1)));
        }
        // The rest goes below zero when more was ordered than agreed.
        r.kontingent = minus(db::Decimal(kontingent), verbraucht);
    }
    return r;
}

std::optional<double> durchschnittLieferzeit(db::Database& database, qint64 artikel, qint64 lieferant) {
    const QString no = database.falseLiteral();
    QSqlQuery p = database.exec(db::sqlText(u"SELECT s.{}, p.{} FROM {} p JOIN {} s ON s.{} = p.{} AND s.\"row_deleted\" = %1 "
                                            u"WHERE p.{} = ? AND s.{} = ? AND s.{} = 0 AND p.\"row_deleted\" = %1",
                                            S::bes_dbdate, B::bdt_dldate2, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid,
                                            S::bes_nadrid, S::bes_nstatus)
                                    .arg(no),
                                {artikel, lieferant});
    // The set keeps each pair of dates once, so ten positions ordered and delivered on the same
    // days weigh as much as one.
    std::set<std::pair<QDate, QDate>> paare;
    while (p.next()) {
        const QDate von = datum(p.value(0)), bis = datum(p.value(1));
        // Positions without an order or delivery date say nothing about the duration and are left
        // out.
        if (von.isValid() && bis.isValid())
            paare.insert({von, bis});
    }
    // This return also keeps the division below from dividing by zero.
    if (paare.empty())
        return std::nullopt;
    double summe = 0;
    for (const auto& [von, bis] : paare)
        summe += frame::werktage(database, von, bis);
    // Two distinct pairs of 4 and 7 working days give 5.5.
    return summe / double(paare.size());
}

}  // namespace mivo::purchase::positions
