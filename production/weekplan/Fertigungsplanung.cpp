/*
 * Builds a tree of orders, positions, week plans and day plans for display, and separately picks
 * the next work step a week plan still needs. For each order its head and positions are read, and
 * positionLaden then fills every position with two more reads: the week plans first, then the day
 * plans, which are hung under the weeks already loaded. An order with 5 positions therefore takes
 * 1 + 1 + 10 = 12 reads. Deleted orders, positions, week plans and day plans are left out.
 */
#include "production/weekplan/Fertigungsplanung.h"

#include "frame/text/PersonName.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::production::weekplan {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace W = mivo::fields::planung;
namespace G = mivo::fields::tagplan;
namespace F = mivo::fields::fertgrp;
namespace B = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;
namespace R = mivo::fields::artikel;
namespace S = mivo::fields::sollzeit;

namespace {

// Expects p.adtid to be set and both lists of p to be empty, since it only appends.
void positionLaden(db::Database& db, PpsPosition& p) {
    const QString f = db.falseLiteral();
    // The group is joined loosely, so a week plan without a live group still appears, with an
    // empty group name. Sorting by year before week puts week 52 of one year ahead of week 1 of
    // the next.
    QSqlQuery w = db.exec(db::sqlText(u"SELECT w.{}, w.{}, w.{}, g.{}, w.{} FROM {} w LEFT JOIN {} g ON g.{} = w.{} AND g.\"row_deleted\" = %1 "
                                      u"WHERE w.{} = ? AND w.\"row_deleted\" = %1 ORDER BY w.{}, w.{}, w.{}",
                                      W::pla_nid, W::pla_nkw, W::pla_njahr, F::fgr_cbez, W::pla_nmenge, W::kTable, F::kTable, F::fgr_nid,
                                      W::pla_nfgrid, W::pla_nadtid, W::pla_njahr, W::pla_nkw, W::pla_nid)
                              .arg(f),
                          {p.adtid});
    const db::Row woche(w);
    while (w.next())
        p.wochen.push_back({woche.id(W::pla_nid), woche.value(W::pla_nkw).toInt(), woche.value(W::pla_njahr).toInt(),
                            woche.text(F::fgr_cbez).trimmed(), woche.value(W::pla_nmenge).toDouble(), {}});
    // Step and worker are joined loosely as well, so a day plan lacking either stays visible. The
    // worker's row is not tested for deletion, which keeps the names on old day plans.
    QSqlQuery t = db.exec(db::sqlText(u"SELECT t.{}, t.{}, b.{}, pe.{}, pe.{}, t.{} FROM {} t "
                                      u"LEFT JOIN {} b ON b.{} = t.{} AND b.\"row_deleted\" = %1 LEFT JOIN {} pe ON pe.{} = t.{} "
                                      u"WHERE t.{} = ? AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}",
                                      G::tag_nid, G::tag_dfert, B::arb_cbez, P::per_cnachname, P::per_cvorname, G::tag_nplaid, G::kTable,
                                      B::kTable, B::arb_nid, G::tag_narbid, P::kTable, P::per_nid, G::tag_nperid1, G::tag_nadtid, G::tag_dfert,
                                      G::tag_nid)
                              .arg(f),
                          {p.adtid});
    const db::Row tagplan(t);
    while (t.next()) {
        PpsTagplan tag{tagplan.id(G::tag_nid), db::storedDate(tagplan.value(G::tag_dfert)), tagplan.text(B::arb_cbez).trimmed(),
                       frame::nachnameVorname(tagplan.text(P::per_cnachname), tagplan.text(P::per_cvorname))};
        const qint64 plaid = tagplan.id(G::tag_nplaid);
        // With week plans 7 and 9 loaded, a day plan pointing to 9 goes under that week; one
        // pointing to 0, or to a week plan 8 that is deleted, goes to ohneWoche, so no day plan is
        // lost.
        auto woche = std::find_if(p.wochen.begin(), p.wochen.end(), [plaid](const PpsWoche& x) { return x.plaid == plaid; });
        if (plaid > 0 && woche != p.wochen.end())
            woche->tage.push_back(std::move(tag));
        else
            p.ohneWoche.push_back(std::move(tag));
    }
}

}  // namespace

