/*
 * Loads supplier price rows for editing and writes the changed ones back in one run. Two price
 * columns exist per row, and the row's currency id decides which one is meant: loading picks by
 * it, and saving decides again from the buffered row. Saving opens the supplier rows, their
 * articles, the units and the currencies in one session before its loop, and the recomputation of
 * each row is handed that session.
 */
#include "articles/prices/EkPreisliste.h"

#include "articles/prices/Lesen.h"
#include "articles/prices/Speicherlauf.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::articles::prices {

namespace F = mivo::fields;
namespace arl = mivo::fields::artlief;
namespace art = mivo::fields::artikel;
using db::Decimal;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// The inner joins drop a row whose article or supplier is missing or deleted, while the left join
// keeps rows without a currency.
std::vector<EkPreisZeile> ekPreiseLaden(db::Database& db, const Artikelliste& liste) {
    namespace A = F::adresse;
    namespace W = F::waehrung;
    const QString no = db.falseLiteral();
    // The placeholders are filled strictly by position: the fourteen selected columns first, then
    // the tables and join keys in the order of the clauses. A column added to the SELECT needs its
    // name at the same place in the arguments.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, l.{}, d.{}, w.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{} "
                    u"FROM {} l JOIN {} a ON a.{} = l.{} AND a.\"row_deleted\" = %1 "
                    u"JOIN {} d ON d.{} = l.{} AND d.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} w ON w.{} = l.{} AND w.\"row_deleted\" = %1 "
                    u"WHERE l.{} = ? AND l.\"row_deleted\" = %1 ORDER BY l.{}",
                    art::art_nnr, art::art_ckbez, arl::arl_cartnr, A::adr_cmatch, W::wae_ckbez, arl::arl_nwaeid,
                    arl::arl_npreis2, arl::arl_npreisw, arl::arl_nlz, arl::arl_nsz, arl::arl_nrab, arl::arl_ntz, arl::arl_lkz,
                    arl::arl_nid, arl::kTable, art::kTable, art::art_nid, arl::arl_nartid, A::kTable, A::adr_nid,
                    arl::arl_nadrid, W::kTable, W::wae_nid, arl::arl_nwaeid, arl::arl_nartid, arl::arl_nid)
            .arg(no);
    std::vector<EkPreisZeile> zeilen;
    jeArtikelLesen(db, sql, liste, [&](const db::Row& row, qint64) {
        EkPreisZeile z;
        z.nr = row.text(art::art_nnr).trimmed();
        z.artikel = row.text(art::art_ckbez).trimmed();
        z.bestellnr = row.text(arl::arl_cartnr).trimmed();
        z.lieferant = row.text(A::adr_cmatch).trimmed();
        // The id alone decides: a row whose currency has been deleted still shows the foreign
        // price, with a blank currency name.
        z.fremd = row.id(arl::arl_nwaeid) != 0;
        z.waehrung = z.fremd ? row.text(W::wae_ckbez).trimmed() : QStringLiteral("€");
        z.preis = dezimal(row.value(z.fremd ? arl::arl_npreisw : arl::arl_npreis2));
        z.legierung = dezimal(row.value(arl::arl_nlz));
        z.schrott = dezimal(row.value(arl::arl_nsz));
        z.rabatt = dezimal(row.value(arl::arl_nrab));
        z.teuerung = dezimal(row.value(arl::arl_ntz));
        z.standard = row.value(arl::arl_lkz).toBool();
        z.arl_nid = row.id(arl::arl_nid);
        zeilen.push_back(std::move(z));
    });
    return zeilen;
}

PreisLauf ekPreiseSpeichern(db::Database& db, const std::vector<EkPreisZeile>& zeilen, const PreisEinstellungen& einstellungen) {
    std::vector<qint64> ids;
    for (const EkPreisZeile& z : zeilen)
        if (z.geaendert)
            ids.push_back(z.arl_nid);
    return speicherlauf(db, true, [&](db::DataSession& session) {
        db::Cursor& artlief = oeffnen(session, arl::kTable, arl::arl_nid, ids);
        std::vector<qint64> artikelIds;
        // The rows to save carry no article id, so the ids are taken from the opened supplier
        // rows. Two suppliers of one article give its id twice, which the IN or BETWEEN condition
        // tolerates.
        for (int i = 0; i < artlief.rowCount(); ++i) {
            artlief.go(i);
            artikelIds.push_back(artlief.value(n(arl::arl_nartid)).toInt());
        }
        oeffnen(session, art::kTable, art::art_nid, artikelIds);
        session.openTable(n(F::mengeneinheit::kTable), n(F::mengeneinheit::kTable));
        session.openTable(n(F::waehrung::kTable), n(F::waehrung::kTable));
        QString cmsg;
        int angepasst = 0;
        for (const EkPreisZeile& z : zeilen) {
            // Besides testing that the row still exists, `locateById` places the cursor on it for
            // the reads and writes that follow.
            if (!z.geaendert || !artlief.locateById(z.arl_nid))
                continue;
            // Has to come before the first `setValue`, or the typed values would be kept as the
            // previous ones.
            preise_sichern(artlief);
            const bool fremd = artlief.value(n(arl::arl_nwaeid)).toInt() != 0;
            artlief.setValue(n(fremd ? arl::arl_npreisw : arl::arl_npreis2), db::Value(z.preis));
            artlief.setValue(n(arl::arl_nlz), db::Value(z.legierung));
            artlief.setValue(n(arl::arl_nsz), db::Value(z.schrott));
            artlief.setValue(n(arl::arl_ntz), db::Value(z.teuerung));
            artlief.setValue(n(arl::arl_nrab), db::Value(z.rabatt));
            // Runs after all five values are set, since it recomputes the row from them.
            preise_aktualisieren(session, z.arl_nid, false, cmsg, einstellungen);
            ++angepasst;
        }
        return angepasst;
    });
}

}  // namespace mivo::articles::prices
