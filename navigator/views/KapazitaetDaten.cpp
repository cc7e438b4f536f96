#include "navigator/views/KapazitaetDaten.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/planning/PlanungDienste.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace mivo::navigator::views {

namespace {
namespace F = mivo::fields;
namespace G = F::kapagrp;
namespace P = F::person;
namespace I = F::istzeit;
namespace Z = F::arbeitszeitist;
namespace T = F::tagplan;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace S = F::arbeitsschritte;

double runde2(double v) { return std::round(v * 100.0) / 100.0; }

void gruppenLesen(db::Database& db, Kapazitaetswoche& w) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", G::kgr_nid, G::kgr_cbez, G::kTable, G::kgr_nid)
                              .arg(db.falseLiteral()));
    while (q.next())
        w.gruppen.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), 0});
}

void werkerLesen(db::Database& db, Kapazitaetswoche& w) {
    const auto& routine = production::planning::planungDienste().kapazitaet;
    if (!routine) {
        w.routineFehlt = true;
        return;
    }
    QHash<qint64, double> soll;
    for (const production::planning::Kapazitaetszeile& z : routine(db, w.kw, w.jahr, 0)) {
        w.werker.push_back({z.gruppe, z.person, {}, {}, z.kapa, z.fehl});
        soll[z.gruppe] += z.kapa - z.fehl;
    }
    for (KapaGruppe& g : w.gruppen)
        g.soll = soll.value(g.id);
    for (KapaWerker& k : w.werker) {
        if (k.person <= 0)
            continue;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_cnachname, P::per_cvorname, P::kTable, P::per_nid),
                              {k.person});
        if (q.next()) {
            k.nachname = q.value(0).toString().trimmed();
            k.vorname = q.value(1).toString().trimmed();
        }
    }
}

void buchungenLesen(db::Database& db, Kapazitaetswoche& w, const QDate& von, const QDate& bis) {
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT z.{}, i.{}, i.{}, i.{}, p.{}, a.{}, d.{}, s.{} FROM {} i "
                    u"INNER JOIN {} z ON z.{} = i.{} AND z.row_deleted = %1 "
                    u"LEFT JOIN {} p ON p.{} = i.{} LEFT JOIN {} a ON a.{} = i.{} "
                    u"LEFT JOIN {} d ON d.{} = i.{} LEFT JOIN {} s ON s.{} = i.{} "
                    u"WHERE i.row_deleted = %1 AND z.{} BETWEEN ? AND ? AND i.{} > 0 AND i.{} > 0 AND i.{} > 0 AND i.{} > 0 "
                    u"ORDER BY z.{}, i.{}",
                    Z::azi_ddatum, I::ist_nadtid, I::ist_nperid, I::ist_nte, P::per_nkgrid, A::auf_cfaufnr, D::adt_npos, S::arb_cbez,
                    I::kTable, Z::kTable, Z::azi_nid, I::ist_naziid, P::kTable, P::per_nid, I::ist_nperid, A::kTable, A::auf_nid,
                    I::ist_naufid, D::kTable, D::adt_nid, I::ist_nadtid, S::kTable, S::arb_nid, I::ist_narbid, Z::azi_ddatum,
                    I::ist_nperid, I::ist_nadtid, I::ist_naufid, I::ist_narbid, Z::azi_ddatum, I::ist_nperid)
            .arg(db.falseLiteral()),
        {von, bis});
    while (q.next())
        w.buchungen.push_back({q.value(0).toDate(), q.value(2).toLongLong(), q.value(1).toLongLong(), q.value(4).toLongLong(),
                               q.value(3).toDouble(), q.value(5).toString().trimmed(), q.value(6).toString().trimmed(),
                               q.value(7).toString().trimmed()});
}

void planLesen(db::Database& db, Kapazitaetswoche& w, const QDate& von, const QDate& bis) {
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, s.{}, s.{}, a.{}, d.{} FROM {} t "
                    u"INNER JOIN {} s ON s.{} = t.{} LEFT JOIN {} a ON a.{} = t.{} LEFT JOIN {} d ON d.{} = t.{} "
                    u"WHERE t.row_deleted = %1 AND t.{} BETWEEN ? AND ? AND t.{} > 0 AND t.{} > 0 AND t.{} > 0 AND t.{} > 0 "
                    u"ORDER BY t.{}, t.{}",
                    T::tag_dfert, T::tag_nsolid, T::tag_nadtid, T::tag_nsoll2, T::tag_nperid1, T::tag_nperid2, T::tag_nperid3,
                    T::tag_nperid4, S::arb_cbez, S::arb_nkgrid, A::auf_cfaufnr, D::adt_npos, T::kTable, S::kTable, S::arb_nid,
                    T::tag_narbid, A::kTable, A::auf_nid, T::tag_naufid, D::kTable, D::adt_nid, T::tag_nadtid, T::tag_dfert,
                    T::tag_nsolid, T::tag_nadtid, T::tag_naufid, T::tag_nplaid, T::tag_dfert, T::tag_nid)
            .arg(db.falseLiteral()),
        {von, bis});
    // One row per target time, day and worker: the target minutes count for each worker.
    std::map<std::tuple<qint64, QDate, qint64>, std::size_t> at;
    while (q.next()) {
        const qint64 sollzeit = q.value(1).toLongLong();
        const QDate datum = q.value(0).toDate();
        const double stunden = runde2(q.value(3).toDouble() / 60.0);
        QSet<qint64> gesehen;
        for (int slot = 4; slot <= 7; ++slot) {
            const qint64 person = q.value(slot).toLongLong();
            if (person <= 0 || gesehen.contains(person))
                continue;
            gesehen.insert(person);
            const auto key = std::make_tuple(sollzeit, datum, person);
            if (auto it = at.find(key); it != at.end()) {
                w.plan[it->second].stunden += stunden;
                continue;
            }
            at.emplace(key, w.plan.size());
            w.plan.push_back({datum, person, q.value(2).toLongLong(), q.value(9).toLongLong(), sollzeit, stunden,
                              q.value(10).toString().trimmed(), q.value(11).toString().trimmed(), q.value(8).toString().trimmed()});
        }
    }
}

// Booked work without a plan row of its worker, day and position is listed with 0 planned hours.
void ungeplantAnfuegen(Kapazitaetswoche& w) {
    std::set<std::tuple<QDate, qint64, qint64>> geplant;
    for (const KapaPlan& p : w.plan)
        geplant.emplace(p.datum, p.person, p.position);
    for (const KapaBuchung& b : w.buchungen)
        if (geplant.emplace(b.datum, b.person, b.position).second)
            w.plan.push_back({b.datum, b.person, b.position, b.gruppe, 0, 0, b.auftrag, b.pos, b.arbeitsschritt});
}

}  // namespace

QDate wochenMontag(int kw, int jahr) {
    // 4 January always lies in week 1.
    const QDate jan4(jahr, 1, 4);
    return jan4.addDays(1 - jan4.dayOfWeek()).addDays(7 * (kw - 1));
}

Kapazitaetswoche kapazitaetLaden(db::Database& db, int kw, int jahr) {
    Kapazitaetswoche w;
    w.kw = kw;
    w.jahr = jahr;
    // The week's days by date: the days of an ISO week that fall in the neighbouring calendar
    // year belong to it as well.
    const QDate von = wochenMontag(kw, jahr), bis = von.addDays(6);
    gruppenLesen(db, w);
    werkerLesen(db, w);
    buchungenLesen(db, w, von, bis);
    planLesen(db, w, von, bis);
    ungeplantAnfuegen(w);
    return w;
}

}  // namespace mivo::navigator::views
