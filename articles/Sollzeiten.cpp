/*
 * Fills in default set times for an article that has none of its own. The entry function checks
 * the session's set-time cursor first, then has the list of default work steps built from the
 * plants of the entry's folders, and appends one row per step. The step list stays in the session
 * under its own alias for the form to use. The new rows wait in the cursor for a later save, or
 * are committed at once when the feature switch is on.
 */
#include "articles/Sollzeiten.h"

#include "articles/ArtikelArt.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace arb = mivo::fields::arbeitsschritte;
namespace sol = mivo::fields::sollzeit;
namespace kat = mivo::fields::kategorien;
namespace akt = mivo::fields::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kArbeitsschrittOrdner = 4;  // type code of the work steps' folders

// Reads by row index, so the cursor's current row does not move. The article is compared on every
// row because the cursor may have been open before the call and need not be limited to this
// article. Rows marked as deleted do not count.
bool eigeneSollzeit(const db::Cursor& zeiten, qint64 artnid) {
    const int owner = zeiten.fieldIndex(n(sol::sol_nartid));
    const int line = zeiten.fieldIndex(n(sol::sol_nstuid));
    for (int r = 0; r < zeiten.rowCount(); ++r)
        if (!zeiten.rowAt(r).deleted && zeiten.value(r, owner).toInt() == artnid && zeiten.value(r, line).toInt() == 0)
            return true;
    return false;
}

// The default work steps of the entry's plants, or of every plant when those have none.
db::Cursor& immerListe(db::DataSession& session, qint64 eintrag, int ordnerTyp) {
    db::Database& db = session.database();
    const QString nein = db.falseLiteral();
    const QString ja = db.trueLiteral();
    const QString spalten = db::sqlText(u"a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}", arb::arb_nid, arb::arb_ckbez,
                                        arb::arb_nstdsatz, arb::arb_nstdsatz2, arb::arb_nsort, arb::arb_limmer,
                                        arb::arb_nferid);
    // Both sort columns are also in the column list, which PostgreSQL demands when a SELECT
    // DISTINCT is sorted.
    const QString ordnung = db::sqlText(u" ORDER BY a.{}, a.{}", arb::arb_nsort, arb::arb_nid);
    // The inner SELECT finds the plants (`kat_nwerid`) of the entry's folders of the given type,
    // the outer one the default steps lying in work-step folders of those plants. DISTINCT is
    // needed because a step can lie in several such folders. %1 to %3 are filled by arg(); the ?
    // values bind in the order work-step folder type, entry, `ordnerTyp`.
    const QString werk =
        db::sqlText(u"SELECT DISTINCT %1 FROM {} a JOIN {} z ON z.{} = a.{} AND z.\"row_deleted\" = %2 "
                    u"JOIN {} k ON k.{} = z.{} AND k.{} = ? AND k.\"row_deleted\" = %2 "
                    u"WHERE a.{} = %3 AND a.\"row_deleted\" = %2 AND k.{} IN ("
                    u"SELECT e.{} FROM {} y JOIN {} e ON e.{} = y.{} "
                    u"WHERE y.{} = ? AND e.{} = ? AND y.\"row_deleted\" = %2 AND e.\"row_deleted\" = %2)",
                    arb::kTable, akt::kTable, akt::akt_nzuord, arb::arb_nid, kat::kTable, kat::kat_nid,
                    akt::akt_nkatid, kat::kat_ntyp, arb::arb_limmer, kat::kat_nwerid, kat::kat_nwerid, akt::kTable,
                    kat::kTable, kat::kat_nid, akt::akt_nkatid, akt::akt_nzuord, kat::kat_ntyp)
            .arg(spalten, nein, ja);
    const QString alias = n(kCurImmer);
    db::Cursor& liste = session.select(alias, werk + ordnung, {kArbeitsschrittOrdner, eintrag, ordnerTyp});
    if (liste.rowCount() > 0)
        return liste;
    // The fallback goes under the same alias, so callers find either result in the same place.
    const QString alle = db::sqlText(u"SELECT %1 FROM {} a WHERE a.{} = %2 AND a.\"row_deleted\" = %3", arb::kTable,
                                     arb::arb_limmer)
                             .arg(spalten, ja, nein);
    return session.select(alias, alle + ordnung);
}

}  // namespace

void sollzeit(db::DataSession& session, qint64 artnid, qint64 naufid, int ordnerTyp, bool lCursor) {
    const QString alias = n(sol::kTable);
    // An open cursor is reused, so set times the form has not saved yet count as present and are
    // not added twice.
    db::Cursor* zeiten = session.cursor(alias);
    if (!zeiten)
        zeiten = &session.openTable(alias, alias, db::OpenSpec::byKey(n(sol::sol_nartid), artnid));
    const bool vorhanden = eigeneSollzeit(*zeiten, artnid);
    // With `lCursor` the step list is still built for an article that has set times; the second
    // test below then stops before any row is added.
    if (vorhanden && !lCursor)
        return;
    const qint64 eintrag = naufid > 0 ? naufid : artnid;
    db::Cursor& immer = immerListe(session, eintrag, ordnerTyp);
    if (vorhanden)
        return;

    const int art = artikelArt(session, artnid);
    const bool laser = art == kArtLaserkalkulation || art == kArtLaserteil;
    for (bool ok = immer.first(); ok; ok = immer.next()) {
        // The record has to be created first: the setValue calls name no row and so write to the
        // current one.
        frame::neuer_datensatz(session, alias, n(sol::sol_nid));
        zeiten->setValue(n(sol::sol_nartid), artnid);
        zeiten->setValue(n(sol::sol_narbid), immer.value(n(arb::arb_nid)));
        zeiten->setValue(n(sol::sol_nmenge), db::Value::numeric(db::Decimal(1), 2));
        zeiten->setValue(n(sol::sol_nferid), immer.value(n(arb::arb_nferid)));
        zeiten->setValue(n(sol::sol_nstdsatz), immer.value(n(arb::arb_nstdsatz)));
        zeiten->setValue(n(sol::sol_nstdsatz2), immer.value(n(arb::arb_nstdsatz2)));
        if (laser)
            zeiten->setValue(n(sol::sol_nlasid), artnid);
    }
    if (frame::gettestsetting(QStringLiteral("Optimierung für Laserkalkulation")) != QLatin1String("1"))
        return;
    // A failed commit is reported here and not passed on, so the caller carries on normally. The
    // conflict text stands in when the result has no error text.
    const db::CommitResult result = session.commit(*zeiten);
    if (!result.ok)
        frame::reportError(QStringLiteral("Die Sollzeiten konnten nicht gespeichert werden."),
                           std::make_exception_ptr(db::DbError(result.errorKind, result.error.isEmpty()
                                                                                     ? result.conflictText()
                                                                                     : result.error)),
                           QStringLiteral("sollzeit"));
}

}  // namespace mivo::articles
