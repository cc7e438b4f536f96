#include "articles/costing/ZeitKalkulieren.h"

#include "articles/Rechnen.h"
#include "articles/bom/Aufloesung.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <map>
#include <optional>

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace sol = F::sollzeit;
using namespace rechnen;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

Decimal dez(const db::Cursor& c, int row, int field) { return field < 0 ? Decimal() : c.value(row, field).toDecimal(); }

QHash<qint64, QString> namen(db::Database& db, const char* table, const char* id, const char* name) {
    QHash<qint64, QString> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", id, name, table).arg(db.falseLiteral()));
    while (q.next())
        out.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return out;
}

// One row's labour: the time in hours to four places, times the rate, to two.
Decimal zeilenLohn(const Decimal& minuten, const Decimal& satz) {
    return runden(mul(runden(div(minuten, zahl(60)), 4), satz), 2);
}

}  // namespace

ZeitErgebnis zeitKalkulieren(db::DataSession& session, const ZeitKalkAufruf& aufruf) {
    ZeitErgebnis e;
    const Decimal q0 = aufruf.menge.isZero() ? zahl(1) : aufruf.menge;
    e.qm = runden(div(mul(aufruf.masse.breit, aufruf.masse.hoch), Decimal(1000000)), 3);
    if (aufruf.artnid == 0)
        return e;

    const db::Cursor* puffer = session.cursor(n(sol::kTable));
    bom::RekursionAufruf r;
    r.artikel = aufruf.artnid;
    r.menge = zahl(1);
    r.laserzeiten = aufruf.laserzeiten;
    r.laserschritte = aufruf.laserzeiten;
    r.ungespeicherteZeiten = aufruf.sollzeitAlias == n(sol::kTable) && puffer && puffer->fieldCount() > 0;
    r.kreisMelden = false;
    // Without buffered rows the explosion runs in a session of its own, so the caller's
    // explosion cursors (a page's bill of material) stay as they are.
    std::optional<db::DataSession> eigene;
    if (!r.ungespeicherteZeiten)
        eigene.emplace(session.database(), session.catalog());
    db::DataSession& s = eigene ? *eigene : session;
    bom::rekursion(s, r);

    const db::Cursor* zeiten = s.cursor(n(bom::kCurSollzeit));
    if (!zeiten)
        return e;
    const int iTe = zeiten->fieldIndex(n(sol::sol_nte)), iTr = zeiten->fieldIndex(n(sol::sol_ntr)),
              iQ = zeiten->fieldIndex(n(sol::sol_nmenge)), iR = zeiten->fieldIndex(n(sol::sol_nstdsatz)),
              iFer = zeiten->fieldIndex(n(sol::sol_nferid)), iArb = zeiten->fieldIndex(n(sol::sol_narbid)),
              iLos = zeiten->fieldIndex(QStringLiteral("losgroesse"));
    db::Database& db = session.database();
    const QHash<qint64, QString> stufen =
        namen(db, F::fertigungsstufe::kTable, F::fertigungsstufe::fer_nid, F::fertigungsstufe::fer_cbez);
    const QHash<qint64, QString> schritte =
        namen(db, F::arbeitsschritte::kTable, F::arbeitsschritte::arb_nid, F::arbeitsschritte::arb_cbez);
    const Decimal teiler = aufruf.stunden ? zahl(60) : zahl(1);
    std::map<std::pair<qint64, Decimal>, LohnZeile> gruppen;

    for (int row = 0; row < zeiten->rowCount(); ++row) {
        if (!zeiten->isVisible(row))
            continue;
        const Decimal te = dez(*zeiten, row, iTe), tr = dez(*zeiten, row, iTr), q = dez(*zeiten, row, iQ),
                      satz = dez(*zeiten, row, iR);
        const Decimal stueck = mul(mul(q, aufruf.faktor1), te);
        const Decimal kosten = zeilenLohn(add(div(tr, q0), stueck), satz);
        e.lohn = add(e.lohn, kosten);
        e.sumZeitTe = add(e.sumZeitTe, stueck);
        e.sumZeitTr = add(e.sumZeitTr, tr);
        LohnZeit z;
        z.anzahl = q;
        z.elohn1 = div(mul(mul(aufruf.faktor1, te), satz), zahl(60));
        z.elohn2 = div(mul(tr, satz), zahl(60));
        z.losgroesse = iLos < 0 ? zahl(1) : dez(*zeiten, row, iLos);
        e.lohnzeit.push_back(z);

        const qint64 ferid = iFer < 0 ? 0 : zeiten->value(row, iFer).toInt();
        LohnZeile zeile;
        zeile.nferid = ferid;
        zeile.satz = satz;
        if (aufruf.gruppiert) {
            LohnZeile& g = gruppen[{ferid, satz}];
            g.name = stufen.value(ferid);
            g.nferid = ferid;
            g.satz = satz;
            g.te = add(g.te, div(stueck, teiler));
            g.tr = add(g.tr, div(tr, teiler));
            g.kosten = add(g.kosten, kosten);
            continue;
        }
        zeile.name = schritte.value(iArb < 0 ? 0 : zeiten->value(row, iArb).toInt());
        zeile.te = div(stueck, teiler);
        zeile.tr = div(tr, teiler);
        zeile.kosten = kosten;
        e.liste.push_back(std::move(zeile));
    }
    for (auto& [key, g] : gruppen)
        e.liste.push_back(std::move(g));
    return e;
}

Decimal getsolllohnkosten(db::DataSession& session, qint64 stuid, const Decimal& menge) {
    const Decimal m = menge.isZero() ? zahl(1) : menge;
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", sol::sol_nte,
                                      sol::sol_ntr, sol::sol_nmenge, sol::sol_nstdsatz, sol::kTable, sol::sol_nstuid)
                              .arg(db.falseLiteral()),
                          {stuid});
    Decimal summe;
    while (q.next()) {
        const Decimal te = db::fromVariant(q.value(0)).toDecimal(), tr = db::fromVariant(q.value(1)).toDecimal(),
                      anzahl = db::fromVariant(q.value(2)).toDecimal(), satz = db::fromVariant(q.value(3)).toDecimal();
        summe = add(summe, zeilenLohn(add(tr, mul(mul(m, anzahl), te)), satz));
    }
    return summe;
}

}  // namespace mivo::articles::costing
