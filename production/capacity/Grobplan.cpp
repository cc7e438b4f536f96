#include "production/capacity/Grobplan.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>
#include <set>
#include <tuple>

namespace mivo::production::capacity {

namespace {
namespace K = mivo::fields::kapares;

struct Reservierung {
    qint64 id = 0, aufid = 0, kgrid = 0;
    int kw = 0, jahr = 0;
    double zeit = 0;
    QDate montag() const { return frame::wochenMontag(kw, jahr); }
};

std::vector<Reservierung> reservierungen(db::Database& db, const QString& wo, const QVariantList& werte) {
    std::vector<Reservierung> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE ", K::krs_nid, K::krs_naufid, K::krs_nkgrid, K::krs_nkw,
                                      K::krs_njahr, K::krs_nzeit, K::kTable) +
                              wo + QStringLiteral(" AND ") + lebt(db) + db::sqlText(u" ORDER BY {}", K::krs_nid),
                          werte);
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt(), q.value(4).toInt(),
                       q.value(5).toDouble()});
    return out;
}

}  // namespace

int wochenAbstand(int vonKw, int vonJahr, int nachKw, int nachJahr) {
    const QDate a = frame::wochenMontag(vonKw, vonJahr), b = frame::wochenMontag(nachKw, nachJahr);
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(a.daysTo(b) / 7);
}

GrobplanErgebnis grobplan(db::DataSession& session, const GrobplanVorgabe& vorgabe, const std::vector<MarkierteReservierung>& markiert) {
    GrobplanErgebnis e;
    const QDate ziel = frame::wochenMontag(vorgabe.kw, vorgabe.jahr);
    if (!ziel.isValid()) {
        e.fehler = n(kUngueltigeWoche);
        return e;
    }
    db::Database& db = session.database();
    try {
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    // id -> its new week; each reservation at most once
    std::map<qint64, frame::Kalenderwoche> neu;
    std::map<qint64, Reservierung> bekannt;
    const frame::Kalenderwoche t{vorgabe.kw, vorgabe.jahr};
    auto vormerken = [&](const Reservierung& r, frame::Kalenderwoche w) {
        if (neu.count(r.id))
            return;
        bekannt[r.id] = r;
        neu[r.id] = w;
    };
    for (const MarkierteReservierung& m : markiert) {
        if (!vorgabe.alleGruppen) {
            for (const Reservierung& r : reservierungen(db, db::sqlText(u"{} = ?", K::krs_nid), {m.id}))
                vormerken(r, t);
        } else if (!vorgabe.folgewochen) {
            for (const Reservierung& r :
                 reservierungen(db, db::sqlText(u"{} = ? AND {} = ? AND {} = ?", K::krs_naufid, K::krs_nkw, K::krs_njahr), {m.aufid, m.kw, m.jahr}))
                vormerken(r, t);
        }
        if (!vorgabe.folgewochen)
            continue;
        const QDate s = frame::wochenMontag(m.kw, m.jahr);
        if (!s.isValid())
            continue;
        const qint64 tage = s.daysTo(ziel);
        const QString wo = vorgabe.alleGruppen ? db::sqlText(u"{} = ?", K::krs_naufid)
                                               : db::sqlText(u"{} = ? AND {} = ?", K::krs_naufid, K::krs_nkgrid);
        const QVariantList werte = vorgabe.alleGruppen ? QVariantList{m.aufid} : QVariantList{m.aufid, m.kgrid};
        for (const Reservierung& r : reservierungen(db, wo, werte)) {
            const QDate montag = r.montag();
            if ((r.kw == t.kw && r.jahr == t.jahr) || !montag.isValid() || montag < s)
                continue;
            vormerken(r, frame::kalenderwoche(montag.addDays(tage)));
        }
    }
    // Moved reservations landing beside one of the same order and group add their minutes to it.
    std::map<std::tuple<qint64, qint64, int, int>, std::vector<qint64>> ankunft;
    for (const auto& [id, w] : neu) {
        const Reservierung& r = bekannt[id];
        if (r.kw == w.kw && r.jahr == w.jahr)
            continue;
        session.updateWhere(n(K::kTable), {{n(K::krs_nkw), w.kw}, {n(K::krs_njahr), w.jahr}}, db::sqlText(u"{} = ?", K::krs_nid), {id});
        ++e.umgeplant;
        ankunft[{r.aufid, r.kgrid, w.kw, w.jahr}].push_back(id);
    }
    for (const auto& [schluessel, angekommen] : ankunft) {
        const auto& [aufid, kgrid, kw, jahr] = schluessel;
        const std::vector<Reservierung> dort = reservierungen(
            db, db::sqlText(u"{} = ? AND {} = ? AND {} = ? AND {} = ?", K::krs_naufid, K::krs_nkgrid, K::krs_nkw, K::krs_njahr),
            {aufid, kgrid, kw, jahr});
        if (dort.size() < 2)
            continue;
        // The one that stood there keeps the sum; else the first that arrived.
        const Reservierung* bleibt = &dort.front();
        for (const Reservierung& r : dort)
            if (std::find(angekommen.begin(), angekommen.end(), r.id) == angekommen.end()) {
                bleibt = &r;
                break;
            }
        double dazu = 0;
        for (const Reservierung& r : dort)
            if (r.id != bleibt->id) {
                dazu += r.zeit;
                session.deleteWhere(n(K::kTable), db::sqlText(u"{} = ?", K::krs_nid), {r.id});
            }
        session.incrementWhere(n(K::kTable), {{n(K::krs_nzeit), dazu}}, db::sqlText(u"{} = ?", K::krs_nid), {bleibt->id});
    }
    tx.commit();
    } catch (const db::DbError& x) {
        e.umgeplant = 0;
        e.fehler = QString::fromUtf8(x.what());
        return e;
    }
    e.ok = true;
    e.status = QStringLiteral("%1 Datensätze umgeplant").arg(e.umgeplant);
    return e;
}

}  // namespace mivo::production::capacity
