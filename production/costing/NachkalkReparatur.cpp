/*
 * Finds time bookings of kinds 1 to 6 whose day plan reference leads to no live row, creates a day
 * plan from each booking's own values and points the booking to it. Search and writing share one
 * transaction, and a failure is shown to the user instead of being passed on.
 */
#include "production/costing/NachkalkReparatur.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <vector>

namespace mivo::production::costing {

namespace I = mivo::fields::istzeit;
namespace G = mivo::fields::tagplan;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }

// Filled by position from the SELECT below, so fields and columns must keep the same order. tag is
// the day of ist_tbeginn without its time.
struct Verwaist {
    qint64 id = 0, per = 0, arb = 0, auf = 0, adt = 0;
    QDate tag;
};
}  // namespace

std::optional<int> tagplanVerweiseReparieren(db::DataSession& s) {
    db::Database& db = s.database();
    // A reference of 0 means there is none and is skipped. The live-row condition inside NOT
    // EXISTS makes a plan that is no longer live count as missing.
    const QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE i.{} BETWEEN 1 AND 6 AND i.{} <> 0 AND ", I::ist_nid,
                                    I::ist_nperid, I::ist_narbid, I::ist_naufid, I::ist_nadtid, I::ist_tbeginn, I::kTable, I::ist_nart,
                                    I::ist_ntagid) +
                        db::liveRows(db, "i") + db::sqlText(u" AND NOT EXISTS (SELECT 1 FROM {} t WHERE t.{} = i.{} AND ", G::kTable, G::tag_nid, I::ist_ntagid) +
                        db::liveRows(db, "t") + db::sqlText(u") ORDER BY i.{}", I::ist_nid);
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        // The bookings are collected before anything is written, so the inserts cannot affect the
        // query that looks for missing plans.
        std::vector<Verwaist> liste;
        zeilenLesen(s, sql, {}, I::kTable, {I::ist_nid, I::ist_nperid, I::ist_narbid, I::ist_naufid, I::ist_nadtid, I::ist_tbeginn},
                    [&liste](const std::vector<db::Value>& v) {
                        liste.push_back({v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toDateTime().date()});
                    });
        // Each booking gets a plan of its own: two bookings that both refer to a missing plan 40
        // end up with two new plans.
        for (const Verwaist& b : liste) {
            const qint64 plan = s.insertRow(n(G::kTable), {{n(G::tag_nperid1), b.per},
                                                           {n(G::tag_narbid), b.arb},
                                                           {n(G::tag_dfert), b.tag},
                                                           {n(G::tag_naufid), b.auf},
                                                           {n(G::tag_nadtid), b.adt}});
            // Replaces the dead reference with the new plan's key, so a later run no longer finds
            // this booking.
            s.updateWhere(n(I::kTable), {{n(I::ist_ntagid), plan}}, db::sqlText(u"{} = ?", I::ist_nid), {b.id});
        }
        tx.commit();
        // 0 means nothing had to be repaired, unlike the empty result after an error.
        return int(liste.size());
    } catch (const std::exception& fehler) {
        frame::detailmsgbox(QStringLiteral("Die Tagespläne wurden nicht angelegt."), frame::userErrorMessage(fehler), frame::IconStop,
                            kTagplanReparaturTitel);
        return std::nullopt;
    }
}

}  // namespace mivo::production::costing
