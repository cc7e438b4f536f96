/*
 * Lists the work steps of the positions planned into a calendar week with the hours booked on
 * them, and adds the reserved hours per capacity group. Steps are gathered per position first,
 * from the target times and then from the bookings; afterwards the planning rows are walked and
 * combined with them. The group filter takes effect only when rows are put out and reservations
 * are summed, so the gathering before it is the same for any group. An invalid week gives an empty
 * result.
 */
#include "production/capacity/Istkapa.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>

namespace mivo::production::capacity {

namespace {
namespace PL = mivo::fields::planung;
namespace S = mivo::fields::sollzeit;
namespace AR = mivo::fields::artikel;
namespace I = mivo::fields::istzeit;
namespace A = mivo::fields::arbeitsschritte;
namespace K = mivo::fields::kapares;

// The positions planned into the week, as a subquery (two bound values: week, year).
QString wochenPositionen(db::Database& db) {
    // The two placeholders take their values at the place where this text is inserted, so the
    // surrounding statement must bind week and year at that point of its list.
    return db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", PL::pla_nadtid, PL::kTable, PL::pla_nkw, PL::pla_njahr) + lebt(db);
}

}  // namespace

Istkapa istkapa(db::Database& db, int kw, int jahr, qint64 gruppe) {
    Istkapa out;
    const QDate montag = frame::wochenMontag(kw, jahr);
    if (!montag.isValid())
        return out;
    QHash<qint64, qint64> schrittGruppe;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", A::arb_nid, A::arb_nkgrid, A::kTable) + lebt(db));
        while (q.next())
            schrittGruppe.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    // position -> its target steps in the order of their target times
    std::map<qint64, std::vector<qint64>> schritte;
    // Remembers the pairs of position and step already listed. Target times and bookings both go
    // through it, so a step appears once per position whichever source names it.
    std::set<std::pair<qint64, qint64>> mitVorgabe;
    {
        const QString wo = wochenPositionen(db);
        // Target times hang either on the position itself or on an article belonging to it; the
        // union brings both together. The subquery occurs in both halves, hence week and year are
        // bound twice. The sort uses column numbers: position, then place of the step, then id.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT s.{}, s.{}, s.{}, s.{} FROM {} s WHERE s.{} IN (", S::sol_nadtid, S::sol_narbid, S::sol_npos, S::sol_nid,
                        S::kTable, S::sol_nadtid) +
                wo + QStringLiteral(") AND ") + lebt(db, QStringLiteral("s")) +
                db::sqlText(u" UNION ALL SELECT r.{}, s.{}, s.{}, s.{} FROM {} r JOIN {} s ON s.{} = r.{} AND ", AR::art_nadtid, S::sol_narbid,
                            S::sol_npos, S::sol_nid, AR::kTable, S::kTable, S::sol_nartid, AR::art_nid) +
                lebt(db, QStringLiteral("s")) + db::sqlText(u" WHERE r.{} IN (", AR::art_nadtid) + wo + QStringLiteral(") AND ") +
                lebt(db, QStringLiteral("r")) + QStringLiteral(" ORDER BY 1, 3, 4"),
            {kw, jahr, kw, jahr});
        while (q.next()) {
            const qint64 adt = q.value(0).toLongLong(), arb = q.value(1).toLongLong();
            if (arb > 0 && mitVorgabe.emplace(adt, arb).second)
                schritte[adt].push_back(arb);
        }
    }
    std::map<std::pair<qint64, qint64>, double> gebucht;
    {
        // The date bounds stand before the subquery in the text and are therefore bound first. The
        // upper bound is the following Monday and is excluded, so Sunday counts in full.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, SUM({}) FROM {} WHERE {} = 2 AND {} >= ? AND {} < ? AND {} IN (", I::ist_nadtid,
                                          I::ist_narbid, I::ist_nte, I::kTable, I::ist_nart, I::ist_ddatum, I::ist_ddatum, I::ist_nadtid) +
                                  wochenPositionen(db) + QStringLiteral(") AND ") + lebt(db) +
                                  db::sqlText(u" GROUP BY {}, {} ORDER BY {}, {}", I::ist_nadtid, I::ist_narbid, I::ist_nadtid, I::ist_narbid),
                              {time::stempel(montag), time::stempel(montag.addDays(7)), kw, jahr});
        while (q.next()) {
            const qint64 adt = q.value(0).toLongLong(), arb = q.value(1).toLongLong();
            gebucht[{adt, arb}] += q.value(2).toDouble();
            // A step booked without a target time is appended behind the planned ones; without
            // this its hours would not show up in any row.
            if (arb > 0 && mitVorgabe.emplace(adt, arb).second)
                schritte[adt].push_back(arb);
        }
    }
    {
        std::set<qint64> vergeben;  // positions whose hours went to a planning row already
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND ", PL::pla_nid, PL::pla_nadtid,
                                          PL::pla_nmenge, PL::pla_nkw, PL::kTable, PL::pla_nkw, PL::pla_njahr) +
                                  lebt(db) + db::sqlText(u" ORDER BY {}", PL::pla_nid),
                              {kw, jahr});
        while (q.next()) {
            const qint64 adt = q.value(1).toLongLong();
            // A position may have several planning rows in the week, but its bookings are known
            // only per position and step. The row with the lowest id carries them: with 5 hours
            // booked and two planning rows, the first shows 5 and the second 0, so a total stays
            // at 5.
            const bool traegt = vergeben.insert(adt).second;
            const auto it = schritte.find(adt);
            // A position with neither target times nor bookings has no steps and yields no row.
            if (it == schritte.end())
                continue;
            for (qint64 arb : it->second) {
                // A step missing from the map gives group 0, which is listed without a filter and
                // dropped with one.
                const qint64 kg = schrittGruppe.value(arb);
                if (gruppe > 0 && kg != gruppe)
                    continue;
                const auto h = gebucht.find({adt, arb});
                out.zeilen.push_back({q.value(0).toLongLong(), adt, q.value(2).toDouble(), q.value(3).toInt(), arb, kg,
                                      traegt && h != gebucht.end() ? h->second : 0.0});
            }
        }
    }
    {
        // The optional group condition and the value list depend on the same test; changing one
        // without the other would leave placeholders and values unequal in number.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, SUM({}) FROM {} WHERE {} = ? AND {} = ? AND ", K::krs_nkgrid, K::krs_nzeit, K::kTable,
                                          K::krs_nkw, K::krs_njahr) +
                                  lebt(db) + (gruppe > 0 ? db::sqlText(u" AND {} = ?", K::krs_nkgrid) : QString()) +
                                  db::sqlText(u" GROUP BY {}", K::krs_nkgrid),
                              gruppe > 0 ? QVariantList{kw, jahr, gruppe} : QVariantList{kw, jahr});
        // Reservations are stored in minutes and put out as hours with two decimals: 100 minutes
        // become 1.67.
        while (q.next())
            out.reserve.insert(q.value(0).toLongLong(), runden2(q.value(1).toDouble() / 60.0));
    }
    return out;
}

}  // namespace mivo::production::capacity