std::optional<PpsSchritt> naechsterSchritt(db::Database& db, qint64 adtid, qint64 plaid) {
    const QString f = db.falseLiteral();
    // No valid value here means the week plan is missing or deleted, and then no step is offered
    // even if target times exist.
    const QVariant menge = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", W::pla_nmenge, W::kTable, W::pla_nid).arg(f),
                                     {plaid});
    // Steps already planned are recognised by their work step key, not by the target time's key.
    // If target times 10, 20 and 30 carry steps 5, 6 and 7 and a day plan of this week plan holds
    // step 5, the read starts at 20. Two target times with the same step are both passed over once
    // one day plan holds it.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{} FROM {} s JOIN {} r ON r.{} = s.{} AND r.\"row_deleted\" = %1 "
                                      u"WHERE r.{} = ? AND s.\"row_deleted\" = %1 AND NOT EXISTS (SELECT 1 FROM {} t WHERE t.{} = ? "
                                      u"AND t.{} = s.{} AND t.\"row_deleted\" = %1) ORDER BY s.{}, s.{}",
                                      S::sol_nid, S::sol_narbid, S::sol_nte, S::kTable, R::kTable, R::art_nid, S::sol_nartid, R::art_nadtid,
                                      G::kTable, G::tag_nplaid, G::tag_narbid, S::sol_narbid, S::sol_npos, S::sol_nid)
                              .arg(f),
                          {adtid, plaid});
    const db::Row row(q);
    if (!menge.isValid() || !q.next())
        return std::nullopt;
    // A unit time of 2.5 and a week quantity of 40 give 100 minutes. The quantity is the week
    // plan's, not the position's, which may be spread over several weeks.
    return PpsSchritt{row.id(S::sol_nid), row.id(S::sol_narbid), row.value(S::sol_nte).toDouble() * menge.toDouble()};
}

std::vector<PpsAuftrag> fertigungsplanung(db::Database& db, const QVector<qint64>& aufids) {
    std::vector<PpsAuftrag> out;
    const QString f = db.falseLiteral();
    // Both statements are put together once and run for each order with only the key changing;
    // `%1` takes the engine's literal for false at every place it occurs.
    const QString kopf = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_cfaufnr, A::kTable, A::auf_nid).arg(f);
    const QString positionen = db::sqlText(u"SELECT d.{}, d.{}, r.{}, d.{} FROM {} d LEFT JOIN {} r ON r.{} = d.{} AND r.\"row_deleted\" = %1 "
                                           u"WHERE d.{} = ? AND d.\"row_deleted\" = %1 ORDER BY d.{}",
                                           D::adt_nid, D::adt_npos, R::art_ckbez, D::adt_nmenge, D::kTable, R::kTable, R::art_nid, D::adt_nartid,
                                           D::adt_naufid, D::adt_nid)
                                   .arg(f);
    for (const qint64 aufid : aufids) {
        QSqlQuery k = db.exec(kopf, {aufid});
        if (!k.next())
            continue;
        // An order without positions is still returned, with an empty list, and an order id given
        // twice is returned twice.
        PpsAuftrag a{aufid, k.value(0).toString().trimmed(), {}};
        QSqlQuery q = db.exec(positionen, {aufid});
        const db::Row row(q);
        while (q.next()) {
            PpsPosition p;
            p.adtid = row.id(D::adt_nid);
            p.pos = row.text(D::adt_npos).trimmed();
            p.text = row.text(R::art_ckbez).trimmed();
            p.menge = row.value(D::adt_nmenge).toDouble();
            // Needs the key assigned above, and must run before the position is moved into the
            // order.
            positionLaden(db, p);
            a.positionen.push_back(std::move(p));
        }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace mivo::production::weekplan
