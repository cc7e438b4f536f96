/*
 * Moves capacity reservations to another calendar week and merges those that then coincide. A run
 * reads all reservations concerned into memory, decides the new week of each there, writes the
 * moves grouped by target week and finally folds rows of the same order, group and week into one.
 * The in-memory rows are updated along with the moves, because the merge step works from them and
 * does not read the table again. Reading, moving and merging share one transaction.
 */
#include "production/capacity/Grobplan.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "platform/db/KeyParts.h"
#include "schema/Fields.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace mivo::production::capacity {

namespace {
namespace K = mivo::fields::kapares;
using db::inParts;

struct Reservierung {
    qint64 id = 0, aufid = 0, kgrid = 0;
    int kw = 0, jahr = 0;
    double zeit = 0;
    QDate montag() const { return frame::wochenMontag(kw, jahr); }
};

// The condition comes with its own placeholders, for which werte holds the values in the same
// order; deleted rows are always left out.
std::vector<Reservierung> reservierungen(db::Database& db, const QString& wo, const QVariantList& werte) {
    std::vector<Reservierung> out;
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE ", K::krs_nid, K::krs_naufid, K::krs_nkgrid, K::krs_nkw,
                                    K::krs_njahr, K::krs_nzeit, K::kTable) +
                        wo + QStringLiteral(" AND ") + lebt(db);
    db::readRows(db, sql, werte, [&](const db::ResultRows& q) {
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt(), q.value(4).toInt(),
                       q.value(5).toDouble()});
    });
    return out;
}

}  // namespace

// An invalid week gives 0, the same as two equal weeks. From week 50 of 2024 to week 2 of 2025 it
// is 9 December to 6 January, 28 days, hence 4.
int wochenAbstand(int vonKw, int vonJahr, int nachKw, int nachJahr) {
    const QDate a = frame::wochenMontag(vonKw, vonJahr), b = frame::wochenMontag(nachKw, nachJahr);
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(a.daysTo(b) / 7);
}

