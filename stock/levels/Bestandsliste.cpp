/*
 * Reads an article's stock entries, adds them up and deletes one together with its bookkeeping.
 * bestandsliste maps the joined entry and place rows to Bestandszeile values; bestandssummen works
 * on such values alone, so its totals cover just what the filter let through. eintragLoeschen
 * opens its own session and transaction, takes the article's lock, then writes the movement, the
 * deletion and the new article stock, which a single commit makes permanent together.
 */
#include "stock/levels/Bestandsliste.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/levels/Lesen.h"
#include "stock/StockTotals.h"
#include "stock/levels/Rechnen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <QDateTime>

namespace mivo::stock::levels {

namespace F = mivo::fields;
namespace A = F::artlager;
namespace P = F::lagerplatz;
namespace R = F::artikel;
namespace L = F::lagerbewegungen;
using db::Decimal;
using db::Value;

std::vector<Bestandszeile> bestandsliste(db::Database& db, qint64 artikel, bool nullAusblenden, bool hatLaenge,
                                         bool hatBreite) {
    // One statement, sorted by the engine: the page of an article with thousands of parcels.
    const QString no = db.falseLiteral();
    // The place is an inner join: an entry whose place row is missing or deleted drops out here
    // and so out of the totals too. The reader below fetches columns by field name, so a field it
    // uses has to stand in this select list.
    QString sql =
        db::sqlText(u"SELECT a.{}, p.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} a JOIN {} p ON p.{} = a.{} "
                    u"AND p.\"row_deleted\" = %1 WHERE a.{} = ? AND a.\"row_deleted\" = %1",
                    A::ala_nid, P::lpl_cbez, A::ala_ddatum, A::ala_nh, A::ala_nb, A::ala_ndick, A::ala_nbestand, A::ala_ctext,
                    A::ala_cser, A::ala_ngew, A::ala_lrest, A::kTable, P::kTable, P::lpl_nid, A::ala_nlagid, A::ala_nartid)
            .arg(no);
    // In SQL `<> 0` is not true for NULL either, so entries with an empty stock or size go as
    // well. For an article with a length and no width, 5 pieces of length 0 are dropped, while a
    // width of 0 does not matter.
    if (nullAusblenden) {
        sql += db::sqlText(u" AND a.{} <> 0", A::ala_nbestand);
        if (hatLaenge)
            sql += db::sqlText(u" AND a.{} <> 0", A::ala_nh);
        if (hatBreite)
            sql += db::sqlText(u" AND a.{} <> 0", A::ala_nb);
    }
    // The id comes last so that entries equal in place, date and length keep a fixed order between
    // two reads.
    sql += db::sqlText(u" ORDER BY p.{}, a.{} DESC, a.{}, a.{}", P::lpl_cbez, A::ala_ddatum, A::ala_nh, A::ala_nid);
    return db.read(sql, {artikel}, [](QSqlQuery& q) {
        std::vector<Bestandszeile> out;
        const db::Row row(q);
        while (q.next()) {
            Bestandszeile z;
            z.id = row.id(A::ala_nid);
            z.lagerort = row.text(P::lpl_cbez).trimmed();
            z.datum = gelesenesDatum(row.value(A::ala_ddatum));
            z.laenge = geleseneZahl(row.value(A::ala_nh));
            z.breite = geleseneZahl(row.value(A::ala_nb));
            z.staerke = geleseneZahl(row.value(A::ala_ndick));
            z.bestand = geleseneZahl(row.value(A::ala_nbestand));
            z.details = row.text(A::ala_ctext).trimmed();
            z.charge = row.text(A::ala_cser).trimmed();
            z.gewicht = geleseneZahl(row.value(A::ala_ngew));
            z.rest = db::fromVariant(row.value(A::ala_lrest)).toBool();
            out.push_back(std::move(z));
        }
        return out;
    });
}

Bestandssummen bestandssummen(const std::vector<Bestandszeile>& zeilen, bool hatLaenge, bool hatBreite) {
    Bestandssummen s;
    Decimal laenge, gewicht;
    for (const Bestandszeile& z : zeilen) {
        if (z.rest)
            continue;
        s.bestand = plus(s.bestand, z.bestand);
        laenge = plus(laenge, mal(z.bestand, z.laenge));
        gewicht = plus(gewicht, mal(z.bestand, z.gewicht));
    }
    // Lengths are summed times pieces and converted at the end: 3 pieces of 2000 and 1 of 500 give
    // 6500, so 6.5 m. Rounding after the sum keeps rounding errors from adding up over the rows.
    if (!laenge.isZero() && hatLaenge && !hatBreite)
        s.meter = runden(teilen(laenge, Decimal(1000)), 3);
    if (!gewicht.isZero())
        s.kilo = runden(gewicht, 3);
    return s;
}

Loeschausgang eintragLoeschen(StockContext& context, qint64 eintrag) {
    db::Database& db = *context.database;
    db::DataSession session(db);
    frame::attachStandardHooks(session, context.userId);
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::DataSession::ServerTimeScope zeit(session);
    // This first read is there to learn the article id, since the lock is taken on the article's
    // row and not on the entry.
    std::optional<Parcel> p = loadParcel(session, eintrag);
    if (!p)
        return Loeschausgang::NichtGefunden;
    const std::optional<Article> artikel = loadArticle(session, p->article, true);
    p = loadParcel(session, eintrag);  // again under the lock: a posting may have changed it
    if (!p)
        return Loeschausgang::NichtGefunden;
    const QDate heute = session.serverTime().date();
    // Without an article row the movement and the deletion still happen; the condition further
    // down then skips the total.
    const Decimal vorher = artikel ? artikel->nbestand : Decimal();
    insertRow(session, L::kTable,
              {{L::lag_nartid, Value(p->article)},
               {L::lag_nmenge, Value::numeric(p->bestand, 3)},
               {L::lag_nplatz, Value(p->place)},
               {L::lag_nbreit, Value::numeric(p->b, 2)},
               {L::lag_nhoch, Value::numeric(p->h, 2)},
               {L::lag_ndick, Value::numeric(p->dick, 2)},
               {L::lag_nalaid, Value(p->id)},
               {L::lag_cvorgang, Value(QStringLiteral("Gelöscht"))},
               {L::lag_nbjahr, Value(heute.year())},
               {L::lag_dldate, Value(heute)},
               {L::lag_nlnr, Value(QString())}});
    session.deleteWhere(QString::fromLatin1(A::kTable), db::sqlText(u"{} = ?", A::ala_nid), {eintrag});
    // Has to come after the deletion, as it derives the total from the database. The article is
    // written only if that total moved.
    const Decimal nachher = recomputeTotals(db, p->article).nbestand;
    if (artikel && nachher != vorher)
        updateRow(session, R::kTable, R::art_nid, p->article, {{R::art_nbestand, Value::numeric(nachher, 3)}});
    tx.commit();
    return Loeschausgang::Geloescht;
}

}  // namespace mivo::stock::levels
