#include "stock/levels/Bestandsliste.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"
#include "stock/levels/Rechnen.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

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
    db::DataSession session(db);
    std::vector<Parcel> parcels = loadParcels(session, db::sqlText(u"{} = ?", A::ala_nartid), {artikel});
    std::map<qint64, QString> orte;
    db.read(db::sqlText(u"SELECT p.{}, p.{} FROM {} p WHERE p.\"row_deleted\" = %1 AND EXISTS (SELECT 1 FROM {} a WHERE "
                        u"a.{} = p.{} AND a.{} = ? AND a.\"row_deleted\" = %1)",
                        P::lpl_nid, P::lpl_cbez, P::kTable, A::kTable, A::ala_nlagid, P::lpl_nid, A::ala_nartid)
                .arg(db.falseLiteral()),
            {artikel}, [&](QSqlQuery& q) {
                while (q.next())
                    orte[q.value(0).toLongLong()] = q.value(1).toString().trimmed();
                return 0;
            });
    std::vector<Bestandszeile> out;
    for (const Parcel& p : parcels) {
        const auto ort = orte.find(p.place);
        if (ort == orte.end())
            continue;
        if (nullAusblenden && (p.bestand.isZero() || (hatLaenge && p.h.isZero()) || (hatBreite && p.b.isZero())))
            continue;
        out.push_back({p.id, ort->second, p.ddatum, p.h, p.b, p.dick, p.bestand, p.ngew, p.ctext.trimmed(), p.cser.trimmed(),
                       p.lrest});
    }
    std::stable_sort(out.begin(), out.end(), [](const Bestandszeile& x, const Bestandszeile& y) {
        const int ort = QString::localeAwareCompare(x.lagerort, y.lagerort);
        if (ort != 0)
            return ort < 0;
        if (x.datum != y.datum)
            return x.datum > y.datum;
        return x.laenge < y.laenge;
    });
    return out;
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
    std::optional<Parcel> p = loadParcel(session, eintrag);
    if (!p)
        return Loeschausgang::NichtGefunden;
    const std::optional<Article> artikel = loadArticle(session, p->article, true);
    p = loadParcel(session, eintrag);  // again under the lock: a posting may have changed it
    if (!p)
        return Loeschausgang::NichtGefunden;
    const QDate heute = session.serverTime().date();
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
    const Decimal nachher = recomputeTotals(db, p->article).nbestand;
    if (artikel && nachher != vorher)
        updateRow(session, R::kTable, R::art_nid, p->article, {{R::art_nbestand, Value::numeric(nachher, 3)}});
    tx.commit();
    return Loeschausgang::Geloescht;
}

}  // namespace mivo::stock::levels