GrobplanErgebnis grobplan(db::DataSession& session, const GrobplanVorgabe& vorgabe, const std::vector<MarkierteReservierung>& markiert) {
    GrobplanErgebnis e;
    // Checked before the transaction starts, so an impossible target week touches nothing in the
    // database.
    const QDate ziel = frame::wochenMontag(vorgabe.kw, vorgabe.jahr);
    if (!ziel.isValid()) {
        e.fehler = n(kUngueltigeWoche);
        return e;
    }
    db::Database& db = session.database();
    try {
        // Opened before the reads, so the weeks found and the changes derived from them belong to
        // the same transaction.
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // Every reservation of the marked orders, and the marked ones themselves, read once.
        std::map<qint64, Reservierung> alle;
        std::map<qint64, std::vector<qint64>> jeAuftrag;  // order -> its reservations in key order
        {
            std::vector<qint64> auftraege, ids;
            for (const MarkierteReservierung& m : markiert) {
                auftraege.push_back(m.aufid);
                ids.push_back(m.id);
            }
            std::sort(auftraege.begin(), auftraege.end());
            auftraege.erase(std::unique(auftraege.begin(), auftraege.end()), auftraege.end());
            const auto lesen = [&](const char* feld, const std::vector<qint64>& werte) {
                inParts(feld, werte, [&](const QString& wo, const QVariantList& w) {
                    for (const Reservierung& r : reservierungen(db, wo, w))
                        alle.emplace(r.id, r);
                });
            };
            lesen(K::krs_naufid, auftraege);
            // A marked row is normally one of its order's; only the others are read by key.
            ids.erase(std::remove_if(ids.begin(), ids.end(), [&](qint64 id) { return alle.count(id) > 0; }), ids.end());
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            lesen(K::krs_nid, ids);
            // Files a row under the order stored in the table, not the one the list showed. The
            // map runs by id, which puts the ids of an order in ascending order.
            for (const auto& [id, r] : alle)
                jeAuftrag[r.aufid].push_back(id);
        }
        // id -> its new week; each reservation at most once
        std::map<qint64, frame::Kalenderwoche> neu;
        const frame::Kalenderwoche t{vorgabe.kw, vorgabe.jahr};
        // emplace keeps the first entry, so when several marked rows reach the same reservation,
        // the one earlier in the list decides its week.
        const auto vormerken = [&](qint64 id, frame::Kalenderwoche w) { neu.emplace(id, w); };
        for (const MarkierteReservierung& m : markiert) {
            const std::vector<qint64>& eigene = jeAuftrag[m.aufid];
            // With both options on, neither branch applies and the loop for the following weeks
            // does all the work. With all groups off, the marked row is noted for the target
            // first, so that loop can no longer give it another week.
            if (!vorgabe.alleGruppen) {
                if (alle.count(m.id))
                    vormerken(m.id, t);
            } else if (!vorgabe.folgewochen) {
                for (qint64 id : eigene)
                    if (alle[id].kw == m.kw && alle[id].jahr == m.jahr)
                        vormerken(id, t);
            }
            if (!vorgabe.folgewochen)
                continue;
            const QDate s = frame::wochenMontag(m.kw, m.jahr);
            if (!s.isValid())
                continue;
            // The distance between two Mondays, so a multiple of 7 and negative when moving
            // backwards. Shifting the Monday instead of the week number handles the year's end:
            // week 52 of 2024 plus 14 days becomes week 2 of 2025.
            const qint64 tage = s.daysTo(ziel);
            const qint64 gruppe = alle.count(m.id) ? alle[m.id].kgrid : m.kgrid;
            for (qint64 id : eigene) {
                const Reservierung& r = alle[id];
                if (!vorgabe.alleGruppen && r.kgrid != gruppe)
                    continue;
                const QDate montag = r.montag();
                // Moving from week 10 to week 12, a reservation in week 11 goes to 13, while one
                // already in week 12 stays and one in week 9 lies before the start.
                if ((r.kw == t.kw && r.jahr == t.jahr) || !montag.isValid() || montag < s)
                    continue;
                vormerken(id, frame::kalenderwoche(montag.addDays(tage)));
            }
        }
        // The writes, one statement per target week and part.
        std::map<frame::Kalenderwoche, std::vector<qint64>> jeWoche;
        std::set<qint64> bewegt;
        for (const auto& [id, w] : neu) {
            Reservierung& r = alle[id];
            // A reservation already in its new week is neither written nor counted, and does not
            // count as moved for the merge.
            if (r.kw == w.kw && r.jahr == w.jahr)
                continue;
            jeWoche[w].push_back(id);
            bewegt.insert(id);
            r.kw = w.kw;
            r.jahr = w.jahr;
            ++e.umgeplant;
        }
        for (const auto& [w, ids] : jeWoche)
            inParts(K::krs_nid, ids, [&](const QString& wo, const QVariantList& werte) {
                session.updateWhere(n(K::kTable), {{n(K::krs_nkw), w.kw}, {n(K::krs_njahr), w.jahr}}, wo, werte);
            });
        // Moved reservations landing beside one of the same order and group add their minutes to it.
        std::map<std::tuple<qint64, qint64, int, int>, std::vector<qint64>> dort;
        // Takes in the unmoved reservations as well, since a moved one may land beside them.
        for (const auto& [id, r] : alle)
            dort[{r.aufid, r.kgrid, r.kw, r.jahr}].push_back(id);
        std::vector<qint64> weg;
        for (const auto& [schluessel, ids] : dort) {
            // Rows that already shared a week before this run are left alone unless a moved one
            // has joined them.
            if (ids.size() < 2 || std::none_of(ids.begin(), ids.end(), [&](qint64 id) { return bewegt.count(id) > 0; }))
                continue;
            // The one that stood there keeps the sum; else the first that arrived.
            qint64 bleibt = ids.front();
            for (qint64 id : ids)
                if (!bewegt.count(id)) {
                    bleibt = id;
                    break;
                }
            double dazu = 0;
            for (qint64 id : ids)
                if (id != bleibt) {
                    // If 120 minutes stand there and 60 and 30 arrive, 90 are added to the
                    // standing row, giving 210, and the two others are deleted. A second unmoved
                    // row in the same place is folded in too.
                    dazu += alle[id].zeit;
                    weg.push_back(id);
                }
            session.incrementWhere(n(K::kTable), {{n(K::krs_nzeit), dazu}}, db::sqlText(u"{} = ?", K::krs_nid), {bleibt});
        }
        inParts(K::krs_nid, weg, [&](const QString& wo, const QVariantList& werte) { session.deleteWhere(n(K::kTable), wo, werte); });
        tx.commit();
    } catch (const db::DbError& x) {
        // The counter ran up before the failure; it goes back to 0 so the result does not report
        // moves that were never committed.
        e.umgeplant = 0;
        e.fehler = QString::fromUtf8(x.what());
        return e;
    }
    e.ok = true;
    e.status = QStringLiteral("%1 Datensätze umgeplant").arg(e.umgeplant);
    return e;
}

}  // namespace mivo::production::capacity
