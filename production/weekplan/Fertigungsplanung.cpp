#include "production/weekplan/Fertigungsplanung.h"

#include "frame/text/PersonName.h"
#include "platform/db/Database.h"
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

void positionLaden(db::Database& db, PpsPosition& p) {
    const QString f = db.falseLiteral();
    QSqlQuery w = db.exec(db::sqlText(u"SELECT w.{}, w.{}, w.{}, g.{}, w.{} FROM {} w LEFT JOIN {} g ON g.{} = w.{} AND g.\"row_deleted\" = %1 "
                                      u"WHERE w.{} = ? AND w.\"row_deleted\" = %1 ORDER BY w.{}, w.{}, w.{}",
                                      W::pla_nid, W::pla_nkw, W::pla_njahr, F::fgr_cbez, W::pla_nmenge, W::kTable, F::kTable, F::fgr_nid,
                                      W::pla_nfgrid, W::pla_nadtid, W::pla_njahr, W::pla_nkw, W::pla_nid)
                              .arg(f),
                          {p.adtid});
    while (w.next())
        p.wochen.push_back({w.value(0).toLongLong(), w.value(1).toInt(), w.value(2).toInt(), w.value(3).toString().trimmed(),
                            w.value(4).toDouble(), {}});
    QSqlQuery t = db.exec(db::sqlText(u"SELECT t.{}, t.{}, b.{}, pe.{}, pe.{}, t.{} FROM {} t "
                                      u"LEFT JOIN {} b ON b.{} = t.{} AND b.\"row_deleted\" = %1 LEFT JOIN {} pe ON pe.{} = t.{} "
                                      u"WHERE t.{} = ? AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}",
                                      G::tag_nid, G::tag_dfert, B::arb_cbez, P::per_cnachname, P::per_cvorname, G::tag_nplaid, G::kTable,
                                      B::kTable, B::arb_nid, G::tag_narbid, P::kTable, P::per_nid, G::tag_nperid1, G::tag_nadtid, G::tag_dfert,
                                      G::tag_nid)
                              .arg(f),
                          {p.adtid});
    while (t.next()) {
        PpsTagplan tag{t.value(0).toLongLong(), db::storedDate(t.value(1)), t.value(2).toString().trimmed(), frame::nachnameVorname(t.value(3).toString(), t.value(4).toString())};
        const qint64 plaid = t.value(5).toLongLong();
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
    const QVariant menge = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", W::pla_nmenge, W::kTable, W::pla_nid).arg(f),
                                     {plaid});
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{} FROM {} s JOIN {} r ON r.{} = s.{} AND r.\"row_deleted\" = %1 "
                                      u"WHERE r.{} = ? AND s.\"row_deleted\" = %1 AND NOT EXISTS (SELECT 1 FROM {} t WHERE t.{} = ? "
                                      u"AND t.{} = s.{} AND t.\"row_deleted\" = %1) ORDER BY s.{}, s.{}",
                                      S::sol_nid, S::sol_narbid, S::sol_nte, S::kTable, R::kTable, R::art_nid, S::sol_nartid, R::art_nadtid,
                                      G::kTable, G::tag_nplaid, G::tag_narbid, S::sol_narbid, S::sol_npos, S::sol_nid)
                              .arg(f),
                          {adtid, plaid});
    if (!menge.isValid() || !q.next())
        return std::nullopt;
    return PpsSchritt{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toDouble() * menge.toDouble()};
}

std::vector<PpsAuftrag> fertigungsplanung(db::Database& db, const QVector<qint64>& aufids) {
    std::vector<PpsAuftrag> out;
    const QString f = db.falseLiteral();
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
        PpsAuftrag a{aufid, k.value(0).toString().trimmed(), {}};
        QSqlQuery q = db.exec(positionen, {aufid});
        while (q.next()) {
            PpsPosition p;
            p.adtid = q.value(0).toLongLong();
            p.pos = q.value(1).toString().trimmed();
            p.text = q.value(2).toString().trimmed();
            p.menge = q.value(3).toDouble();
            positionLaden(db, p);
            a.positionen.push_back(std::move(p));
        }
        out.push_back(std::move(a));
    }
    return out;
}

}  // namespace mivo::production::weekplan
